// program_directory_lock.h: one program (window or session) at a time on a program directory: the lock file.
#pragma once

#include <string>

namespace zephyn::shell {

// The lock file "Zephyn.lock" in the program directory, in the form the windows' single-instance lock
// (QLockFile) reads and writes: the owner's process id, its program name and its host name, one a line.
// The owner keeps the file open under an advisory lock (flock), so a lock is live exactly while its
// owner runs: a lock left by a process that died is taken over, one held by a running process is not.
// A process that already holds the lock (the windows, starting a session) may take it again; only
// the outermost holder removes the file.
class ProgramDirectoryLock {
 public:
  ProgramDirectoryLock() = default;
  ~ProgramDirectoryLock();
  ProgramDirectoryLock(const ProgramDirectoryLock&) = delete;
  ProgramDirectoryLock& operator=(const ProgramDirectoryLock&) = delete;

  static std::string pathFor(const std::string& programDirectory);

  // Takes the lock for `programName` ("zephyn --session"); false when another running process holds
  // it (holder() names it) or the file cannot be made (holder() is empty, error() says why).
  bool acquire(const std::string& programDirectory, const std::string& programName);
  void release();

  bool held() const { return fd_ >= 0 || reentered_; }
  // "zephyn --session (process 1234 on host)" of the running holder after a refused acquire.
  const std::string& holder() const { return holder_; }
  const std::string& error() const { return error_; }

 private:
  bool tryCreate(const std::string& programName);
  bool takeOverIfStale();

  std::string path_;
  std::string holder_;
  std::string error_;
  int fd_ = -1;
  bool reentered_ = false;
};

}  // namespace zephyn::shell
