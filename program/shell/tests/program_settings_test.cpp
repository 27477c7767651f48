// program_settings_test.cpp: the settings facade: token replacement, option clamping, option lists, window sizes.
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/program_options.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/replace_token.h"

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zephyn::shell {
namespace {

using testing::readText;
using testing::TempDir;

// A program directory holding the fixture settings file.
struct SettingsFixture : ::testing::Test {
  TempDir dir;
  // Built from dir.path(), so dir has to be declared first. The settings object exists before
  // SetUp copies the file, and the tests read the copied values through it.
  ProgramSettings settings{dir.path()};
  void SetUp() override {
    std::filesystem::copy_file(std::string(ZEPHYN_TEST_DATA) + "/options.ini", settings.settingsPath());
  }
};

// The text is walked once: in "a&Xb&X" the value "[&X]" contains the token itself and is not
// replaced again, which would never end. An empty token matches nothing and leaves the text alone.
TEST(ReplaceToken, ReplacesEveryExactCaseOccurrenceOnce) {
  struct Case { const char* text; const char* token; const char* value; const char* expected; } cases[] = {
      {"&ZephynPath\\MSGS", "&ZephynPath", "/opt/z", "/opt/z\\MSGS"},
      {"&ZEPHYNPATH\\MSGS", "&ZephynPath", "/opt/z", "&ZEPHYNPATH\\MSGS"},  // exact case only
      {"a&Xb&X", "&X", "[&X]", "a[&X]b[&X]"},                              // no re-scan of the value
      {"&X&X", "&X", "", ""},
      {"plain", "", "v", "plain"},
      {"", "&X", "v", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceToken(c.text, c.token, c.value), c.expected) << c.text;
}

// A number outside its range moves to the nearer bound: 500 becomes 138 and 5 becomes 10. Missing
// or unreadable numbers end at the lower bound, which is 128 for the transfer buffers.
TEST_F(SettingsFixture, ProgramOptionsAreClampedIntoTheirRanges) {
  ProgramOptions o = readProgramOptions(settings);
  EXPECT_EQ(o.msgMaxLine, 138);                  // 500 stored
  EXPECT_EQ(o.msgSplitAtLine, 95);               // 950 is the mail limit, not the message one
  EXPECT_EQ(o.msgSplitAtChar, 2000);
  EXPECT_EQ(o.mailMaxLine, 79);
  EXPECT_EQ(o.mailSplitAtLine, 950);
  EXPECT_EQ(o.mailSplitAtChar, 10);              // 5 stored
  EXPECT_EQ(o.shading3D, 0);                     // -3 stored
  EXPECT_EQ(o.msgMaxTitleLength, 0);             // missing: the lower bound
  EXPECT_EQ(o.mailMaxTitleLength, 0);
  EXPECT_EQ(o.terminalXmitBufferSize, 160000);
  EXPECT_EQ(o.terminalReceiveBufferSize, 4096);
  EXPECT_EQ(o.transferXmitBufferSize, 128);      // not a number
  EXPECT_EQ(o.transferReceiveBufferSize, 128);   // missing
  EXPECT_TRUE(o.forumDirectories);
  EXPECT_FALSE(o.autoRedraw);
  // Character sets have no range to clamp to, so an empty value falls back to a built-in set,
  // while a stored one such as ".," is used as it is.
  EXPECT_EQ(o.msgSplitChars, "1234567890!@#$%^&*()_+=-{}][|\\';<>?/.");  // present but empty
  EXPECT_EQ(o.mailSplitChars, ".,");
}

// The directory is empty, so every value comes from the code alone. The options fall to their
// lower bounds, but the two limits have defaults of their own, 64 and 32.
TEST(ProgramOptions, AMissingSettingsFileGivesEveryLowerBound) {
  TempDir dir;
  ProgramOptions o = readProgramOptions(ProgramSettings(dir.path()));
  EXPECT_EQ(o.msgMaxLine, 40);
  EXPECT_EQ(o.msgSplitAtLine, 10);
  EXPECT_EQ(o.mailSplitAtChar, 10);
  EXPECT_EQ(o.terminalXmitBufferSize, 128);
  ProgramLimits limits = readProgramLimits(ProgramSettings(dir.path()));
  EXPECT_EQ(limits.maxForums, 64);
  EXPECT_EQ(limits.maxViews, 32);
}

// Zero and negative limits count as unset and give the default, not the smallest allowed value.
// Only a number that is too large is capped: 5000 becomes 1092.
TEST_F(SettingsFixture, ZeroLimitsMeanTheirDefaults) {
  EXPECT_EQ(readProgramLimits(settings).maxForums, 64);  // stored 0
  settings.set(settings::kMaxNumberOfForums, 5000);
  EXPECT_EQ(readProgramLimits(settings).maxForums, 1092);
  settings.file().write("Pgm Options", "MaxNumberOfViews", "-4");
  EXPECT_EQ(readProgramLimits(settings).maxViews, 32);
}

// The token is replaced wherever it stands in a value, so LastPath ends up with the program
// directory twice. Reading by name and reading through a typed key give the same expanded path.
TEST_F(SettingsFixture, StoredPathsReadBackUnderTheCurrentProgramDirectory) {
  EXPECT_EQ(settings.readProgramOption("LastPath"), dir.path() + "\\SCRIPTS\\" + dir.path());
  EXPECT_EQ(settings.readUserButtonOption("W11FormGrid"), dir.path() + "/BUTTONS.BTN");
  EXPECT_EQ(settings.get(settings::kW11FormGrid), dir.path() + "/BUTTONS.BTN");
  // Written back as held: the token stays in the file.
  settings.writeProgramOption("Other", "&ZephynPath\\X");
  EXPECT_NE(readText(settings.settingsPath()).find("Other=&ZephynPath\\X"), std::string::npos);
}

TEST_F(SettingsFixture, ReadAndWriteReachOtherFilesByName) {
  settings.write("VIEWS.INI", "Mine", "CreatedOn", "01-02-2024");
  EXPECT_EQ(settings.read("views.ini", "MINE", "createdon"), "01-02-2024");  // a bare name, any case, in the program directory
  // The file is created under the spelling given to write, although the read above found it in
  // lower case.
  EXPECT_TRUE(std::filesystem::exists(dir.file("VIEWS.INI")));
  EXPECT_EQ(settings.read("&ZephynPath/VIEWS.INI", "Mine", "CreatedOn"), "01-02-2024");
}

// An entry with a value shows as "key - value", one without as the key alone. Only the key is
// stored, so "COM2 - second port" goes back to "COM2", and lookups compare that key in any case.
TEST_F(SettingsFixture, OptionListsShowKeyAndValueAndStoreTheKey) {
  std::vector<std::string> ports = settings.optionList("PORT OPTIONS");
  EXPECT_EQ(ports, (std::vector<std::string>{"COM1 - first port", "COM2 - second port", "tcp:localhost:2323"}));
  EXPECT_EQ(storedValueOf(ports[1]), "COM2");
  EXPECT_EQ(findOptionItem(ports, "com2"), 1);
  EXPECT_EQ(findOptionItem(ports, "COM3"), -1);
  controls::ComboBoxModel combo;
  // This item is there to show that filling appends: one kept plus three ports makes 4.
  combo.add("kept");
  settings.FillListFromSection(combo, "Port Options");
  EXPECT_EQ(combo.count(), 4);  // nothing cleared
  controls::ListBoxModel list;
  settings.FillListFromSection(list, "No Such List");
  EXPECT_EQ(list.count(), 0);
}

// Every kind of line end must give the same items, and the last line counts even without one. Only
// the first section of a name is read, so 9600 in the second copy is left out.
TEST(OptionLists, AreReadLineByLineWhateverTheLineEnds) {
  struct Case { const char* name; std::string content; std::vector<std::string> items; } cases[] = {
      {"LF", "[Baud Options]\n2400=\n9600=fast\n[Next]\nx=y\n", {"2400", "9600 - fast"}},
      {"CR LF, no final line end", "[Baud Options]\r\n2400=\r\n9600=fast", {"2400", "9600 - fast"}},
      {"CR only", "[Baud Options]\r2400=\r9600=fast\r[Next]\rx=y\r", {"2400", "9600 - fast"}},
      {"comments and a second copy", "[baud options]\n;300=\n2400=\n[Baud Options]\n9600=\n", {"2400"}},
  };
  for (const Case& c : cases) EXPECT_EQ(readOptionList(c.content, "Baud Options"), c.items) << c.name;
}

// A stored size resizes and centres the window, while a maximized one is not centred. A missing
// entry leaves the window at its designed size.
TEST_F(SettingsFixture, WindowSizesRestoreAsStored) {
  WindowRestore main = settings.restoreWindow("W11SzForm");
  EXPECT_EQ(main.action, WindowRestore::Resize);
  EXPECT_EQ(main.width, 640);
  EXPECT_TRUE(main.centre);
  EXPECT_EQ(settings.restoreWindow("W43SzForm").action, WindowRestore::Maximize);
  EXPECT_FALSE(settings.restoreWindow("W43SzForm").centre);
  EXPECT_EQ(settings.restoreWindow("W01SzForm").action, WindowRestore::KeepDesigned);
  EXPECT_EQ(settings.restoreWindow("Missing").action, WindowRestore::KeepDesigned);
}

// The size 1 by 1 would show up if either of the first two calls wrote anything. Only a window in
// its normal state replaces the entry, so the last usable size of 640 survives.
TEST_F(SettingsFixture, MinimizedOrMaximizedWindowsKeepTheirPreviousEntry) {
  settings.saveWindow("W11SzForm", WindowState::Maximized, 1, 1);
  settings.saveWindow("W11SzForm", WindowState::Minimized, 1, 1);
  EXPECT_EQ(settings.readWindowSize("W11SzForm")->width, 640);
  settings.saveWindow("W11SzForm", WindowState::Normal, 800, 600);
  EXPECT_EQ(settings.file().readString("WINDOW SIZING", "W11SzForm"), "0;800;600;");
}

// An empty result means that the stored font is not applied. Both ends of the range count, so 6
// and 18 pass and 5 does not.
TEST_F(SettingsFixture, TextAreaFontsApplyOnlyWithANameAndASizeFrom6To18) {
  std::optional<TextAreaFont> notes = settings.restoreTextArea("W15SzDescText");
  ASSERT_TRUE(notes);
  EXPECT_FALSE(notes->bold);
  EXPECT_TRUE(notes->italic);
  EXPECT_EQ(notes->name, "Courier New");
  EXPECT_EQ(notes->size, 10);
  EXPECT_FALSE(settings.restoreTextArea("W43SzMsgText"));    // size 20
  EXPECT_FALSE(settings.restoreTextArea("W43SzReplyText"));  // no name
  // "0;0;Arial;10" has a valid size but fails because its last field lacks the closing semicolon.
  struct Case { const char* value; bool applies; } cases[] = {
      {"0;0;Arial;6;", true}, {"0;0;Arial;18;", true}, {"0;0;Arial;5;", false}, {"0;0;Arial;10", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(parseTextAreaFont(c.value).has_value(), c.applies) << c.value;
}

// Each field must end in ";", the last one too, and formatWindowSize writes them that way, so its
// output can be parsed again. Blanks around the numbers are ignored.
TEST(WindowSizing, ParsesAndFormatsTerminatedFields) {
  EXPECT_EQ(formatWindowSize({0, 640, 480}), "0;640;480;");
  EXPECT_FALSE(parseWindowSize("0;640;480"));  // the last field lacks its ";"
  EXPECT_EQ(parseWindowSize(" 0 ; 1 ; 2 ;")->height, 2);
}

}  // namespace
}  // namespace zephyn::shell
