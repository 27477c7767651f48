// program_directory_lock.cpp: the program directory's lock file: create, detect a dead owner, take over, release.
#include "zephyn/shell/program_directory_lock.h"

#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zephyn::shell {

namespace {

struct Owner {
  long pid = 0;
  std::string program, host;
};

std::string hostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

// The first three lines of a lock file, at most a few hundred bytes (a damaged file reads as no owner).
Owner readOwner(int fd) {
  char buffer[512];
  ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
  Owner owner;
  if (n <= 0) return owner;
  std::string_view text(buffer, static_cast<size_t>(n));
  std::string lines[3];
  for (int i = 0; i < 3 && !text.empty(); ++i) {
    size_t end = text.find('\n');
    lines[i] = std::string(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  char* end = nullptr;
  long pid = std::strtol(lines[0].c_str(), &end, 10);
  if (end != lines[0].c_str() && *end == '\0' && pid > 0) owner.pid = pid;
  for (std::string* s : {&lines[1], &lines[2]})
    for (char& c : *s)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';   // shown in a message: no control codes
  owner.program = lines[1];
  owner.host = lines[2];
  return owner;
}

bool processRuns(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

std::string describe(const Owner& o) {
  std::string text = o.program.empty() ? "another copy of Zephyn" : o.program;
  if (o.pid > 0) text += " (process " + std::to_string(o.pid) + (o.host.empty() ? "" : " on " + o.host) + ")";
  return text;
}

}  // namespace

std::string ProgramDirectoryLock::pathFor(const std::string& programDirectory) { return programDirectory + "/Zephyn.lock"; }

ProgramDirectoryLock::~ProgramDirectoryLock() { release(); }

bool ProgramDirectoryLock::acquire(const std::string& programDirectory, const std::string& programName) {
  release();
  path_ = pathFor(programDirectory);
  holder_.clear();
  error_.clear();
  // Two tries: the second after a dead owner's file has been taken away.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (tryCreate(programName)) return true;
    if (!error_.empty()) return false;
    if (!takeOverIfStale()) return reentered_;
  }
  if (holder_.empty() && error_.empty()) error_ = "the lock file " + path_ + " keeps coming back";
  return false;
}

bool ProgramDirectoryLock::tryCreate(const std::string& programName) {
  int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno != EEXIST) error_ = "cannot make the lock file " + path_ + ": " + std::strerror(errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {   // someone opened it in the instant since: theirs
    ::close(fd);
    return false;
  }
  std::string text = std::to_string(static_cast<long>(getpid())) + "\n" + programName + "\n" + hostName() + "\n";
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    error_ = "cannot write the lock file " + path_ + ": " + std::strerror(errno ? errno : ENOSPC);
    ::unlink(path_.c_str());
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

// False when a running process holds the lock (holder_ names it, or reentered_ when it is this one).
bool ProgramDirectoryLock::takeOverIfStale() {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;   // gone in the meantime: try again
  Owner owner = readOwner(fd);
  if (owner.pid == static_cast<long>(getpid())) {
    ::close(fd);
    reentered_ = true;
    return false;
  }
  // A running owner holds its file locked; a file nobody holds whose process is gone is stale.
  bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  // An owner on another host (a shared folder) cannot be checked from here: it stays.
  bool sameHost = owner.host.empty() || owner.host == hostName();
  bool stale = !locked && (owner.pid <= 0 || (sameHost && !processRuns(owner.pid)));
  if (stale) {
    // Remove only the file inspected, not one a faster process has just put in its place.
    struct stat opened {}, current {};
    if (::fstat(fd, &opened) == 0 && ::stat(path_.c_str(), &current) == 0 && opened.st_ino == current.st_ino &&
        opened.st_dev == current.st_dev)
      ::unlink(path_.c_str());
  } else {
    holder_ = describe(owner);
  }
  ::close(fd);
  return stale;
}

void ProgramDirectoryLock::release() {
  if (fd_ >= 0) {
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
  }
  reentered_ = false;
}

}  // namespace zephyn::shell
