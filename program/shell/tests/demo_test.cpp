// demo_test.cpp: the shipped demo program directory is a complete installation that dials the simulated service.
#include "zephyn/shell/configuration_commands.h"
#include "zephyn/shell/forum_actions.h"
#include "zephyn/shell/forum_table.h"
#include "zephyn/shell/modems.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/program_directory.h"
#include "zephyn/shell/program_options.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/scripted_prompter.h"
#include "zephyn/shell/views.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace zephyn::shell {
namespace {

using testing::readText;
using testing::TempDir;

// Takes the place of the real dialogs: it counts each request, leaves the Configuration alone and
// returns false, so shown == 0 later proves that no dialog was needed.
struct NoDialogs : ConfigurationDialogs {
  int shown = 0;
  bool show(ConfigurationRecord, Configuration&) override { return ++shown, false; }
};

// Each test gets two scratch folders: home becomes the program directory, and user stands in for
// the account's own configuration folder.
struct DemoTest : ::testing::Test {
  TempDir home, user;
  void SetUp() override {
    // The final 1 replaces an inherited value; without it a developer's own XDG_CONFIG_HOME would
    // stay in force and the test could touch real files.
    setenv("XDG_CONFIG_HOME", user.path().c_str(), 1);
    // ZEPHYN_SOURCE_DIR has to expand to a string literal, since the compiler joins it to "/demo".
    setenv("ZEPHYN_DEFAULTS", ZEPHYN_SOURCE_DIR "/demo", 1);
    std::error_code error;
    programDirectory(home.path(), &error);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
    // half-built directory.
    ASSERT_FALSE(error) << error.message();
  }
  void TearDown() override {
    // The environment belongs to the whole process, so the variables are removed before later
    // tests can see these scratch paths.
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("ZEPHYN_DEFAULTS");
  }
};

TEST_F(DemoTest, TheConfigurationIsCompleteAndNamesTheSimulatedLineAndModem) {
  ProgramSettings settings(home.path());
  // Both Configuration objects below get this same key; the second has to open what the first one
  // sealed.
  std::optional<PasswordKey> key = PasswordKey::loadOrCreate(PasswordKey::defaultPath());
  ASSERT_TRUE(key);
  Configuration configuration(settings, key);
  ScriptedPrompter prompter;
  NoDialogs dialogs;
  ConfigurationCommands commands(settings, configuration, prompter, dialogs);
  // The checks below read what customize() loads, so any outcome but Ready ends the test here.
  ASSERT_EQ(commands.customize(), ConfigurationCommands::Outcome::Ready);
  EXPECT_TRUE(prompter.questions().empty());
  EXPECT_EQ(dialogs.shown, 0);

  EXPECT_EQ(configuration.file(), home.file("ZPHNUSER.CFG"));
  EXPECT_EQ(configuration.communications.port, home.file("ttySIM"));
  EXPECT_EQ(configuration.dialing.number, "555-0100");
  EXPECT_EQ(configuration.user.userId, "71234,567");
  EXPECT_EQ(configuration.user.name, "Pat Example");
  EXPECT_EQ(configuration.user.password, "demo-secret");
  std::optional<ModemCommands> simulated = predefinedModem(settings, configuration.modem.typeOfModem);
  // The optional is dereferenced just below, so an unknown modem type must stop the test and print
  // its name.
  ASSERT_TRUE(simulated) << configuration.modem.typeOfModem;
  EXPECT_EQ(configuration.modem.commands.init, simulated->init);
  EXPECT_EQ(configuration.modem.commands.reset, "ATZ");
  EXPECT_EQ(configuration.modem.commands.dialPrefix, "ATDT");
  EXPECT_EQ(configuration.modem.commands.hangupPrefix, "ATH0");
  EXPECT_EQ(configuration.modem.commands.noCarrier, simulated->noCarrier);

  // The clear-text password was sealed into the file under this user's key.
  std::string text = readText(home.file("ZPHNUSER.CFG"));
  EXPECT_EQ(text.find("demo-secret"), std::string::npos);
  EXPECT_EQ(text.find("PLAINPASSWORD="), std::string::npos);
  struct stat st;
  ASSERT_EQ(stat(home.file("ZPHNUSER.CFG").c_str(), &st), 0);
  // The mask drops the file-type bits: a regular file's 0100600 & 0777 leaves 0600, read and write
  // for the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Loading into a fresh object shows that the password comes back from the file and not from
  // memory.
  Configuration again(settings, key);
  again.loadAll(configuration.file());
  EXPECT_EQ(again.user.password, "demo-secret");
}

TEST_F(DemoTest, TheSettingsHoldRealOptionListsAndModems) {
  ProgramSettings settings(home.path());
  // A missing item is reported as -1, so the comparison is with that value and not with zero.
  EXPECT_NE(findOptionItem(settings.optionList("Baud Options"), "115200"), -1);
  EXPECT_NE(findOptionItem(settings.optionList("Port Options"), "COM1:"), -1);
  EXPECT_NE(findOptionItem(settings.optionList("Parity Options"), "None"), -1);
  // EXPECT lets the loop go on after an empty list, and the streamed name tells which one failed.
  for (const char* list : {"Port Options", "Baud Options", "Parity Options", "DataBit Options", "StopBit Options",
                           "Carrier Detect Options", "NetWork Options", "ReadMail Options", "SendMail Options",
                           "MailOutBox Options", "MessageOutBox Options", "LogActivity Options",
                           "Message Reset Options", "Gateways"})
    EXPECT_FALSE(settings.optionList(list).empty()) << list;
  std::vector<std::string> modems = predefinedModemNames(settings);
  EXPECT_GE(modems.size(), 4u);
  EXPECT_EQ(modems.back(), "[user defined]");
  EXPECT_EQ(baudRateFactor(settings, 2400), 10);
  EXPECT_EQ(baudRateFactor(settings, 115200), 10);
  ProgramOptions o = readProgramOptions(settings);
  EXPECT_EQ(o.msgMaxLine, 78);
  EXPECT_EQ(o.msgSplitChars, settings::kDefaultSplitChars);
}

TEST_F(DemoTest, TheForumsAreThoseOfTheSimulatedService) {
  ProgramSettings settings(home.path());
  ForumStore store(settings);
  EXPECT_EQ(store.forumNames(), (std::vector<std::string>{"WRITERS", "GARDEN", "PCTECH", "ASTRO"}));
  ForumFilesOnDisk probe(home.path(), ForumDirectories{}, false);
  ForumTable table;
  table.load(store, probe, readProgramLimits(settings).maxForums, ForumOrder::ByTitle);
  // Position 0 is read next, so a wrong size must end the test first.
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table.forums()[0].name, "ASTRO");  // "Astronomy Forum" first by title
  for (const ForumDefinition& f : table.forums()) {
    EXPECT_EQ(f.gateway, "CIS") << f.name;
    EXPECT_FALSE(f.title.empty()) << f.name;
    EXPECT_FALSE(f.description.empty()) << f.name;
  }
  // find() gives a position in the sorted table, and the & looks at the join bit alone, whatever
  // other flags are set.
  EXPECT_TRUE(table.forums()[table.find("ASTRO")].actions & kActionJoin);
  ViewStore views(settings);
  std::vector<std::string> list = views.viewList(32);
  // The stored form of the view name is matched against the list, so the list has to be built
  // first.
  EXPECT_EQ(viewFromStored(settings.get(settings::kCurrentView), list), views::kAll);
  EXPECT_EQ(viewMembers("Hobbies", table, views).size(), 3u);
}

}  // namespace
}  // namespace zephyn::shell
