// forum_definition_test.cpp: FORUMS.INI's reading and writing rules, description files, section lists.
#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/configuration_records.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/section_lists.h"

#include "zephyn/controls/list_box.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zephyn::shell {
namespace {

using testing::readText;
using testing::TempDir;
using testing::writeText;

// Blanks, tabs and commas all separate items, empty items vanish, and a repeated number keeps only
// its first place, so " 3 1,,3, 5 " gives 3,1,5 in the order typed, not sorted. One "all" among
// the items swallows the numbers around it, and an input without a single item becomes "[None]".
TEST(NormalizeList, FollowsTheSectionListRules) {
  struct Case { const char* in; const char* out; } cases[] = {
      {" 3 1,,3, 5 ", "3,1,5"}, {"", "[None]"}, {"none", "[None]"}, {"NoNe", "[None]"}, {"all", "ALL"},
      {"1,ALL,3", "ALL"}, {",,2,,", "2"}, {"1\t2  3", "1,2,3"}, {"7,7,7", "7"}, {" , ", "[None]"}};
  for (const Case& c : cases) EXPECT_EQ(normalizeList(c.in), c.out) << '"' << c.in << '"';
}

// The input here is a value as the file holds it: an empty one, the bare word and the bracketed
// form all lead to the one spelling "[None]". isNoSections ignores case, so "[none]" counts as
// well.
TEST(SectionListFromStored, MissingEmptyAndNoneReadAsNone) {
  struct Case { const char* in; const char* out; } cases[] = {
      {"", "[None]"}, {"NONE", "[None]"}, {"none", "[None]"}, {"[None]", "[None]"}, {"all", "ALL"}, {"1,2", "1,2"}};
  for (const Case& c : cases) EXPECT_EQ(sectionListFromStored(c.in), c.out) << c.in;
  EXPECT_TRUE(isNoSections("[none]"));
  EXPECT_FALSE(isNoSections("ALL"));
}

TEST(SectionNames, EachKindReadsItsOwnBlock) {
  auto mes = readSectionNames(std::string(ZEPHYN_TEST_DATA) + "/sections.sec", "MES");
  // ASSERT stops the test on a wrong size, since the indexing below would otherwise run past the
  // end of the vector.
  ASSERT_EQ(mes.size(), 2u);
  EXPECT_EQ(mes[0].entry, "01 General");
  EXPECT_EQ(mes[1].entry, "12 Help Desk");
  EXPECT_EQ(mes[1].number, 12);
  // The kind is matched in any case, and it picks its own block out of the same file that the
  // "MES" reading used.
  auto lib = readSectionNames(std::string(ZEPHYN_TEST_DATA) + "/sections.sec", "lib");
  ASSERT_EQ(lib.size(), 2u);  // the first line without a digit ends the block and the reading
  EXPECT_EQ(lib[1].entry, "02 Utilities");
  // A file that cannot be opened and a heading with no lines below it both give an empty list, not
  // an error.
  EXPECT_TRUE(readSectionNames("/no/such/file.SEC", "MES").empty());
  EXPECT_TRUE(parseSectionNames("Messages:\n", "MES").empty());
  // A number too large for its field is held at 99999 and its line is kept.
  EXPECT_EQ(parseSectionNames("Mes:\n999999999999 Big\n", "MES")[0].number, 99999);
  // The heading only begins with the kind's three letters. The blank line between the two blocks
  // has no digit and so ends the reading, which keeps "1 Files" out of the count.
  std::vector<SectionName> crOnly = parseSectionNames("Message Sections:\r 1 General\r12 Help Desk\r\rLibraries:\r1 Files\r", "MES");
  ASSERT_EQ(crOnly.size(), 2u);  // a capture with CR-only line ends
  EXPECT_EQ(crOnly[1].entry, "12 Help Desk");
}

// An empty list returns false yet still adds one row to show. The return value, not the row count,
// tells whether there are real sections.
TEST(SectionNames, AnEmptyListShowsNotAvailable) {
  controls::ListBoxModel list;
  EXPECT_FALSE(fillSectionNames(list, {}));
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.text(0), "[Not Available]");
  controls::ListBoxModel filled;
  EXPECT_TRUE(fillSectionNames(filled, parseSectionNames("Lib:\n3 Demo\n", "LIB")));
  // A row's data is its section number, 3 for "3 Demo", not its position 0.
  EXPECT_EQ(filled.data(0), 3u);
}

// Flags go by position, not by section number: the first and third of 1, 4 and 9 give "1,9". A
// missing flag counts as not picked, so an empty flag list gives "None". normalizeList accepts
// these words in any case.
TEST(SectionNames, PickListAnswersAllNoneOrTheNumbers) {
  auto names = parseSectionNames("Mes:\n1 A\n4 B\n9 C\n", "MES");
  EXPECT_EQ(pickListResult(names, {true, false, true}), "1,9");
  EXPECT_EQ(pickListResult(names, {true, true, true}), "All");
  EXPECT_EQ(pickListResult(names, {}), "None");
}

// Leading blanks are skipped before the cut; otherwise "  IBMPC FORUM " would give an empty name.
TEST(ForumName, IsCutAtItsFirstBlank) {
  EXPECT_EQ(forumNameFromInput("  IBMPC FORUM "), "IBMPC");
  EXPECT_EQ(forumNameFromInput("GARDEN"), "GARDEN");
  EXPECT_EQ(forumNameFromInput(""), "");
}

// Each test works on its own copy of FORUMS.INI, so saving and deleting never change the shared
// test data. dir must stay declared before settings, which is built from its path.
struct ForumStoreTest : ::testing::Test {
  TempDir dir;
  ProgramSettings settings{dir.path()};
  void SetUp() override { std::filesystem::copy_file(std::string(ZEPHYN_TEST_DATA) + "/FORUMS.INI", dir.file("FORUMS.INI")); }
  // Tests that do not call this have no settings file, and forum directories then count as off.
  void directoriesOn() { writeText(settings.settingsPath(), "[Pgm Options]\nForumDirectorys=1\n"); }
  std::string forumsIni() { return readText(dir.file("FORUMS.INI")); }
};

TEST_F(ForumStoreTest, NamesComeInFileOrder) {
  ForumStore store(settings);
  EXPECT_EQ(store.forumNames(), (std::vector<std::string>{"GARDEN", "writers", "PCTECH"}));
  EXPECT_TRUE(store.isDefined("Writers"));
  EXPECT_FALSE(store.isDefined("ASTRO"));
}

// Lookup ignores case, but the loaded name takes the file's spelling: "garden" gives GARDEN and
// "WRITERS" gives writers.
TEST_F(ForumStoreTest, LoadingAppliesTheDefaults) {
  directoriesOn();
  ForumStore store(settings);
  ForumDefinition garden = store.loadForum("garden");
  EXPECT_EQ(garden.name, "GARDEN");
  EXPECT_EQ(garden.gateway, "CIS");
  EXPECT_EQ(garden.readSections, "1,3");
  EXPECT_EQ(garden.scanSections, "[None]");
  EXPECT_EQ(garden.defaultSection, 4);
  EXPECT_EQ(garden.defaultLibrary, 1);  // missing
  // The file holds &ZephynPath\GARDEN; the token is replaced on loading while the backslash stays
  // as stored.
  EXPECT_EQ(garden.directories.control, dir.path() + "\\GARDEN");
  EXPECT_EQ(garden.icon, dir.path() + "\\ICONS\\GARDEN.ICO");
  ForumDefinition writers = store.loadForum("WRITERS");
  EXPECT_EQ(writers.name, "writers");
  EXPECT_EQ(writers.gateway, "OTHER");
  EXPECT_EQ(writers.readSections, "ALL");
  EXPECT_EQ(writers.scanSections, "[None]");
  EXPECT_EQ(store.loadForum("PCTECH").defaultLibrary, 1);  // a stored 0 counts as missing
}

TEST_F(ForumStoreTest, WithoutForumDirectoriesTheDirectoryKeysAreNeitherReadNorTouched) {
  ForumStore store(settings);
  ForumDefinition garden = store.loadForum("GARDEN");
  EXPECT_EQ(garden.directories.control, "");
  garden.directories.control = "/elsewhere";
  // saveForum's result tests true on failure, so ASSERT_FALSE means that the save went through.
  // The changed directory is then dropped and the old line, token included, is still in the file.
  ASSERT_FALSE(store.saveForum(garden));
  EXPECT_NE(forumsIni().find("ControlFiles=&ZephynPath\\GARDEN"), std::string::npos);
}

TEST_F(ForumStoreTest, SavingFollowsTheWritingRules) {
  ForumStore store(settings);
  ForumDefinition f = store.loadForum("WRITERS");
  f.gateway = "cis";          // removed: CIS is the default
  f.readSections = "NONE";    // removed
  f.scanSections = "[None]";  // written as it is
  f.defaultSection = 0;       // removed: reads back as 1
  f.messageReset = "  ";      // removed
  f.title = "  Writers' Workshop Forum  ";
  ASSERT_FALSE(store.saveForum(f));
  std::string text = forumsIni();
  // The slice runs up to the next header and so takes in the blank line before it. It relies on
  // [PCTECH] following [writers] in the fixture.
  size_t begin = text.find("[writers]"), end = text.find("[PCTECH]");
  std::string section = text.substr(begin, end - begin);
  // For numbers it is 0 that removes a key, not being equal to the default: DefaultLibrary=1 is
  // written although a missing key would also read as 1.
  EXPECT_EQ(section, "[writers]\nTitle=Writers' Workshop Forum\nQuickScanSections=[None]\nDefaultLibrary=1\n\n");
  ForumDefinition back = store.loadForum("writers");
  EXPECT_EQ(back.gateway, "CIS");
  EXPECT_EQ(back.defaultSection, 1);
  EXPECT_EQ(back.readSections, "[None]");
  EXPECT_NE(text.find("; forums fixture"), std::string::npos);
}

// The directories survive the round trip only because directoriesOn() ran first; with the option
// off their keys would not be written and "/d" could not come back.
TEST_F(ForumStoreTest, ANewForumIsAddedAtTheEndWithItsDefaults) {
  directoriesOn();
  ForumStore store(settings);
  DefaultDirectories defaults{"/c", "/s", "/m", "/d"};
  ForumDefinition astro = store.newForum(defaults);
  EXPECT_EQ(astro.gateway, "CIS");
  EXPECT_EQ(astro.directories.control, "/c");
  EXPECT_EQ(astro.directories.message, "/m");
  EXPECT_EQ(astro.directories.download, "/d");
  EXPECT_EQ(astro.defaultSection, 1);
  astro.name = "ASTRO";
  ASSERT_FALSE(store.saveForum(astro));
  EXPECT_EQ(store.forumNames().back(), "ASTRO");
  EXPECT_EQ(store.loadForum("ASTRO").directories.download, "/d");
}

// Values equal to their defaults lose their keys, which can leave a section with no lines. Its
// header must still be written, because the section is what makes the forum defined.
TEST_F(ForumStoreTest, AForumWithOnlyDefaultsKeepsItsSection) {
  ForumStore store(settings);
  ForumDefinition bare;
  bare.name = "BARE";
  ASSERT_FALSE(store.saveForum(bare));
  EXPECT_TRUE(store.isDefined("BARE"));
}

// The description lives in its own file named after the forum, not in FORUMS.INI, and its CR LF
// line ends come back unchanged.
TEST_F(ForumStoreTest, TheDescriptionFileIsWrittenAndDeletedWhenEmptied) {
  ForumStore store(settings);
  ForumDefinition f = store.loadForum("GARDEN");
  f.description = "Roses.\r\nTomatoes.\r\n";
  ASSERT_FALSE(store.saveForum(f));
  EXPECT_EQ(readText(dir.file("GARDEN.DES")), "Roses.\r\nTomatoes.\r\n");
  EXPECT_EQ(store.loadForum("GARDEN").description, "Roses.\r\nTomatoes.\r\n");
  f.description = "";
  ASSERT_FALSE(store.saveForum(f));
  EXPECT_FALSE(std::filesystem::exists(dir.file("GARDEN.DES")));
  EXPECT_FALSE(store.saveForum(f));  // deleting what is gone already is no error
}

TEST_F(ForumStoreTest, DeletingRemovesOnlyThatSection) {
  ForumStore store(settings);
  ASSERT_FALSE(store.deleteForum("Writers"));
  EXPECT_EQ(store.forumNames(), (std::vector<std::string>{"GARDEN", "PCTECH"}));
}

TEST(ForumFiles, NamesStayInsideTheirDirectory) {
  EXPECT_EQ(forumFileName("GARDEN", ForumFile::HeaderScan), "GARDEN.MQS");
  EXPECT_EQ(forumFileName("../../etc/x", ForumFile::Outbox), ".._.._etc_x.SND");
  // Slashes become underscores, but ".." has none to replace, so an underscore goes in front:
  // "_.." plus ".SEC" gives "_...SEC".
  EXPECT_EQ(forumFileName("..", ForumFile::SectionNames), "_...SEC");
  // The fields are control, message and download. Each is settled separately: the forum's own
  // value first, then the configured one, then the program directory.
  ForumDirectories own{"/own/c", "", ""}, config{"", "/cfg/m", ""};
  ForumDirectories on = effectiveDirectories(own, true, config, "/prog");
  EXPECT_EQ(on.control, "/own/c");
  EXPECT_EQ(on.message, "/cfg/m");
  EXPECT_EQ(on.download, "/prog");
  // With forum directories off, "/own/c" is ignored; the configured control directory is empty, so
  // the program directory is used.
  EXPECT_EQ(effectiveDirectories(own, false, config, "/prog").control, "/prog");
  EXPECT_EQ(forumFilePath(on, "GARDEN", ForumFile::ThreadSelection, "/prog"), "/cfg/m/GARDEN.MXS");
  // Download marks are kept in the control directory, not in the download directory.
  EXPECT_EQ(forumFilePath(on, "GARDEN", ForumFile::DownloadMarks, "/prog"), "/own/c/GARDEN.LXR");
  EXPECT_EQ(mailFilePath("", MailFile::Outbox, "/prog"), "/prog/MAIL.SND");
}

}  // namespace
}  // namespace zephyn::shell
