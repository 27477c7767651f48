// port_lock.cpp: taking, checking and releasing a device's UUCP-style lock file.
#include "zephyn/serial/port_lock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zephyn::serial {

namespace {

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

std::string lockContent(pid_t pid) {
  char text[16];
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
  return text;
}

// Writes our lock into a file of our own, then links it to the lock name: the link either makes the whole
// lock appear at once or fails because the name exists, so two programs never both think they hold it.
enum class Placed { Yes, Exists, CannotWrite };
Placed placeLock(const std::string& lockPath) {
  std::string temp = lockPath + "." + std::to_string(::getpid()) + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Placed::CannotWrite;
  std::string content = lockContent(::getpid());
  bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  ::close(fd);
  if (!written) {
    ::unlink(temp.c_str());
    return Placed::CannotWrite;
  }
  int linked = ::link(temp.c_str(), lockPath.c_str());
  int linkError = errno;
  ::unlink(temp.c_str());
  if (linked == 0) return Placed::Yes;
  return linkError == EEXIST ? Placed::Exists : Placed::CannotWrite;
}

}  // namespace

std::string defaultLockDirectory() {
  for (const char* dir : {"/var/lock", "/run/lock"})
    if (isDirectory(dir)) return dir;
  return "";
}

bool isPseudoTerminalPath(const std::string& devicePath) {
  char resolved[4096];
  if (::realpath(devicePath.c_str(), resolved) && std::string_view(resolved).rfind("/dev/pts/", 0) == 0)
    return true;
  struct stat st;
  if (::stat(devicePath.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  unsigned m = major(st.st_rdev);
  return (m >= 136 && m <= 143) || m == 5;   // Unix98 pty slaves; /dev/tty, /dev/ptmx
}

std::string lockFileName(const std::string& devicePath) {
  size_t slash = devicePath.find_last_of('/');
  return "LCK.." + (slash == std::string::npos ? devicePath : devicePath.substr(slash + 1));
}

pid_t readLockOwner(const std::string& lockPath) {
  int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char buf[32] = {};
  ssize_t n = ::read(fd, buf, sizeof buf - 1);
  ::close(fd);
  if (n <= 0) return 0;
  bool text = std::strspn(buf, " 0123456789\n") == static_cast<size_t>(n);
  if (n == sizeof(int) && !text) {   // the binary form of some old programs
    int binary;
    std::memcpy(&binary, buf, sizeof binary);
    return binary > 0 ? binary : 0;
  }
  char* end = nullptr;
  long pid = std::strtol(buf, &end, 10);
  return pid > 0 && pid <= 0x7fffffff ? static_cast<pid_t>(pid) : 0;
}

PortLock::~PortLock() { release(); }

PortLock::PortLock(PortLock&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

PortLock& PortLock::operator=(PortLock&& other) noexcept {
  if (this != &other) {
    release();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

bool PortLock::acquire(const std::string& devicePath, const std::string& lockDirectory, std::string& why) {
  release();
  if (lockDirectory.empty() || !isDirectory(lockDirectory)) return true;
  std::string lockPath = lockDirectory + "/" + lockFileName(devicePath);
  // Two rounds: the second after removing a lock whose owner is gone.
  for (int round = 0; round < 2; ++round) {
    switch (placeLock(lockPath)) {
      case Placed::Yes:
        path_ = lockPath;
        return true;
      case Placed::CannotWrite: {
        // We cannot lock here; still honour a lock that a running program holds.
        pid_t owner = readLockOwner(lockPath);
        if (owner > 0 && owner != ::getpid() && processRuns(owner)) break;
        return true;
      }
      case Placed::Exists: {
        pid_t owner = readLockOwner(lockPath);
        if (owner == ::getpid()) return true;   // this program's own lock (another port object of ours)
        if (owner > 0 && processRuns(owner)) break;
        ::unlink(lockPath.c_str());   // stale: its process has ended, or it holds no process id
        continue;
      }
    }
    why = devicePath + " is in use by another program (process " + std::to_string(readLockOwner(lockPath)) +
          ", lock file " + lockPath + ")";
    return false;
  }
  why = devicePath + " could not be locked (lock file " + lockPath + ")";
  return false;
}

void PortLock::release() {
  if (path_.empty()) return;
  // Remove only a lock that is still ours: another program may have taken over one we were thought to leave.
  if (readLockOwner(path_) == ::getpid()) ::unlink(path_.c_str());
  path_.clear();
}

}  // namespace zephyn::serial
