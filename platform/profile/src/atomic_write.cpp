// atomic_write.cpp: whole-file reads and rewrites that never leave a half-written file behind.
#include "zephyn/profile/atomic_write.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zephyn::profile {

namespace {

// Replaces a file by filling a temporary one in the same directory and renaming it over the
// target, and reads whole files into a string. A rewrite resolves the target first, then writes,
// sets permissions, syncs, closes and renames; the first error stops the later steps, except the
// close, and is the one returned. System call failures become error codes through errno, so it
// must be read before another call can change it.
std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

// The file a rewrite replaces: the target of a symbolic link, else the path itself.
std::string rewriteTarget(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
  }
  return path;
}

std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/x" the slash is at 0 and the part before it is empty, so the root is named outright.
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t modeFor(const std::string& target, std::optional<unsigned> mode) {
  if (mode) return static_cast<mode_t>(*mode);
  struct stat st;
  if (stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

std::error_code writeAll(int fd, std::string_view content) {
  size_t done = 0;
  while (done < content.size()) {
    // write may take fewer bytes than asked, so each pass continues from the count already done.
    ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    done += static_cast<size_t>(n);
  }
  return {};
}

// Makes the rename itself durable; a directory that cannot be synced is not an error.
void syncDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::error_code writeFileAtomically(const std::string& path, std::string_view content, std::optional<unsigned> mode) {
  const std::string target = rewriteTarget(path);
  const std::string dir = directoryOf(target);
  // Staying in the target's directory keeps both names on one file system, which rename requires.
  std::string pattern = target + ".tmpXXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) return lastError();
  std::error_code error = writeAll(fd, content);
  // mkstemp creates the file with 0600, so the final permissions are set explicitly, read from the
  // old file while it still exists.
  if (!error && fchmod(fd, modeFor(target, mode)) != 0) error = lastError();
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  if (!error && fsync(fd) != 0) error = lastError();
  // Closes the descriptor even after a failure, but keeps the earlier error.
  if (close(fd) != 0 && !error) error = lastError();
  if (!error && rename(name.data(), target.c_str()) != 0) error = lastError();
  if (error) {
    unlink(name.data());
    return error;
  }
  syncDirectory(dir);
  return {};
}

std::error_code readWholeFile(const std::string& path, std::string& content) {
  // Cleared before opening, so a file that cannot be opened leaves no old text in the caller's
  // string.
  content.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return lastError();
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::error_code error = lastError();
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
