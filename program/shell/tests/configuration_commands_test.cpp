// configuration_commands_test.cpp: first-run customization, the save question, open, save and save-as.
#include "zephyn/shell/configuration_commands.h"

#include "zephyn/text/ascii.h"
#include "zephyn/shell/customization_flags.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/scripted_prompter.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace zephyn::shell {
namespace {

using testing::readText;
using testing::TempDir;
using testing::writeText;

// Dialogs that answer OK (filling a field) until told to cancel one, recording what was shown.
struct ScriptedDialogs : ConfigurationDialogs {
  std::vector<int> shown;
  // Holds the number of the record to cancel. The default 0 cancels nothing, as the records that
  // customize() shows are numbered from 1 to 6.
  int cancelAt = 0;
  std::function<void(ConfigurationRecord)> whileShown;
  // The call is recorded before the cancel check, so a cancelled dialog is still listed in shown.
  // A cancelled dialog returns before it fills a field, which leaves the configuration as it was.
  bool show(ConfigurationRecord dialog, Configuration& c) override {
    shown.push_back(static_cast<int>(dialog));
    if (whileShown) whileShown(dialog);
    if (static_cast<int>(dialog) == cancelAt) return false;
    if (dialog == ConfigurationRecord::Dialing) c.dialing.number = "555-0100";
    if (dialog == ConfigurationRecord::UserInformation) c.user.name = "Pat Example";
    return true;
  }
};

// The order of the members matters, since they are constructed from top to bottom: settings needs
// the directory, configuration needs settings, and commands is built from the four objects above
// it.
struct CustomizeTest : ::testing::Test {
  TempDir dir;
  ProgramSettings settings{dir.path()};
  Configuration configuration{settings, PasswordKey::random()};
  ScriptedPrompter prompter;
  ScriptedDialogs dialogs;
  ConfigurationCommands commands{settings, configuration, prompter, dialogs};
  std::string cfg = dir.file("MINE.CFG");

  // Replaces the whole settings file, so it has to run before customize(). The flags are written
  // as given, which lets a test store a set that is too short.
  void settingsWith(const std::string& flags, const std::string& configuration) {
    writeText(settings.settingsPath(), "[User Profile]\nFLAGS=" + flags + "\nCONFIGURATION=" + configuration + "\n");
  }
  // Reads the stored flags back through settings, so the tests compare what customize() saved and
  // not a value it holds in memory.
  std::string flags() { return settings.file().readString("User Profile", "FLAGS"); }
};

TEST(CustomizationFlags, ArePaddedCutAndOnlyYCounts) {
  // A short set is filled up with "N", a long one is cut to six letters, and a small "y" counts as
  // "N".
  struct Case { const char* in; const char* out; } cases[] = {
      {"", "NNNNNN"}, {"YNY", "YNYNNN"}, {"YYYYYYY", "YYYYYY"}, {"yxY", "YNYNNN"}, {"YYYYYY", "YYYYYY"}};
  for (const Case& c : cases) EXPECT_EQ(normalizeFlags(c.in), c.out) << c.in;
  // The position counts from 1 and the set is padded first: "YN" becomes "YNNNNN", and marking the
  // fourth gives "YNNYNN".
  EXPECT_EQ(withFlagDone("YN", 4), "YNNYNN");
}

TEST_F(CustomizeTest, ThreeLetterFlagsShowDialogsTwoFourFiveAndSix) {
  // "YNY" is padded to "YNYNNN", and the letters "N" at positions 2, 4, 5 and 6 are the dialogs
  // expected below.
  settingsWith("YNY", cfg);
  prompter.answer("&Ok");
  ASSERT_EQ(commands.customize(), ConfigurationCommands::Outcome::Ready);
  EXPECT_EQ(dialogs.shown, (std::vector<int>{2, 4, 5, 6}));
  EXPECT_EQ(flags(), "YYYYYY");
  // This is an ASSERT because the next lines index the first question, which would be out of range
  // if none had been asked.
  ASSERT_EQ(prompter.questions().size(), 1u);
  EXPECT_EQ(prompter.questions()[0].title, "Customization Required");
  EXPECT_EQ(prompter.questions()[0].message,
            "If you would like to configure Zephyn for your use please press OK, otherwise press CANCEL to abort the operation.");
  EXPECT_NE(readText(cfg).find("NUMBER=555-0100"), std::string::npos);  // each record saved after its OK
}

TEST_F(CustomizeTest, CompleteFlagsAskNothingAndHandOnTheCommunications) {
  settingsWith("YYYYYY", cfg);
  // The fields of PORT are separated by ";" and not by ":", so the port keeps its colon and the
  // callback receives "COM4:" and "19200".
  writeText(cfg, "[Communications Configuration]\nPORT=COM4:;19200\n");
  std::string handed;
  // The callback has to be set before customize(), which calls it during the run.
  commands.onCommunications = [&](const CommunicationsConfiguration& c) { handed = c.port + "@" + c.baudRate; };
  EXPECT_EQ(commands.customize(), ConfigurationCommands::Outcome::Ready);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(prompter.questions().empty());
  EXPECT_EQ(handed, "COM4:@19200");
}

// A stored configuration that is not one any more (random bytes, a directory, nothing) is told at once,
// in one box, and left as it is; one that is missing, or lacks a key, is for the session button to explain.
TEST_F(CustomizeTest, ADamagedConfigurationIsToldAtStartAndLeftAsItIs) {
  settingsWith("YYYYYY", cfg);
  // The length is passed because the bytes include NUL, where a constructor without a length would
  // stop after three. The 15 covers the fourteen bytes written here and the terminator of the
  // literal.
  const std::string randomBytes("\x8f\x03\xff\x00\x17\xe4=\x9a\n\x01[\xc3\x00\x7f", 15);
  struct Case {
    const char* what;
    std::function<void()> make;
    // A piece of the expected message. The loop looks for it inside the text, so the words around
    // it are checked separately.
    const char* told;  // nothing when no box is wanted
  } cases[] = {
      {"random bytes", [&] { writeText(cfg, randomBytes); }, "is not a configuration file"},
      {"empty", [&] { writeText(cfg, ""); }, "is empty"},
      {"a directory", [&] { std::filesystem::create_directory(cfg); }, "is a directory"},
      {"missing", [] {}, nullptr},
      {"without a port", [&] { writeText(cfg, "[CompuServe User Information]\nUSERID=71234,567\n"); }, nullptr},
  };
  for (const Case& c : cases) {
    // Each case starts with nothing at this path. Otherwise the file of the case before would
    // stand in the way of create_directory, and the "missing" case would find the directory left
    // by the one above it.
    std::filesystem::remove_all(cfg);
    c.make();
    // The directory and the missing file give "" here; that value is not used, since the contents
    // are compared only for a regular file.
    const std::string before = std::filesystem::is_regular_file(cfg) ? readText(cfg) : "";
    // A new prompter and new commands for each case let the number of questions start from zero,
    // so exactly one box can be demanded.
    ScriptedPrompter told;
    ConfigurationCommands start(settings, configuration, told, dialogs);
    // A damaged file does not stop the start: the user is told, and the outcome is still Ready.
    EXPECT_EQ(start.customize(), ConfigurationCommands::Outcome::Ready) << c.what;
    if (!c.told) {
      EXPECT_TRUE(told.questions().empty()) << c.what << ": " << (told.questions().empty() ? "" : told.questions()[0].message);
      continue;
    }
    ASSERT_EQ(told.questions().size(), 1u) << c.what;
    EXPECT_EQ(told.questions()[0].title, "FILE ERROR");
    EXPECT_NE(told.questions()[0].message.find(cfg), std::string::npos) << told.questions()[0].message;
    EXPECT_NE(told.questions()[0].message.find(c.told), std::string::npos) << told.questions()[0].message;
    EXPECT_NE(told.questions()[0].message.find("leaves the file as it is"), std::string::npos);
    EXPECT_EQ(told.questions()[0].buttons, "&Ok");
    if (std::filesystem::is_regular_file(cfg)) {
      EXPECT_EQ(readText(cfg), before) << c.what;
    }
  }
  // All the cases share the fixture's dialogs, so this one check after the loop covers every one
  // of them.
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CustomizeTest, AnEmptyConfigurationGivesTheDefaultFileWrittenBeforeTheQuestion) {
  // The flags are complete, so the empty file name alone is what makes the question appear.
  settingsWith("YYYYYY", "");
  bool hidden = false;
  commands.onCustomizationStarts = [&] { hidden = true; };
  prompter.answer("&Cancel");
  // Cancel at the question ends the program, but the default name and the cleared flags are
  // already stored, so the next start asks again.
  EXPECT_EQ(commands.customize(), ConfigurationCommands::Outcome::EndProgram);
  EXPECT_EQ(settings.file().readString("User Profile", "CONFIGURATION"), dir.file("ZPHNUSER.CFG"));
  EXPECT_EQ(flags(), "NNNNNN");  // cleared with it, so a cancel does not leave a complete set behind
  EXPECT_EQ(configuration.file(), dir.file("ZPHNUSER.CFG"));
  // The callback has run although the question was answered with Cancel, so it does not depend on
  // an OK.
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CustomizeTest, CancellingADialogEndsTheProgramAndKeepsTheCompletedOnes) {
  settingsWith("NNNNNN", cfg);
  prompter.answer("&Ok");
  // Dialogs 1 and 2 are answered OK and marked at once, dialog 3 is cancelled, and 4 to 6 are not
  // reached; the stored flags are then "YYNNNN".
  dialogs.cancelAt = 3;
  EXPECT_EQ(commands.customize(), ConfigurationCommands::Outcome::EndProgram);
  EXPECT_EQ(dialogs.shown, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(flags(), "YYNNNN");
  // The next start resumes with the first dialog still marked "N".
  ScriptedDialogs next;
  ScriptedPrompter again;
  again.answer("&Ok");
  // The restart has its own prompter and dialogs but the same settings, so the stored flags tell
  // it to begin with dialog 3.
  ConfigurationCommands restart(settings, configuration, again, next);
  EXPECT_EQ(restart.customize(), ConfigurationCommands::Outcome::Ready);
  EXPECT_EQ(next.shown, (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(CustomizeTest, ACommandLineConfigurationIsUsedForTheRunOnly) {
  // One flag is left at "N" so that a dialog is shown and something is saved; its value must land
  // in the file passed to customize().
  settingsWith("YYYNYY", cfg);
  std::string other = dir.file("OTHER.CFG");
  prompter.answer("&Ok");
  EXPECT_EQ(commands.customize(other), ConfigurationCommands::Outcome::Ready);
  EXPECT_EQ(configuration.file(), other);
  // The name in the settings still points to cfg, so a start without an argument goes back to the
  // user's own file.
  EXPECT_EQ(settings.file().readString("User Profile", "CONFIGURATION"), cfg);
  EXPECT_NE(readText(other).find("NUMBER=555-0100"), std::string::npos);
}

TEST_F(CustomizeTest, TheStoredNameMayUseTheProgramDirectoryToken) {
  // The token is matched without regard to letter case and is replaced by the program directory
  // before the file is used.
  settingsWith("YYYYYY", "&ZephynPath/ZPHNUSER.CFG");
  commands.customize();
  EXPECT_EQ(configuration.file(), dir.file("ZPHNUSER.CFG"));
}

TEST_F(CustomizeTest, AnOkFromTheSettingsMenuMarksOnlyThatRecord) {
  // showDialog works without customize() and without a question. Its result is the dialog's own
  // answer, and only an OK sets the change mark.
  EXPECT_TRUE(commands.showDialog(ConfigurationRecord::Dialing));
  EXPECT_TRUE(configuration.changed(ConfigurationRecord::Dialing));
  EXPECT_FALSE(configuration.changed(ConfigurationRecord::UserInformation));
  // UserInformation is record 1, so this makes its dialog answer Cancel.
  dialogs.cancelAt = 1;
  EXPECT_FALSE(commands.showDialog(ConfigurationRecord::UserInformation));
  EXPECT_FALSE(configuration.changed(ConfigurationRecord::UserInformation));
}

TEST_F(CustomizeTest, TheSaveQuestionNamesTheFileInCapitalsAndYesSaves) {
  configuration.setFile(cfg);
  commands.askToSaveChanges();
  EXPECT_TRUE(prompter.questions().empty());  // nothing changed, nothing asked
  commands.showDialog(ConfigurationRecord::Dialing);
  prompter.answer("&No");
  // "No" writes nothing and keeps the change mark, which is why the same question comes up again
  // at the next call and can then be answered with "Yes".
  commands.askToSaveChanges();
  ASSERT_EQ(prompter.questions().size(), 1u);
  EXPECT_EQ(prompter.questions()[0].title, "Save Configuration Changes?");
  // Only the message shows the name in capitals; the file is written under its original name,
  // which matters where file names are case-sensitive.
  EXPECT_EQ(prompter.questions()[0].message, "Do you want to SAVE your configuration changes to " +
                                                 text::upperCase(cfg) + "?");
  EXPECT_FALSE(std::filesystem::exists(cfg));
  prompter.answer("&Yes");
  commands.askToSaveChanges();
  EXPECT_NE(readText(cfg).find("NUMBER=555-0100"), std::string::npos);
  EXPECT_FALSE(configuration.anyChanged());
}

TEST_F(CustomizeTest, OpeningAnotherFileAsksAboutChangesFirstAndMakesItCurrent) {
  configuration.setFile(cfg);
  commands.showDialog(ConfigurationRecord::Dialing);
  std::string other = dir.file("OTHER.CFG");
  writeText(other, "[Dialing Configuration]\nNUMBER=555-0199\n");
  // Both replies are prepared before the call: the file to open, and the "Yes" to the question
  // about the unsaved number.
  prompter.chooseNext(FileAnswer{other});
  prompter.answer("&Yes");
  EXPECT_TRUE(commands.openConfiguration());
  EXPECT_EQ(prompter.fileRequests()[0].title, "Open Configuration");
  EXPECT_EQ(prompter.fileRequests()[0].specification, dir.file("*.CFG"));
  EXPECT_NE(readText(cfg).find("NUMBER=555-0100"), std::string::npos);  // saved before leaving it
  EXPECT_EQ(configuration.dialing.number, "555-0199");
  EXPECT_EQ(configuration.file(), other);
  // Unlike a file given on the command line, an opened file is stored in the settings and is used
  // again at the next start.
  EXPECT_EQ(settings.file().readString("User Profile", "CONFIGURATION"), other);
  EXPECT_FALSE(commands.openConfiguration());  // cancelled file choice changes nothing
  EXPECT_EQ(configuration.file(), other);
}

TEST_F(CustomizeTest, SaveAsWritesAllSixRecordsToAFreshFile) {
  configuration.setFile(cfg);
  std::string other = dir.file("COPY.CFG");
  // The target already exists with a section of its own. Its disappearance shows that save-as
  // starts from an empty file and does not merge into the old one.
  writeText(other, "[Stale]\nold=1\n");
  prompter.chooseNext(FileAnswer{other});
  EXPECT_TRUE(commands.saveConfigurationAs());
  std::string text = readText(other);
  // No record was marked as changed, yet the sections are there: save-as writes the records
  // whatever their marks say.
  EXPECT_EQ(text.find("Stale"), std::string::npos);
  EXPECT_NE(text.find("[Communications Configuration]"), std::string::npos);
  EXPECT_NE(text.find("[Processing Options]"), std::string::npos);
  EXPECT_EQ(configuration.file(), other);
  EXPECT_EQ(settings.file().readString("User Profile", "CONFIGURATION"), other);
}

TEST_F(CustomizeTest, AFailedSaveIsReportedAndKeepsTheChangeMarks) {
  // The parent directories do not exist and saving does not create them, so the write has to fail.
  configuration.setFile(dir.file("no/such/dir/X.CFG"));
  commands.showDialog(ConfigurationRecord::Dialing);
  EXPECT_FALSE(commands.saveConfiguration());
  ASSERT_EQ(prompter.questions().size(), 1u);
  EXPECT_EQ(prompter.questions()[0].title, "FILE ERROR");
  // The mark must survive a failed save. Without it the user's change would no longer be asked
  // about or written by a later save.
  EXPECT_TRUE(configuration.changed(ConfigurationRecord::Dialing));
}

}  // namespace
}  // namespace zephyn::shell
