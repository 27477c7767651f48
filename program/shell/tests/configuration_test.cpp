// configuration_test.cpp: the six records' loaders and savers, PORT defaults, the sealed password.
#include "zephyn/shell/configuration.h"
#include "zephyn/shell/modems.h"
#include "zephyn/shell/program_settings.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace zephyn::shell {
namespace {

using testing::readText;
using testing::TempDir;
using testing::writeText;

// Checks that the configuration records survive the way to disk and back, with their defaults,
// change marks and sealed password, and then covers the password key file and the modem lists.
// Most tests on the fixture fill or load one Configuration, save it, and compare the raw file text
// or a second Configuration loaded from the same file. The key decides what that second object can
// read: the same key opens the stored password, while another key or none leaves it sealed. The
// fixture makes a new directory and a random key for each test, so nothing carries over from one
// test to the next.
struct ConfigurationTest : ::testing::Test {
  TempDir dir;
  ProgramSettings settings{dir.path()};
  std::string cfg = dir.file("ZPHNUSER.CFG");
  PasswordKey key = PasswordKey::random();
  Configuration configuration{settings, key};
  void copyFixture(const char* name, const std::string& to) {
    std::filesystem::copy_file(std::string(ZEPHYN_TEST_DATA) + "/" + name, to);
  }
};

TEST(PortValue, MissingFieldsKeepTheirDefaultsOneByOne) {
  // An empty or absent field takes its own default and does not shift the others: "COM3:;;Even;;2"
  // keeps Even and 2, and gets 2400 and 8 for the gaps. Fields are trimmed, a seventh is dropped,
  // and the last one needs no ";" after it. Since ":" does not separate fields,
  // "tcp:localhost:2323" stays one port name.
  struct Case { const char* value; const char* expected; } cases[] = {
      {"", "COM1:;2400;None;8;1;Ignore"},
      {"COM2:;9600", "COM2:;9600;None;8;1;Ignore"},
      {"COM3:;;Even;;2", "COM3:;2400;Even;8;2;Ignore"},
      {" /dev/ttyUSB0 ; 115200 ;None;7;1;Detect;extra", "/dev/ttyUSB0;115200;None;7;1;Detect"},
      {";;;;;", "COM1:;2400;None;8;1;Ignore"},
      {"tcp:localhost:2323", "tcp:localhost:2323;2400;None;8;1;Ignore"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatPortValue(parsePortValue(c.value)), c.expected) << c.value;
  EXPECT_EQ(parsePortValue("COM1:;19200").baud(), 19200);
}

TEST_F(ConfigurationTest, AMissingFileGivesEveryDefault) {
  // A missing file is no error for loadAll; it gives the defaults, and the last check shows that
  // loading does not create the file.
  configuration.loadAll(dir.file("none.cfg"));
  EXPECT_EQ(formatPortValue(configuration.communications), "COM1:;2400;None;8;1;Ignore");
  EXPECT_EQ(configuration.processing.readMail, "Always");
  EXPECT_EQ(configuration.processing.sendMail, "Always");
  EXPECT_EQ(configuration.processing.keepMailOutBox, "Append");
  EXPECT_EQ(configuration.processing.keepMsgOutBox, "Append");
  EXPECT_EQ(configuration.processing.logActivity, "Never");
  EXPECT_EQ(configuration.user.name, "");
  // MAXWAIT has no value here, and the numeric accessor turns that into 0.
  EXPECT_EQ(configuration.dialing.maxWaitSeconds(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.cfg")));
}

TEST_F(ConfigurationTest, LoadsRecordsWithTheProgramDirectoryInStoredPaths) {
  copyFixture("user.cfg", cfg);
  configuration.loadAll(cfg);
  EXPECT_EQ(configuration.user.name, "Pat Example");
  EXPECT_EQ(configuration.user.userId, "71234,567");
  // The program directory replaces the token, but the separator after it stays as the file has it,
  // "\" in this path and "/" in the next.
  EXPECT_EQ(configuration.directories.controlFiles, dir.path() + "\\CONTROL");
  EXPECT_EQ(configuration.directories.messageFiles, dir.path() + "/MSGS");
  EXPECT_EQ(configuration.directories.scriptFiles, "");
  EXPECT_EQ(formatPortValue(configuration.communications), "COM2:;9600;None;8;1;Ignore");
  EXPECT_EQ(configuration.modem.typeOfModem, "Hayes Compatible");
  EXPECT_EQ(configuration.modem.commands.init, "AT&F");
}

TEST_F(ConfigurationTest, AnEmptiedValueRemovesItsKeySoItReadsAsTheDefaultAgain) {
  copyFixture("user.cfg", cfg);
  configuration.loadAll(cfg);
  // Blanks alone count as empty, so saving removes the key, and the next load falls back to the
  // default "Never".
  configuration.processing.logActivity = "  ";
  configuration.processing.readMail = "Only";
  configuration.modem.commands.init = "";
  configuration.communications.port = "/dev/ttyS1";
  // The save functions return a value that tests true on failure, so ASSERT_FALSE here means that
  // the file was written.
  ASSERT_FALSE(configuration.saveAll(cfg));
  std::string text = readText(cfg);
  EXPECT_EQ(text.find("LogActivity"), std::string::npos);
  EXPECT_EQ(text.find("INIT="), std::string::npos);
  EXPECT_NE(text.find("kept=yes"), std::string::npos);  // other sections stay
  // No key is needed here, because only fields outside the password are compared.
  Configuration again(settings, std::nullopt);
  again.loadAll(cfg);
  EXPECT_EQ(again.processing.logActivity, "Never");
  EXPECT_EQ(again.processing.readMail, "Only");
  EXPECT_EQ(again.communications.port, "/dev/ttyS1");
}

TEST_F(ConfigurationTest, EveryFieldIsSavedUnderItsKeyAndLoadsBack) {
  // These lists fill the records by the order of their fields. The table below ties each value to
  // its key in the file, so two fields that changed places would show up as a mismatch.
  configuration.user = {"Pat Example", "71234,567", "pw"};
  configuration.directories = {"/c", "/s", "/m", "/d"};
  // The logon script is written with its token and comes back with it unchanged, unlike the
  // directories and the port, where loading puts in the real path.
  configuration.dialing = {"555-0100", "30", "2", "5", "CIS", "&ZEPHYNPATH\\CIS.SCR"};
  configuration.communications = parsePortValue("COM2:;9600;Even;7;2;Detect");
  configuration.modem = {"Hayes", {"ATDT", "W", "ATH", "0", "ATZ1", "ATZ", "+++", "OK", "CONNECT", "BUSY", "NO CARRIER"}};
  configuration.processing = {"Only", "Never", "Overwrite", "Append", "Always"};
  ASSERT_FALSE(configuration.saveAll(cfg));
  struct Case { const char* section; const char* key; const char* value; } cases[] = {
      {"CompuServe User Information", "NAME", "Pat Example"}, {"CompuServe User Information", "USERID", "71234,567"},
      {"Default Directories", "CONTROLFILES", "/c"},           {"Default Directories", "SCRIPTFILES", "/s"},
      {"Default Directories", "MESSAGEFILES", "/m"},           {"Default Directories", "DOWNLOADFILES", "/d"},
      {"Dialing Configuration", "NUMBER", "555-0100"},         {"Dialing Configuration", "MAXWAIT", "30"},
      {"Dialing Configuration", "NOREDIALS", "2"},             {"Dialing Configuration", "REDIALWAIT", "5"},
      {"Dialing Configuration", "NETWORK", "CIS"},             {"Dialing Configuration", "LOGONSCRIPT", "&ZEPHYNPATH\\CIS.SCR"},
      {"Communications Configuration", "PORT", "COM2:;9600;Even;7;2;Detect"},
      {"Modem Configuration", "TYPEOFMODEM", "Hayes"},         {"Modem Configuration", "DIALPREFIX", "ATDT"},
      {"Modem Configuration", "DIALSUFFIX", "W"},              {"Modem Configuration", "HANGUPPREFIX", "ATH"},
      {"Modem Configuration", "HANGUPSUFFIX", "0"},            {"Modem Configuration", "INIT", "ATZ1"},
      {"Modem Configuration", "RESET", "ATZ"},                 {"Modem Configuration", "ESCAPE", "+++"},
      {"Modem Configuration", "OK", "OK"},                     {"Modem Configuration", "CONNECT", "CONNECT"},
      {"Modem Configuration", "BUSY", "BUSY"},                 {"Modem Configuration", "NOCARRIER", "NO CARRIER"},
      {"Processing Options", "ReadMailOption", "Only"},        {"Processing Options", "SendMailOption", "Never"},
      {"Processing Options", "KeepMailOutBox", "Overwrite"},   {"Processing Options", "KeepMsgOutBox", "Append"},
      {"Processing Options", "LogActivity", "Always"}};
  // Reads the keys directly and not through a second Configuration, since a wrong key name used by
  // both loader and saver would otherwise go unnoticed.
  for (const Case& c : cases) EXPECT_EQ(settings.read(cfg, c.section, c.key), c.value) << c.section << "/" << c.key;
  Configuration back(settings, key);
  back.loadAll(cfg);
  EXPECT_EQ(back.dialing.logonScript, configuration.dialing.logonScript);
  EXPECT_EQ(back.modem.commands.hangupSuffix, "0");  // "0" is a value here, not a removal
  EXPECT_EQ(back.processing.keepMailOutBox, "Overwrite");
  EXPECT_EQ(back.user.password, "pw");
}

TEST_F(ConfigurationTest, ThePortMayNameTheSimulatedLineInTheProgramDirectory) {
  // The token is replaced in the port field as well, so a port can be a file in the program
  // directory wherever that lies.
  writeText(cfg, "[Communications Configuration]\nPORT=&ZephynPath/ttySIM;19200\n");
  configuration.loadAll(cfg);
  EXPECT_EQ(configuration.communications.port, dir.path() + "/ttySIM");
}

TEST_F(ConfigurationTest, ThePasswordIsStoredSealedAndOnlyItsKeyOpensIt) {
  configuration.user.password = "demo-secret";
  // Saves only the user record, which is the one that holds the password.
  ASSERT_FALSE(configuration.save(ConfigurationRecord::UserInformation, cfg));
  std::string text = readText(cfg);
  EXPECT_EQ(text.find("demo-secret"), std::string::npos);
  EXPECT_NE(text.find("PASSWORD=ZS1:"), std::string::npos);
  struct stat st;
  ASSERT_EQ(stat(cfg.c_str(), &st), 0);
  // The mask keeps just the permission bits. 0600 lets the owner read and write, and gives group
  // and others nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  Configuration same(settings, key);
  same.loadAll(cfg);
  EXPECT_EQ(same.user.password, "demo-secret");
  EXPECT_FALSE(same.passwordUnreadable());

  // With a different key the password reads as empty. passwordUnreadable() is what tells this
  // apart from a file that has no password at all.
  Configuration other(settings, PasswordKey::random());
  other.loadAll(cfg);
  EXPECT_EQ(other.user.password, "");
  EXPECT_TRUE(other.passwordUnreadable());
}

TEST_F(ConfigurationTest, AClearTextImportKeyIsSealedAndRemovedOnFirstLoad) {
  writeText(cfg, "[CompuServe User Information]\nUSERID=71234,567\nPLAINPASSWORD=demo-secret\n");
  // There is no save call in this test: loadAll itself seals the clear text, writes it back and
  // removes the PLAINPASSWORD key.
  configuration.loadAll(cfg);
  EXPECT_EQ(configuration.user.password, "demo-secret");
  EXPECT_FALSE(configuration.importError());
  std::string text = readText(cfg);
  EXPECT_EQ(text.find("demo-secret"), std::string::npos);
  EXPECT_EQ(text.find("PLAINPASSWORD"), std::string::npos);
  EXPECT_NE(text.find("USERID=71234,567"), std::string::npos);
  // A second load with the same key proves that the sealed form reached the file, and that the
  // password was not merely held in memory.
  Configuration again(settings, key);
  again.loadAll(cfg);
  EXPECT_EQ(again.user.password, "demo-secret");
}

TEST_F(ConfigurationTest, WithoutAKeyTheStoredPasswordIsLeftAlone) {
  writeText(cfg, "[CompuServe User Information]\nPASSWORD=ZS1:abcd\nPLAINPASSWORD=x\n");
  // Without a key nothing can be sealed, so the import key has to stay too; removing it would lose
  // the password it holds.
  Configuration keyless(settings, std::nullopt);
  keyless.loadAll(cfg);
  keyless.user.name = "Pat";
  // The save does write the changed name, but it must pass over both password lines.
  ASSERT_FALSE(keyless.saveAll(cfg));
  std::string text = readText(cfg);
  EXPECT_NE(text.find("PASSWORD=ZS1:abcd"), std::string::npos);
  EXPECT_NE(text.find("PLAINPASSWORD=x"), std::string::npos);
}

TEST_F(ConfigurationTest, AClearTextPasswordAddedBesideASealedOneIsTheNewPasswordAndLeavesTheFile) {
  configuration.user.password = "old-secret";
  ASSERT_FALSE(configuration.save(ConfigurationRecord::UserInformation, cfg));
  // This stands for a user who edits the file by hand. The sealed value is still there, and the
  // clear one has to win over it.
  ProgramSettings(dir.path()).write(cfg, "CompuServe User Information", "PLAINPASSWORD", "new-secret");
  Configuration edited(settings, key);
  edited.loadAll(cfg);
  EXPECT_EQ(edited.user.password, "new-secret");
  std::string text = readText(cfg);
  EXPECT_EQ(text.find("new-secret"), std::string::npos);
  EXPECT_EQ(text.find("PLAINPASSWORD"), std::string::npos);
  Configuration again(settings, key);
  // The import key is gone by now, so "new-secret" can only come from the sealed value that
  // replaced the old one.
  again.loadAll(cfg);
  EXPECT_EQ(again.user.password, "new-secret");
}

// The key file was lost and a new one made, or it is damaged and none could be read: the
// password sealed under the old key stays in the file, whatever is saved, until a new one is entered.
TEST_F(ConfigurationTest, APasswordNoKeyHereOpensIsKeptUntilANewOneIsEntered) {
  configuration.user.password = "demo-secret";
  ASSERT_FALSE(configuration.saveAll(cfg));
  const std::string sealed = ProgramSettings(dir.path()).read(cfg, "CompuServe User Information", "PASSWORD");
  ASSERT_FALSE(sealed.empty());
  // Returns the sealed text as stored, so the checks below can demand that it is unchanged to the
  // last character.
  auto storedIn = [&](const std::string& file) {
    return ProgramSettings(dir.path()).read(file, "CompuServe User Information", "PASSWORD");
  };
  struct Case { const char* name; std::optional<PasswordKey> key; } cases[] = {
      {"another key", PasswordKey::random()}, {"no key", std::nullopt}};
  // Both cases work on the same cfg. The second one finds the original sealed value only because
  // the save in the first left it alone.
  for (const Case& c : cases) {
    Configuration stranger(settings, c.key);
    stranger.loadAll(cfg);
    EXPECT_TRUE(stranger.passwordUnreadable()) << c.name;
    // Changing another field of the same record makes the save rewrite the section in which the
    // password lies.
    stranger.user.name = "Pat";
    ASSERT_FALSE(stranger.save(ConfigurationRecord::UserInformation, cfg));
    EXPECT_EQ(storedIn(cfg), sealed) << c.name;
    std::string copy = dir.file("COPY.CFG");
    // The fresh file has no password of its own, so the sealed text must be carried over from the
    // file that was loaded.
    ASSERT_FALSE(stranger.saveAll(copy, true));  // save as, a fresh file
    EXPECT_EQ(storedIn(copy), sealed) << c.name;
  }
  Configuration same(settings, key);
  same.loadAll(dir.file("COPY.CFG"));
  EXPECT_EQ(same.user.password, "demo-secret");  // the old key, back again, opens it

  PasswordKey fresh = PasswordKey::random();
  Configuration renewed(settings, fresh);
  renewed.loadAll(cfg);
  // A newly entered password replaces the sealed one that could not be opened, and from then on
  // the fresh key opens the file.
  renewed.user.password = "entered-again";
  ASSERT_FALSE(renewed.save(ConfigurationRecord::UserInformation, cfg));
  Configuration reopened(settings, fresh);
  reopened.loadAll(cfg);
  EXPECT_EQ(reopened.user.password, "entered-again");
  EXPECT_FALSE(reopened.passwordUnreadable());
}

TEST_F(ConfigurationTest, ChangeMarksAreClearedByLoadsAndSavesOfTheirRecord) {
  // The mark is set by hand because the test writes the field directly; in the program's menu path
  // showDialog sets it after an OK.
  configuration.markChanged(ConfigurationRecord::Dialing);
  EXPECT_TRUE(configuration.anyChanged());
  EXPECT_FALSE(configuration.changed(ConfigurationRecord::Modem));
  configuration.dialing.number = "555-0100";
  ASSERT_FALSE(configuration.saveChanged(cfg));
  EXPECT_NE(readText(cfg).find("NUMBER=555-0100"), std::string::npos);
  EXPECT_EQ(readText(cfg).find("Processing Options"), std::string::npos);  // unmarked records are not written
  // No mark is left after the load, since the values in memory are then those of the file.
  configuration.loadAll(cfg);
  EXPECT_FALSE(configuration.anyChanged());
}

TEST(PasswordKey, TheKeyFileIsCreatedOwnerOnlyOnceAndNeverReplaced) {
  TempDir dir;
  std::string path = dir.file("password.key");
  std::error_code error;
  std::optional<PasswordKey> first = PasswordKey::loadOrCreate(path, &error);
  ASSERT_TRUE(first) << error.message();
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The key file gets the same owner-only mode as the configuration file that holds the sealed
  // password.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  std::optional<PasswordKey> second = PasswordKey::loadOrCreate(path);
  ASSERT_TRUE(second);
  // The second call read the existing file: a newly made key could not open what the first one
  // sealed.
  EXPECT_EQ(second->open(first->seal("pw")), "pw");

  // A file of the wrong length is refused and left as it is. Replacing it with a new key would
  // make the stored passwords impossible to open for good.
  writeText(path, "short");
  EXPECT_FALSE(PasswordKey::loadOrCreate(path, &error));
  EXPECT_TRUE(error);
  EXPECT_EQ(readText(path), "short");
  std::string told = passwordKeyErrorText(path, error);
  EXPECT_NE(told.find(path + " is damaged"), std::string::npos) << told;
  EXPECT_NE(told.find("32 bytes"), std::string::npos) << told;

  // The file has to go first, because a directory cannot be created where a regular file exists.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);  // cannot be read as a file
  EXPECT_FALSE(PasswordKey::loadOrCreate(path, &error));
  EXPECT_NE(passwordKeyErrorText(path, error).find(path + " cannot be used ("), std::string::npos);
  EXPECT_EQ(passwordUnreadableText("/h/ZPHNUSER.CFG"),
            "The password stored in /h/ZPHNUSER.CFG cannot be opened with your password key.\n"
            "Please enter your password again (Settings, CompuServe User ID...).");
}

TEST(PasswordKey, DamagedOrForeignValuesDoNotOpen) {
  PasswordKey key = PasswordKey::random();
  std::string sealed = key.seal("secret");
  EXPECT_NE(key.seal("secret"), sealed);  // a fresh nonce each time
  std::string altered = sealed;
  // Picks "B" where the character is already "A", so the text differs from the original whatever
  // the random nonce produced.
  altered[altered.size() - 3] = altered[altered.size() - 3] == 'A' ? 'B' : 'A';
  // An empty stored value opens as an empty password, because having none is not an error. Text
  // without the "ZS1:" prefix, or with too little or malformed data after it, gives nullopt
  // instead of a wrong password.
  struct Case { std::string stored; std::optional<std::string> expected; } cases[] = {
      {sealed, "secret"}, {"", ""}, {altered, std::nullopt}, {"secret", std::nullopt},
      {"ZS1:", std::nullopt}, {"ZS1:!!!!", std::nullopt}, {"ZS1:AAAA", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(key.open(c.stored), c.expected) << c.stored;
}

struct ModemTest : ::testing::Test {
  TempDir dir;
  ProgramSettings settings{dir.path()};
  // Puts the test data in place as the program's settings file, since the modem functions read
  // their lists from there. It runs after the members are built, so the path is known.
  void SetUp() override {
    std::filesystem::copy_file(std::string(ZEPHYN_TEST_DATA) + "/modems.ini", settings.settingsPath());
  }
};

TEST_F(ModemTest, PredefinedModemsAreTheModemTypeSectionsThenUserDefined) {
  // The last entry is added to the names found in the file. It can be chosen but has no commands
  // behind it, which is why looking it up below finds nothing.
  EXPECT_EQ(predefinedModemNames(settings),
            (std::vector<std::string>{"Hayes Compatible", "Zephyn Simulated Modem", "less", "[user defined]"}));
  // The name is given in small letters to show that the lookup ignores case.
  std::optional<ModemCommands> hayes = predefinedModem(settings, "hayes compatible");
  ASSERT_TRUE(hayes);
  EXPECT_EQ(hayes->dialPrefix, "ATDT");
  EXPECT_EQ(hayes->noCarrier, "NO CARRIER");
  EXPECT_EQ(hayes->escape, "");
  EXPECT_FALSE(predefinedModem(settings, "[user defined]"));
  EXPECT_FALSE(predefinedModem(settings, "No Such Modem"));
  EXPECT_TRUE(isUserDefinedModem("User Defined"));
  EXPECT_TRUE(isUserDefinedModem("[user defined]"));
  EXPECT_FALSE(isUserDefinedModem("Hayes"));
}

TEST_F(ModemTest, ANetworkTypeChoosesItsLogonScriptWhenItExists) {
  // The text before " - " names the script, here CIS.SCR. The result stays empty until that file
  // exists, and then it holds the token instead of the real directory.
  EXPECT_EQ(logonScriptForNetwork(settings, "CIS - CompuServe network"), "");
  writeText(dir.file("CIS.SCR"), "; logon\n");
  EXPECT_EQ(logonScriptForNetwork(settings, "CIS - CompuServe network"), "&ZEPHYNPATH\\CIS.SCR");
  // A network name that looks like a path gives no script, so the name cannot lead out of the
  // program directory.
  EXPECT_EQ(logonScriptForNetwork(settings, "../x"), "");
}

TEST_F(ModemTest, BaudRateFactorsAreReadPerRate) {
  EXPECT_EQ(baudRateFactor(settings, 2400), 10);
  // A stored zero is treated like a missing entry, so a caller that gets a value does not get 0.
  EXPECT_EQ(baudRateFactor(settings, 9600), std::nullopt);  // zero
  EXPECT_EQ(baudRateFactor(settings, 300), std::nullopt);   // missing
}

}  // namespace
}  // namespace zephyn::shell
