// demo_directory_test.cpp: every session button on a copy of the demo program directory builds a valid script.
#include "script_lines.h"
#include "temp_dir.h"
#include "zephyn/builder/automated_script.h"
#include "zephyn/shell/scripted_prompter.h"
#include "zephyn/store/download_marks.h"

#include <filesystem>
#include <regex>

namespace zephyn::testing {
namespace {

namespace b = builder;

// Runs whole builds on a copy of the demo directory and checks the script that lands on disk. The
// fixture copies the demo anew for each test, so a test can change settings, forums or marks
// without touching the source tree or other tests. A test prepares files if it needs to, calls
// build with a button and a request, then reads the file back through script() and looks for the
// expected lines.
class DemoDirectoryTest : public ::testing::Test {
 protected:
  DemoDirectoryTest() {
    std::filesystem::copy(std::string(ZEPHYN_SOURCE_DIR) + "/demo", dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  // The request is taken by value, so setting the button here leaves the test's own request
  // unchanged for its next build.
  b::SessionBuild build(b::SessionButton button, b::SessionRequest request = {}) {
    request.button = button;
    return b::buildAutomatedScript(dir.path(), request, prompter);
  }
  std::string script() const { return readText(dir.file(b::kAutomatedScriptFileName)); }
  // The forums the script enters, in order.
  static std::vector<std::string> forumsEntered(const std::string& script) {
    std::vector<std::string> names;
    // The line feed in front ties GO to the start of a line, and the match ends at the carriage
    // return, so the next line feed is still free to open a match on the following line.
    std::regex go("\\nGO CIS:(\\w+)\\r");
    for (auto it = std::sregex_iterator(script.begin(), script.end(), go); it != std::sregex_iterator(); ++it)
      names.push_back((*it)[1]);
    return names;
  }

  TempDir dir;
  shell::ScriptedPrompter prompter;
};

TEST_F(DemoDirectoryTest, ActionsVisitsEveryForumOfTheViewInTitleOrder) {
  b::SessionBuild result = build(b::SessionButton::Actions);
  ASSERT_TRUE(result.built);
  // The request names no view, and the build reports the one it fell back to.
  EXPECT_EQ(result.view, "[Forums...ALL]");
  std::string text = script();
  expectValidScript(text);
  EXPECT_EQ(forumsEntered(text), (std::vector<std::string>{"ASTRO", "GARDEN", "PCTECH", "WRITERS"}));
  // No section names have been captured yet, so every forum fetches them; ASTRO also joins.
  EXPECT_NE(text.find("GO CIS:ASTRO\r\nIF FORUM ASTRO\r\n@JOIN\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("@READ " + dir.path() + "\\WRITERS.SEC DE\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("@READ " + dir.path() + "\\WRITERS.MSG REA NEW SEC:1,2,3\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("READMAIL " + dir.path() + "\\MAIL.MSG\r\n"), std::string::npos) << text;
  // No question was asked, so the build met no template, script or write error on the way.
  EXPECT_TRUE(prompter.questions().empty());
}

// Follows one catalog entry into the script: its library 4 has to turn up in the LIB line, its
// file name and uploader as operands of DOWNLOAD.
TEST_F(DemoDirectoryTest, MarksOnDiskBecomeDownloadsAndAFileHoldsTheScript) {
  writeText(dir.file("GARDEN.LBR"), "[70000,100]   Lib: 4\r\nROSES.ZIP/Bin  Bytes: 4096, Count: 2, 01-Mar-95\r\n");
  // The call returns an error value, so false means that the marks were written.
  ASSERT_FALSE(store::writeDownloadMarks(dir.file("GARDEN.LXR"), {1}));
  b::SessionBuild result = build(b::SessionButton::Actions);
  ASSERT_TRUE(result.built);
  std::string text = script();
  expectValidScript(text);
  EXPECT_NE(text.find("@LIB 4\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("@DOWNLOAD ROSES.ZIP " + dir.path() + "\\ 70000,100\r\n"), std::string::npos) << text;
}

TEST_F(DemoDirectoryTest, MessagesAndMailBuildValidScripts) {
  ASSERT_TRUE(build(b::SessionButton::Messages).built);
  std::string text = script();
  expectValidScript(text);
  EXPECT_EQ(forumsEntered(text), (std::vector<std::string>{"ASTRO", "GARDEN", "PCTECH", "WRITERS"}));
  EXPECT_NE(text.find("@QUICKSCAN " + dir.path() + "\\PCTECH.MQS SCA QUI NEW SEC:1,3,5\r\n"), std::string::npos);

  // The demo reads and sends mail "Always", with the forums: the mail button alone logs on and off.
  ASSERT_TRUE(build(b::SessionButton::Mail).built);
  text = script();
  expectValidScript(text);
  // The mail part looks for "Only", so an "Always" setting copies no mail section and leaves just
  // prolog and epilog.
  EXPECT_EQ(text.find("READMAIL"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nLOGOFF\r\n"), std::string::npos) << text;
}

TEST_F(DemoDirectoryTest, AForumsOwnDirectoriesCountOnlyWhenTheOptionIsOn) {
  // Adds a forum with its own control directory and the Sections action alone. The leading line
  // break makes sure that its header starts a new line, however the file ended.
  writeText(dir.file("FORUMS.INI"), readText(dir.file("FORUMS.INI")) +
                                        "\r\n[OWNDIRS]\r\nControlFiles=/elsewhere/ctl\r\nActions=Sections\r\n");
  b::SessionRequest request;
  request.scope = "FORUM";
  request.forum = "OWNDIRS";
  const std::pair<const char*, std::string> cases[] = {
      {"0", "@KILLFILE " + dir.path() + "\\OWNDIRS.SEC\r\n"},  // as the configuration's (program) directory
      {"1", "@KILLFILE /elsewhere/ctl\\OWNDIRS.SEC\r\n"},
  };
  // Each round edits the file left by the round before. The pattern takes whatever digit stands
  // there, so the second round turns the 0 of the first into 1.
  for (const auto& [on, line] : cases) {
    std::string ini = readText(dir.file("Zephyn.INI"));
    ini = std::regex_replace(ini, std::regex("ForumDirectorys=\\d"), std::string("ForumDirectorys=") + on);
    writeText(dir.file("Zephyn.INI"), ini);
    ASSERT_TRUE(build(b::SessionButton::Actions, request).built) << on;
    EXPECT_NE(script().find(line), std::string::npos) << script();
  }
}

TEST_F(DemoDirectoryTest, ScopeAndViewChooseTheForums) {
  b::SessionRequest request;
  request.scope = "VIEW";
  request.view = "HOBBIES";
  b::SessionBuild result = build(b::SessionButton::Messages, request);
  ASSERT_TRUE(result.built);
  // The view was asked for in capitals but is reported in its stored spelling.
  EXPECT_EQ(result.view, "Hobbies");
  // PCTECH does not belong to this view and drops out, while the other three keep their order.
  EXPECT_EQ(forumsEntered(script()), (std::vector<std::string>{"ASTRO", "GARDEN", "WRITERS"}));

  request.scope = "FORUM";  // no forum selected: nothing to do
  result = build(b::SessionButton::Actions, request);
  EXPECT_FALSE(result.built);
  // The build before this one left a script on disk, so this also shows that a build with nothing
  // to do removes the old file.
  EXPECT_FALSE(std::filesystem::exists(dir.file(b::kAutomatedScriptFileName)));

  // The lower-case name still finds the forum, and the script enters it under its stored name.
  request.forum = "pctech";
  ASSERT_TRUE(build(b::SessionButton::Actions, request).built);
  EXPECT_EQ(forumsEntered(script()), (std::vector<std::string>{"PCTECH"}));
}

}  // namespace
}  // namespace zephyn::testing
