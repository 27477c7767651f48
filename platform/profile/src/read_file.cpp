// read_file.cpp: whole-file reads for the profile readers.
#include "zephyn/profile/read_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zephyn::profile {

// Replaces content with the bytes of a file, appended in blocks of up to 65536 until read returns
// 0; after a read error it may hold just the first part.
std::error_code readWholeFile(const std::string& path, std::string& content) {
  content.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::error_code(errno, std::generic_category());
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is saved first because close may change it.
      std::error_code error(errno, std::generic_category());
      close(fd);
      return error;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return {};
}

}  // namespace zephyn::profile
