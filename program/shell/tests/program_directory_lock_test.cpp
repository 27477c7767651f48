// program_directory_lock_test.cpp: one program at a time on a program directory: a running holder is named, a
// dead one's lock is taken over, the holding process may take it again, and the file goes with its owner.
#include "zephyn/shell/program_directory_lock.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace zephyn::shell {
namespace {

using testing::TempDir;

// A child process that takes the lock, says so through a pipe, and holds it until the test writes back
// (or, with dieHolding, leaves at once without releasing anything).
struct Holder {
  pid_t pid = -1;
  int toChild = -1, fromChild = -1;
  bool dies = false;

  Holder(const std::string& dir, bool dieHolding) : dies(dieHolding) {
    int down[2], up[2];
    if (pipe(down) != 0 || pipe(up) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(down[1]);
      close(up[0]);
      auto* lock = new ProgramDirectoryLock;   // never destroyed when dying: the file stays behind
      char ok = lock->acquire(dir, "zephyn --session") ? 'y' : 'n';
      (void)!write(up[1], &ok, 1);
      if (dieHolding) _exit(0);
      char go;
      (void)!read(down[0], &go, 1);
      delete lock;
      _exit(0);
    }
    close(down[0]);
    close(up[1]);
    toChild = down[1];
    fromChild = up[0];
  }
  bool took() {
    char ok = 0;
    return read(fromChild, &ok, 1) == 1 && ok == 'y';
  }
  void finish() {
    if (pid <= 0) return;
    if (!dies) (void)!write(toChild, "x", 1);   // one that died has no reader left: no SIGPIPE
    int status = 0;
    waitpid(pid, &status, 0);
    close(toChild);
    close(fromChild);
    pid = -1;
  }
  ~Holder() { finish(); }
};

TEST(ProgramDirectoryLock, ASecondProgramIsRefusedAndToldWhoHoldsIt) {
  TempDir dir;
  Holder first(dir.path(), false);
  ASSERT_TRUE(first.took());
  ProgramDirectoryLock second;
  EXPECT_FALSE(second.acquire(dir.path(), "zephyn --build-script"));
  EXPECT_FALSE(second.held());
  EXPECT_NE(second.holder().find("zephyn --session (process " + std::to_string(first.pid)), std::string::npos)
      << second.holder();
  EXPECT_TRUE(second.error().empty());
  first.finish();
  EXPECT_FALSE(std::filesystem::exists(ProgramDirectoryLock::pathFor(dir.path()))) << "the owner takes its file away";
  EXPECT_TRUE(second.acquire(dir.path(), "zephyn --build-script"));
}

TEST(ProgramDirectoryLock, ADeadOwnersLockDoesNotBlock) {
  TempDir dir;
  pid_t dead;
  {
    Holder crashed(dir.path(), true);
    ASSERT_TRUE(crashed.took());
    dead = crashed.pid;
  }
  const std::string path = ProgramDirectoryLock::pathFor(dir.path());
  ASSERT_TRUE(std::filesystem::exists(path)) << "a process that dies leaves its file";
  ProgramDirectoryLock next;
  ASSERT_TRUE(next.acquire(dir.path(), "zephyn --session")) << next.holder() << next.error();
  std::ifstream in(path);
  long pid = 0;
  in >> pid;
  EXPECT_EQ(pid, static_cast<long>(getpid()));
  EXPECT_NE(pid, static_cast<long>(dead));
}

// Files that no running program holds: a damaged one, one of a process that is gone (as QLockFile leaves
// them: pid, program, host), an empty one. Each is taken over.
TEST(ProgramDirectoryLock, LeftoverFilesInEveryShapeAreTakenOver) {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  for (const std::string& content :
       {std::string("not a number\n\x1b[2Jzephyn\n"), std::string("999999999\nzephyn\n") + host + "\n", std::string()}) {
    TempDir dir;
    std::ofstream(ProgramDirectoryLock::pathFor(dir.path())) << content;
    ProgramDirectoryLock lock;
    EXPECT_TRUE(lock.acquire(dir.path(), "zephyn --session")) << content << lock.holder();
  }
}

TEST(ProgramDirectoryLock, TheHoldingProcessMayTakeItAgainAndOnlyTheOuterReleases) {
  TempDir dir;
  ProgramDirectoryLock windows;
  ASSERT_TRUE(windows.acquire(dir.path(), "zephyn"));
  {
    ProgramDirectoryLock session;
    EXPECT_TRUE(session.acquire(dir.path(), "zephyn session"));
    EXPECT_TRUE(session.held());
  }
  EXPECT_TRUE(std::filesystem::exists(ProgramDirectoryLock::pathFor(dir.path())));
  Holder other(dir.path(), false);
  EXPECT_FALSE(other.took()) << "still held by this process";
}

TEST(ProgramDirectoryLock, AFolderThatCannotHoldTheFileIsAnError) {
  ProgramDirectoryLock lock;
  EXPECT_FALSE(lock.acquire("/nonexistent/zephyn-home", "zephyn --session"));
  EXPECT_TRUE(lock.holder().empty());
  EXPECT_NE(lock.error().find("cannot make the lock file /nonexistent/zephyn-home/Zephyn.lock"), std::string::npos)
      << lock.error();
}

}  // namespace
}  // namespace zephyn::shell
