// program_directory_test.cpp: where the program directory is found, and its first-run filling from the defaults.
#include "zephyn/shell/program_directory.h"

#include "file_limit.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace zephyn::shell {
namespace {

using testing::exitStatusWithFileLimit;
using testing::readText;
using testing::TempDir;
using testing::writeText;

// defaults plays the installed default files, found through ZEPHYN_DEFAULTS, and scratch holds the
// directories under test. SetUp clears the other two variables so that the environment of whoever
// runs the tests cannot decide the result.
struct ProgramDirectoryTest : ::testing::Test {
  TempDir defaults, scratch;
  void SetUp() override {
    writeText(defaults.file("Zephyn.INI"), "[User Profile]\nFLAGS=YYYYYY\n");
    writeText(defaults.file("ZPHNUSER.CFG"), "[Dialing Configuration]\nNUMBER=555-0100\n");
    std::filesystem::create_directory(defaults.file("MSGS"));
    writeText(defaults.file("MSGS/README"), "x");
    setenv("ZEPHYN_DEFAULTS", defaults.path().c_str(), 1);
    unsetenv("ZEPHYN_HOME");
    unsetenv("XDG_DATA_HOME");
  }
  // Environment variables belong to the whole process and would otherwise reach the tests that run
  // after this one.
  void TearDown() override {
    unsetenv("ZEPHYN_DEFAULTS");
    unsetenv("ZEPHYN_HOME");
    unsetenv("XDG_DATA_HOME");
  }
};

// All sources are set at first and then taken away from the strongest down, so each check shows
// which one comes next. The option's trailing slash is dropped from the result.
TEST_F(ProgramDirectoryTest, TheHomeOptionWinsThenZephynHomeThenXdgDataHome) {
  setenv("ZEPHYN_HOME", scratch.file("env").c_str(), 1);
  setenv("XDG_DATA_HOME", scratch.file("xdg").c_str(), 1);
  EXPECT_EQ(programDirectory(scratch.file("opt/")), scratch.file("opt"));
  EXPECT_EQ(programDirectory(std::nullopt), scratch.file("env"));
  unsetenv("ZEPHYN_HOME");
  EXPECT_EQ(programDirectory(std::nullopt), scratch.file("xdg/zephyn"));
  // A relative XDG_DATA_HOME is passed over, which leads to the fallback below HOME. HOME points
  // into scratch meanwhile, so the real home directory stays out of the test.
  setenv("XDG_DATA_HOME", "relative/not/used", 1);
  const char* home = std::getenv("HOME");
  std::string savedHome = home ? home : "";
  setenv("HOME", scratch.path().c_str(), 1);
  EXPECT_EQ(programDirectory(std::nullopt), scratch.file(".local/share/zephyn"));
  setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(ProgramDirectoryTest, FirstRunCopiesTheDefaultsAndLaterRunsKeepTheUsersFiles) {
  std::string home = scratch.file("home");
  std::error_code error;
  programDirectory(home, &error);
  EXPECT_FALSE(error);
  EXPECT_EQ(readText(home + "/Zephyn.INI"), "[User Profile]\nFLAGS=YYYYYY\n");
  EXPECT_EQ(readText(home + "/MSGS/README"), "x");
  struct stat st;
  ASSERT_EQ(stat((home + "/ZPHNUSER.CFG").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the configuration holds the encrypted password

  // One file is changed and another removed, so the second run must tell a missing file from one
  // that merely differs from its default.
  writeText(home + "/ZPHNUSER.CFG", "mine");
  std::filesystem::remove(home + "/Zephyn.INI");  // a damaged installation is refilled ...
  programDirectory(home, &error);
  EXPECT_EQ(readText(home + "/ZPHNUSER.CFG"), "mine");  // ... without touching what is there
  EXPECT_TRUE(std::filesystem::exists(home + "/Zephyn.INI"));
}

// The disk fills up during the first run: no file is left half copied, and the next run, which
// finds no Zephyn.INI yet, completes the installation.
TEST_F(ProgramDirectoryTest, AFirstRunThatFailsHalfWayIsCompletedByTheNext) {
  // At over 200000 bytes this file cannot fit the 4096 byte limit below, while the small ones can.
  // The copying therefore fails partway through the set.
  const std::string forums = "[WRITERS]\nTitle=" + std::string(200000, 'x') + "\n";
  writeText(defaults.file("FORUMS.INI"), forums);
  writeText(defaults.file("A.TXT"), "a");
  writeText(defaults.file("Z.TXT"), "z");
  std::string home = scratch.file("home");
  EXPECT_EQ(exitStatusWithFileLimit(4096, [&] {
              std::error_code error;
              programDirectory(home, &error);
              // The lambda's value becomes the exit status, so 0 stands for "an error was
              // reported" and 1 for a failure that went unnoticed.
              return error ? 0 : 1;
            }),
            0);  // the failure is reported
  // Zephyn.INI would fit the limit, so its absence shows that it does not go in ahead of a failed
  // copy. Were it there, the next run would take the installation for complete.
  EXPECT_FALSE(std::filesystem::exists(home + "/Zephyn.INI"));
  for (auto& entry : std::filesystem::recursive_directory_iterator(home)) {
    if (entry.is_regular_file()) {
      EXPECT_TRUE(readText(entry.path()) == readText(defaults.file(std::filesystem::relative(entry.path(), home))))
          << entry.path();  // whole, or not there
    }
  }

  std::error_code error;
  programDirectory(home, &error);
  EXPECT_FALSE(error);
  EXPECT_TRUE(readText(home + "/FORUMS.INI") == forums);
  EXPECT_EQ(readText(home + "/Zephyn.INI"), "[User Profile]\nFLAGS=YYYYYY\n");
  EXPECT_EQ(readText(home + "/Z.TXT"), "z");
}

// The path is returned even when filling it failed, so a caller has to look at the error and not
// at the result.
TEST_F(ProgramDirectoryTest, MissingDefaultsAreReported) {
  setenv("ZEPHYN_DEFAULTS", scratch.file("none").c_str(), 1);
  std::error_code error;
  std::string home = programDirectory(scratch.file("h"), &error);
  EXPECT_TRUE(error);
  EXPECT_EQ(home, scratch.file("h"));
}

// Both spellings of the option are removed, the first one together with its value, and the last
// one wins: "/other" replaces "/data/z". The other arguments keep their order and their quotes.
TEST(ProgramArguments, HomeIsTakenOutOfTheArguments) {
  const char* argv[] = {"zephyn", "--home", "/data/z", "CONFIG=A.CFG", "--home=/other", "VIEW=\"My View\""};
  ProgramArguments a = splitProgramArguments(6, argv);
  EXPECT_EQ(a.home, "/other");
  EXPECT_EQ(a.rest, (std::vector<std::string>{"CONFIG=A.CFG", "VIEW=\"My View\""}));
  // A final --home with nothing after it leaves the home unset, not set to an empty path.
  const char* dangling[] = {"zephyn", "--home"};
  EXPECT_EQ(splitProgramArguments(2, dangling).home, std::nullopt);
}

}  // namespace
}  // namespace zephyn::shell
