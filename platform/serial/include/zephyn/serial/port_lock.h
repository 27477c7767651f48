// port_lock.h: the UUCP-style lock of a serial device ("LCK.." + device name) that programs sharing a modem honour.
#pragma once

#include <string>
#include <sys/types.h>

namespace zephyn::serial {

// The system lock directory: /var/lock when it exists, else /run/lock ("" when neither does).
std::string defaultLockDirectory();

// A pseudo-terminal (or the process's own terminal): private to its two ends, so it needs no lock, and it
// has no modem lines.
bool isPseudoTerminalPath(const std::string& devicePath);

// Holds the lock file of one device while it lives. The file holds the owner's process id as ten ASCII
// characters (right-aligned) and a newline, the form minicom, cu and lockdev write and read.
class PortLock {
 public:
  PortLock() = default;
  ~PortLock();
  PortLock(PortLock&& other) noexcept;
  PortLock& operator=(PortLock&& other) noexcept;
  PortLock(const PortLock&) = delete;
  PortLock& operator=(const PortLock&) = delete;

  // Takes the lock of `devicePath` in `lockDirectory`; a lock left by a process that no longer runs is
  // removed first. False, with `why` saying who holds it, when another running process does. A missing or
  // read-only lock directory locks nothing and is not an error (the device is then shared unguarded).
  bool acquire(const std::string& devicePath, const std::string& lockDirectory, std::string& why);
  void release();
  bool held() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The lock file's name for a device: "LCK.." + the device's file name ("/dev/ttyS0" gives "LCK..ttyS0").
std::string lockFileName(const std::string& devicePath);

// The process id a lock file holds (ten-character ASCII or, from old programs, a binary int); 0 if none.
pid_t readLockOwner(const std::string& lockPath);

}  // namespace zephyn::serial
