// read_file.cpp: whole-file reads and line splitting.
#include "zephyn/files/read_file.h"

#include <cerrno>
#include <string_view>
#include <fcntl.h>
#include <unistd.h>

namespace zephyn::files {

// Reads a file in blocks into one string, which readLines splits and appends to the caller's list.
// The string is emptied on entry and again on a read error, so no partial content is left, and
// readLines adds nothing unless the whole read succeeded.
std::error_code readWholeFile(const std::string& path, std::string& content, bool* opened) {
  content.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (opened) *opened = fd >= 0;
  if (fd < 0) return std::error_code(errno, std::generic_category());
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      std::error_code error(errno, std::generic_category());
      close(fd);
      content.clear();
      return error;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return {};
}

namespace {

// "a\r\n\nb\n" gives "a", "" and "b": the loop stops once start reaches the size, so a final LF
// adds no empty line.
std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

bool readLines(const std::string& path, std::vector<std::string>& lines) {
  std::string content;
  if (readWholeFile(path, content)) return false;
  std::vector<std::string> read = splitLines(content);
  lines.insert(lines.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
  return true;
}

}  // namespace zephyn::files
