// build_script_command_test.cpp: zephyn --build-script on a copy of the demo: what it prints and its exit status.
#include "script_lines.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace zephyn::testing {
namespace {

struct CommandRun {
  int status;
  std::string out;
};

CommandRun runCommand(const std::string& command) {
  CommandRun run{-1, ""};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return run;
  char buffer[512];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) run.out.append(buffer, n);
  int status = pclose(p);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

CommandRun zephyn(const std::string& home, const std::string& arguments, const std::string& environment = "") {
  return runCommand(environment + std::string(ZEPHYN_BINARY_DIR) + "/bin/zephyn --home '" + home + "' " + arguments +
                    " 2>&1");
}

class BuildScriptCommandTest : public ::testing::Test {
 protected:
  BuildScriptCommandTest() {
    std::filesystem::copy(std::string(ZEPHYN_SOURCE_DIR) + "/demo", dir.path(), std::filesystem::copy_options::recursive);
  }
  std::string script() const { return dir.file("Zephyn.SCR"); }
  TempDir dir;
};

TEST_F(BuildScriptCommandTest, EachButtonWritesTheScriptAndSaysWhere) {
  for (const char* button : {"actions", "messages", "mail"}) {
    std::filesystem::remove(script());
    CommandRun run = zephyn(dir.path(), std::string("--build-script ") + button);
    EXPECT_EQ(run.status, 0) << button << ": " << run.out;
    EXPECT_EQ(run.out, "Automated script written to " + script() + "\n") << button;
    ASSERT_TRUE(std::filesystem::exists(script())) << button;
    expectValidScript(readText(script()));
  }
}

TEST_F(BuildScriptCommandTest, NothingToDoIsIgnoredWithStatusOne) {
  writeText(script(), "an old script\r\n");
  CommandRun run = zephyn(dir.path(), "--build-script actions SCOPE=FORUM");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(run.out, "Automated Online Operation Ignored\nSince there is Nothing to be done!\n");
  EXPECT_FALSE(std::filesystem::exists(script()));
  run = zephyn(dir.path(), "--build-script actions SCOPE=FORUM FORUM=GARDEN VIEW=\"Forums with blanks\"");
  EXPECT_EQ(run.status, 0) << run.out;
}

TEST_F(BuildScriptCommandTest, TheForumItemIsAKeywordLikeTheOthersInAnyCase) {
  for (const char* item : {"FORUM=GARDEN", "forum=GARDEN", "Forum=garden"}) {
    std::filesystem::remove(script());
    CommandRun run = zephyn(dir.path(), std::string("--build-script actions scope=forum ") + item);
    EXPECT_EQ(run.status, 0) << item << ": " << run.out;
    EXPECT_NE(readText(script()).find("\r\nGO CIS:GARDEN\r\n"), std::string::npos) << item;
  }
}

TEST_F(BuildScriptCommandTest, TemplateProblemsAreReportedAndBadUsageIsStatusTwo) {
  std::filesystem::remove(dir.file("Zephyn.TPL"));
  CommandRun run = zephyn(dir.path(), "--build-script messages");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Script File Error!: Cannot Open the Template file: "), std::string::npos) << run.out;
  EXPECT_EQ(zephyn(dir.path(), "--build-script everything").status, 2);
  EXPECT_EQ(zephyn(dir.path(), "--no-such-command").status, 2);
  // Without a command the windows open; with no display to open them on, that is bad usage too.
  EXPECT_EQ(zephyn(dir.path(), "", "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ").status, 2);
}

}  // namespace
}  // namespace zephyn::testing
