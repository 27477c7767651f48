// port_lock_test.cpp: device locks between two programs: a held port is refused, a dead owner's lock taken over.
#include "zephyn/serial/port_lock.h"
#include "zephyn/serial/return_codes.h"
#include "zephyn/serial/serial_port.h"

#include "pseudo_terminal.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace zephyn::serial;

namespace {

std::string readAll(const std::string& path) { return zephyn::testing::readText(path); }

struct LockDir {
  zephyn::testing::TempDir scratch{"locks"};
  std::string path = scratch.path();
  bool empty() const { return std::filesystem::is_empty(path); }
};

// A second program that takes the device's lock and holds it until it is told to end.
class LockHolder {
 public:
  LockHolder(const std::string& device, const std::string& lockDir) {
    int ready[2], done[2];
    if (::pipe(ready) != 0 || ::pipe(done) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(done[1]);   // so that the parent's close ends the wait below
      PortLock lock;
      std::string why;
      char answer = lock.acquire(device, lockDir, why) ? 'y' : 'n';
      (void)!::write(ready[1], &answer, 1);
      char c;
      (void)!::read(done[0], &c, 1);
      lock.release();
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    done_ = done[1];
    char answer = 'n';
    (void)!::read(ready[0], &answer, 1);
    ::close(ready[0]);
    locked_ = answer == 'y';
  }
  ~LockHolder() {
    ::close(done_);
    int status;
    ::waitpid(pid_, &status, 0);
  }
  pid_t pid() const { return pid_; }
  bool locked() const { return locked_; }

 private:
  pid_t pid_ = -1;
  int done_ = -1;
  bool locked_ = false;
};

// The id of a process that has ended (and been reaped), as a stale lock would hold it.
pid_t endedProcess() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status;
  ::waitpid(pid, &status, 0);
  return pid;
}

std::string lockText(pid_t pid) {
  char text[16];
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
  return text;
}

}  // namespace

TEST(PortLock, LockFileNamesAndOwners) {
  EXPECT_EQ(lockFileName("/dev/ttyS0"), "LCK..ttyS0");
  EXPECT_EQ(lockFileName("/dev/serial/by-id/usb-modem"), "LCK..usb-modem");
  LockDir dir;
  std::string lock = dir.path + "/LCK..ttyS1";
  struct Case {
    std::string content;
    pid_t owner;
  } cases[] = {{"      4242\n", 4242}, {"4242", 4242}, {"", 0}, {"garbage\n", 0}, {"        -3\n", 0}};
  for (const auto& c : cases) {
    std::ofstream(lock, std::ios::binary) << c.content;
    EXPECT_EQ(readLockOwner(lock), c.owner) << '"' << c.content << '"';
  }
  int binary = 777;
  std::ofstream(lock, std::ios::binary).write(reinterpret_cast<const char*>(&binary), sizeof binary);
  EXPECT_EQ(readLockOwner(lock), 777);
  EXPECT_EQ(readLockOwner(dir.path + "/LCK..none"), 0);
}

TEST(PortLock, HeldWhileItLivesInTheTenCharacterForm) {
  LockDir dir;
  std::string why;
  {
    PortLock lock;
    ASSERT_TRUE(lock.acquire("/dev/ttyS7", dir.path, why)) << why;
    EXPECT_EQ(lock.path(), dir.path + "/LCK..ttyS7");
    EXPECT_EQ(readAll(lock.path()), lockText(::getpid()));
    EXPECT_EQ(std::filesystem::directory_iterator(dir.path)->path().filename(), "LCK..ttyS7")
        << "no temporary file is left beside the lock";
  }
  EXPECT_TRUE(dir.empty()) << "the lock goes with its holder";
}

TEST(PortLock, APortHeldByASecondProgramIsRefusedWithWhoHoldsIt) {
  LockDir dir;
  // A FIFO is no terminal and no pseudo-terminal, so it is locked like a serial device; opening it at all
  // would be noticed as an error of its own (it is not a terminal), not as the lock's refusal.
  std::string device = dir.path + "/ttyFAKE";
  ASSERT_EQ(::mkfifo(device.c_str(), 0600), 0);
  LockHolder other(device, dir.path);
  ASSERT_TRUE(other.locked());

  SerialPort port(dir.path);
  EXPECT_EQ(port.open(device, {2400, 0, 8, 1}), kPortNotCorrect);
  EXPECT_FALSE(port.status().open);
  std::string why = port.openFailure();
  EXPECT_NE(why.find(device + " is in use by another program"), std::string::npos) << why;
  EXPECT_NE(why.find("process " + std::to_string(other.pid())), std::string::npos) << why;
  EXPECT_EQ(readAll(dir.path + "/LCK..ttyFAKE"), lockText(other.pid())) << "the other program's lock is kept";

  PortLock mine;
  std::string refused;
  EXPECT_FALSE(mine.acquire(device, dir.path, refused));
  EXPECT_FALSE(mine.held());
}

TEST(PortLock, AStaleLockOfAnEndedProcessIsTakenOver) {
  LockDir dir;
  std::string lockPath = dir.path + "/LCK..ttyS3";
  for (std::string stale : {lockText(endedProcess()), std::string("not a pid\n")}) {
    std::ofstream(lockPath, std::ios::binary) << stale;
    PortLock lock;
    std::string why;
    ASSERT_TRUE(lock.acquire("/dev/ttyS3", dir.path, why)) << why << " with " << stale;
    EXPECT_EQ(readAll(lockPath), lockText(::getpid()));
  }
  EXPECT_TRUE(dir.empty());

  // A holder that died without tidying up leaves its lock; the next program takes it.
  std::string device = dir.path + "/ttyFAKE";
  ASSERT_EQ(::mkfifo(device.c_str(), 0600), 0);
  pid_t crashed = ::fork();
  if (crashed == 0) {
    PortLock lock;
    std::string why;
    lock.acquire(device, dir.path, why);
    ::_exit(0);   // no destructor: the lock file stays behind
  }
  int status;
  ::waitpid(crashed, &status, 0);
  ASSERT_EQ(readLockOwner(dir.path + "/LCK..ttyFAKE"), crashed);
  SerialPort port(dir.path);
  EXPECT_EQ(port.open(device, {2400, 0, 8, 1}), kPortNotCorrect) << "taken over, then found not a terminal";
  EXPECT_EQ(port.openFailure(), "") << "the stale lock did not refuse the port";
  EXPECT_FALSE(std::filesystem::exists(dir.path + "/LCK..ttyFAKE")) << "a failed open leaves no lock";
}

TEST(PortLock, PseudoTerminalsAndMissingLockDirectoriesLockNothing) {
  LockDir dir;
  {
    zephyn::testing::PseudoTerminal pty;
    ASSERT_GE(pty.master, 0);
    EXPECT_TRUE(isPseudoTerminalPath(pty.path));
    EXPECT_FALSE(isPseudoTerminalPath("/dev/null"));
    SerialPort port(dir.path);
    ASSERT_EQ(port.open(pty.path, {2400, 0, 8, 1}), kOk);
    EXPECT_TRUE(dir.empty());
    port.close();
  }

  PortLock lock;
  std::string why;
  EXPECT_TRUE(lock.acquire("/dev/ttyS0", dir.path + "/missing", why));
  EXPECT_FALSE(lock.held());
}
