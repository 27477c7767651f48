// build_script_command_test.cpp: zephyn --build-script (and --session where both must agree) on a copy of the demo:
// what they print and their exit statuses, --help, and configuration files refused before anything starts.
#include "command_output.h"
#include "script_lines.h"
#include "temp_dir.h"
#include "zephyn/shell/program_directory_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>
#include <unistd.h>

namespace zephyn::testing {
namespace {

// `shell` runs first in the same shell (limits or the environment for the program).
CommandOutput zephyn(const std::string& home, const std::string& arguments, const std::string& shell = "") {
  return runCommand(shell + std::string(ZEPHYN_BINARY_DIR) + "/bin/zephyn --home '" + home + "' " + arguments + " 2>&1");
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
    CommandOutput run = zephyn(dir.path(), std::string("--build-script ") + button);
    EXPECT_EQ(run.status, 0) << button << ": " << run.out;
    EXPECT_EQ(run.out, "Automated script written to " + script() + "\n") << button;
    ASSERT_TRUE(std::filesystem::exists(script())) << button;
    expectValidScript(readText(script()));
  }
}

TEST_F(BuildScriptCommandTest, NothingToDoIsIgnoredWithStatusOne) {
  writeText(script(), "an old script\r\n");
  CommandOutput run = zephyn(dir.path(), "--build-script actions SCOPE=FORUM");
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(run.out, "Automated Online Operation Ignored\nSince there is Nothing to be done!\n");
  EXPECT_FALSE(std::filesystem::exists(script()));
  run = zephyn(dir.path(), "--build-script actions SCOPE=FORUM FORUM=GARDEN VIEW=\"Forums with blanks\"");
  EXPECT_EQ(run.status, 0) << run.out;
}

TEST_F(BuildScriptCommandTest, TheForumItemIsAKeywordLikeTheOthersInAnyCase) {
  for (const char* item : {"FORUM=GARDEN", "forum=GARDEN", "Forum=garden"}) {
    std::filesystem::remove(script());
    CommandOutput run = zephyn(dir.path(), std::string("--build-script actions scope=forum ") + item);
    EXPECT_EQ(run.status, 0) << item << ": " << run.out;
    EXPECT_NE(readText(script()).find("\r\nGO CIS:GARDEN\r\n"), std::string::npos) << item;
  }
}

TEST_F(BuildScriptCommandTest, TemplateProblemsFailAndBadUsageIsStatusTwo) {
  std::filesystem::remove(dir.file("Zephyn.TPL"));
  CommandOutput run = zephyn(dir.path(), "--build-script messages");
  EXPECT_EQ(run.status, 4) << "a template that cannot be opened is a failure, not nothing to do";
  EXPECT_NE(run.out.find("Script File Error!: Cannot Open the Template file: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("zephyn: Cannot Open the Template file: " + dir.file("Zephyn.TPL")), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Nothing to be done"), std::string::npos) << run.out;
  EXPECT_EQ(zephyn(dir.path(), "--build-script everything").status, 2);
  EXPECT_EQ(zephyn(dir.path(), "--no-such-command").status, 2);
  // Without a command the windows open; with no display to open them on, that is bad usage too.
  EXPECT_EQ(zephyn(dir.path(), "", "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ").status, 2);
}

// A 20 MB template line is refused by number: neither the script nor the message carries it.
TEST_F(BuildScriptCommandTest, AHugeTemplateLineIsLeftOutAndNamedInAShortMessage) {
  std::string tpl = readText(dir.file("Zephyn.TPL"));
  size_t prolog = tpl.find("[PROLOG]");
  ASSERT_NE(prolog, std::string::npos);
  size_t after = tpl.find('\n', prolog) + 1;
  tpl.insert(after, std::string(20 << 20, 'Q') + "\r\n");
  writeText(dir.file("Zephyn.TPL"), tpl);
  CommandOutput run = zephyn(dir.path(), "--build-script mail");
  EXPECT_EQ(run.status, 0) << run.out.substr(0, 2000);
  EXPECT_LT(run.out.size(), 4096u);
  EXPECT_NE(run.out.find("Lines longer than 4096 characters left out (line "), std::string::npos) << run.out.substr(0, 2000);
  EXPECT_LT(std::filesystem::file_size(script()), 64u * 1024);
  EXPECT_EQ(readText(script()).find("QQQQ"), std::string::npos);
}

// A disk that takes no more (here: files may not grow past 512 bytes; the script needs more) is a failure
// that names the script and the system's reason, never "nothing to be done".
TEST_F(BuildScriptCommandTest, AScriptThatCannotBeWrittenIsAFailureNamingFileAndReason) {
  CommandOutput run = zephyn(dir.path(), "--build-script actions", "trap '' XFSZ; ulimit -f 1; ");
  EXPECT_EQ(run.status, 4) << run.out;
  EXPECT_NE(run.out.find("zephyn: Cannot write the automated script " + script() + ": " + std::strerror(EFBIG)),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("Nothing to be done"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(script()));
}

// A forum file that cannot be read is named, and the queued mail still goes (status 3: done, with a part left out).
TEST_F(BuildScriptCommandTest, AnUnreadableForumFileIsNamedAndTheMailStillGoes) {
  const std::string forums = dir.file("FORUMS.INI");
  for (const char* shape : {"a directory", "a link to itself"}) {
    std::filesystem::remove_all(forums);
    if (std::string(shape) == "a directory") std::filesystem::create_directory(forums);
    else std::filesystem::create_symlink(forums, forums);
    for (const char* button : {"actions", "messages"}) {
      CommandOutput run = zephyn(dir.path(), std::string("--build-script ") + button);
      EXPECT_EQ(run.status, 3) << shape << ", " << button << ": " << run.out;
      EXPECT_NE(run.out.find("The forum file " + forums), std::string::npos) << shape << ": " << run.out;
      std::string text = readText(script());
      EXPECT_NE(text.find("\r\nSENDMAIL "), std::string::npos) << shape << ", " << button << ":\n" << text;
      EXPECT_NE(text.find("\r\nREADMAIL "), std::string::npos) << shape << ", " << button << ":\n" << text;
    }
  }
}

// A section the template lacks is named as an error (status 3), not only left as a comment in the script.
TEST_F(BuildScriptCommandTest, AMissingTemplateSectionIsNamed) {
  std::string tpl = readText(dir.file("Zephyn.TPL"));
  size_t at = tpl.find("[READ MAIL]");
  ASSERT_NE(at, std::string::npos);
  tpl.replace(at, 11, "[READ MAIL GONE]");
  writeText(dir.file("Zephyn.TPL"), tpl);
  CommandOutput run = zephyn(dir.path(), "--build-script actions");
  EXPECT_EQ(run.status, 3) << run.out;
  EXPECT_NE(run.out.find("has no section [READ MAIL]; that step is left out"), std::string::npos) << run.out;
  EXPECT_NE(readText(script()).find("; UNKNOWN FUNCTION--> READ MAIL"), std::string::npos);
}

TEST_F(BuildScriptCommandTest, HelpGoesToStandardOutputWithTheExitStatuses) {
  const CommandOutput help = runCommand(std::string(ZEPHYN_BINARY_DIR) + "/bin/zephyn --help 2>/dev/null");
  const std::string& out = help.out;
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(out.find("usage: zephyn"), std::string::npos) << out;
  for (const char* row : {"  0  done", "  1  nothing to do", "  2  usage", "  3  completed with errors", "  4  failed"})
    EXPECT_NE(out.find(row), std::string::npos) << row;
}

// Each broken configuration is refused at once by both commands, naming the file and what is wrong; the
// session opens no port (it would name the demo's simulated line, which is not there).
TEST_F(BuildScriptCommandTest, BrokenConfigurationsAreRefusedByNameBeforeAnythingStarts) {
  const std::string config = dir.file("ZPHNUSER.CFG");
  const std::string whole = readText(config);
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* arguments;
    std::string file;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"missing", [&] { std::filesystem::remove(config); }, "", config, "does not exist"},
      {"empty", [&] { writeText(config, ""); }, "", config, "is empty"},
      {"junk", [&] { writeText(config, "\x7f""ELF\x01\x02 not a profile at all\n"); }, "", config, "is not a configuration file"},
      {"truncated", [&] { writeText(config, whole.substr(0, whole.find("[Communications"))); }, "", config,
       "names no communications port"},
      {"a directory", [&] { std::filesystem::remove(config); std::filesystem::create_directory(config); }, "", config,
       "is a directory"},
      {"CONFIG= naming nothing", [] {}, "CONFIG=NOSUCH.CFG", dir.file("NOSUCH.CFG"), "does not exist"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(config);
    writeText(config, whole);
    c.make();
    for (const char* command : {"--build-script", "--session"}) {
      CommandOutput run = zephyn(dir.path(), std::string(command) + " mail " + c.arguments);
      EXPECT_EQ(run.status, 4) << c.what << ", " << command << ": " << run.out;
      EXPECT_NE(run.out.find("The configuration file " + c.file + " " + c.says), std::string::npos)
          << c.what << ", " << command << ": " << run.out;
      EXPECT_EQ(run.out.find("Running"), std::string::npos) << c.what << ": " << run.out;
      EXPECT_EQ(run.out.find("NOT RESPONDING"), std::string::npos) << c.what << ": " << run.out;
      EXPECT_EQ(run.out.find("ttySIM"), std::string::npos) << c.what << ": no port may be tried: " << run.out;
      EXPECT_FALSE(std::filesystem::exists(script())) << c.what << ", " << command;
    }
  }
}

// While another program runs on the directory neither command touches it; once it has gone, both work.
TEST_F(BuildScriptCommandTest, ABusyProgramDirectoryIsRefusedNamingItsHolder) {
  {
    shell::ProgramDirectoryLock running;
    ASSERT_TRUE(running.acquire(dir.path(), "zephyn --session"));
    for (const char* command : {"--build-script mail", "--session mail"}) {
      CommandOutput run = zephyn(dir.path(), command);
      EXPECT_EQ(run.status, 4) << command << ": " << run.out;
      EXPECT_NE(run.out.find("is in use by zephyn --session (process " + std::to_string(getpid())), std::string::npos)
          << command << ": " << run.out;
      EXPECT_FALSE(std::filesystem::exists(script())) << command;
    }
  }
  EXPECT_EQ(zephyn(dir.path(), "--build-script mail").status, 0);
}

}  // namespace
}  // namespace zephyn::testing
