// atomic_write.cpp: a new file beside the old one, flushed to the disk, then renamed over it.
#include "zephyn/files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace zephyn::files {
namespace {

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

// A symbolic link is replaced through the file it names, so the link itself stays.
std::string targetOf(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
  }
  return path;
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode the new file gets: the old file's, or what a newly created file would get.
mode_t modeFor(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The rename is durable only once the folder's entry is on the disk; some file systems
// cannot sync a folder, which is no reason to fail a write that has already succeeded.
void syncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& path, Permissions permissions)
    : target_(targetOf(path)), permissions_(permissions) {
  if (path.empty()) {
    error_ = std::make_error_code(std::errc::no_such_file_or_directory);
    return;
  }
  std::string pattern = folderOf(target_) + "/." + nameOf(target_) + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = lastError();
    return;
  }
  temporary_ = name.data();
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

bool AtomicFileWriter::write(std::string_view bytes) {
  while (!error_ && !bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? lastError() : std::make_error_code(std::errc::io_error);
      break;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return !error_;
}

std::error_code AtomicFileWriter::commit() {
  if (!error_ && fd_ < 0) error_ = std::make_error_code(std::errc::bad_file_descriptor);  // committed already
  // The temporary file is owner-only from its creation (mkostemp), so an owner-only file is never
  // readable by others at any moment.
  mode_t mode = permissions_ == Permissions::OwnerOnly ? 0600 : modeFor(target_);
  if (!error_ && fchmod(fd_, mode) != 0) error_ = lastError();
  if (!error_ && fsync(fd_) != 0) error_ = lastError();
  if (!error_) {
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) error_ = lastError();
  }
  if (!error_ && rename(temporary_.c_str(), target_.c_str()) != 0) error_ = lastError();
  if (error_) {
    discard();
    return error_;
  }
  temporary_.clear();
  syncFolder(folderOf(target_));
  return {};
}

void AtomicFileWriter::discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

std::error_code writeFileAtomically(const std::string& path, std::string_view bytes, Permissions permissions) {
  AtomicFileWriter writer(path, permissions);
  writer.write(bytes);
  return writer.commit();
}

}  // namespace zephyn::files
