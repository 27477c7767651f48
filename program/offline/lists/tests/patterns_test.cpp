// patterns_test.cpp: the patterns mode and the pattern dialog's core: list lines, picks, capture mode, add, update, delete, checks.
#include "support/list_fixture.h"
#include "zephyn/lists/list_window.h"
#include "zephyn/profile/profile.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/scripted_prompter.h"
#include "zephyn/store/scan_list.h"
#include "zephyn/store/search_patterns.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zephyn::testing {
namespace {

using lists::ListMode;
using lists::ListWindow;
using lists::PatternAction;
using lists::PatternForm;

// Follows search patterns from the file to the list and the dialog and back again. A window in the
// patterns mode reads the patterns, marks those named in the scan list and takes the capture mode
// from the patterns file. For an edit it hands out a form; the form's confirm() checks the fields,
// and applyPattern() then writes the file and refreshes the list. The window's own confirm()
// stores a different part, the picks and the capture mode. SetUp writes all the files first, since
// the window reads them when it opens.
class PatternsTest : public ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    writeText(dir.file("Zephyn.INI"), "[Catalog Options]\r\nAppend=add the new catalog\r\nOverWrite=replace it\r\n"
                                      "[CatScan Options]\r\nFull=every field\r\n");
    writeText(files.patterns, "; the forum's patterns\r\n[PROGRAMOPTIONS]\r\nOverWriteCatalog=OverWrite\r\n"
                              "[New Files]\r\nCREATED=700000000\r\nAGE=-1\r\n"
                              "[Roses]\r\nCREATED=700000001\r\nFILENAME=*.ZIP\r\nLIBRARIES=5\r\nAGE=30\r\n"
                              "KEYWORDS=ROSES\r\nSCANTYPE=Short\r\n");
    // Written in lower case while the section is called Roses: a pick has to find its pattern
    // whatever the case.
    writeText(files.scanList, "roses\r\n");
  }
  // Hides the fixture's version, so that tests here need not name the mode.
  std::unique_ptr<ListWindow> opened() { return ListFixture::opened(ListMode::Patterns); }
};

TEST_F(PatternsTest, ListsPatternsWithThePicksAndTheCaptureMode) {
  auto w = opened();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->caption(), "Library Search Patterns");  // no catalog yet: no date or age
  ASSERT_EQ(w->list().count(), 2);
  // New Files stores just CREATED and AGE, so the scan type, file name and libraries show their
  // defaults Full, *.* and ALL. With no catalog to take an age from, -1 stands for itself.
  EXPECT_EQ(w->list().text(0), "New Files\tFull\t*.*\t-1(-1)\tALL\t");
  EXPECT_EQ(w->list().text(1), "Roses\tShort\t*.ZIP\t30\t5\t");
  EXPECT_EQ(w->list().markedRows(), std::vector<int32_t>{1});
  ASSERT_EQ(w->captureModes().size(), 2u);
  EXPECT_EQ(w->captureMode(), 1);
  w->setCurrent(1);
  auto d = w->patternDescription();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->keywords, "ROSES");
  EXPECT_EQ(d->age, "30");
}

TEST_F(PatternsTest, AgeMinusOneShowsTheCatalogsAge) {
  writeText(files.catalog, "x\r\n");
  std::time_t now = std::time(nullptr);
  // The capture was written just now, so a present time five days later makes the catalog 5 days
  // old. The list shows that age first and the stored -1 in brackets.
  ListWindow w(ListMode::Patterns, files, settings, prompter, nullptr, now + 5 * 86400);
  ASSERT_TRUE(w.open());
  EXPECT_EQ(w.list().text(0), "New Files\tFull\t*.*\t5(-1)\tALL\t");
  EXPECT_NE(w.caption().find("5Day(s) Old"), std::string::npos);
}

TEST_F(PatternsTest, OkStoresThePicksInListOrderAndTheCaptureMode) {
  auto w = opened();
  ASSERT_TRUE(w);
  w->markAll(true);
  // Append is the default and is stored by leaving the option out, so the whole section
  // disappears. Choosing mode 1 further down has to create it again.
  w->setCaptureMode(0);  // Append: the option section goes
  ASSERT_TRUE(w->confirm());
  EXPECT_EQ(store::readScanList(files.scanList), (std::vector<std::string>{"New Files", "Roses"}));
  EXPECT_EQ(readText(files.patterns).find("PROGRAMOPTIONS"), std::string::npos);
  w->markAll(false);
  w->setCaptureMode(1);
  ASSERT_TRUE(w->confirm());
  EXPECT_FALSE(std::filesystem::exists(files.scanList));  // nothing picked: the list is deleted
  EXPECT_EQ(store::catalogCaptureMode(files.patterns), "OverWrite");
}

TEST_F(PatternsTest, AddingWithAllDefaultsWritesCreatedAloneAndListsIt) {
  auto w = opened();
  ASSERT_TRUE(w);
  auto form = w->patternForm(PatternAction::Add);
  ASSERT_TRUE(form);
  EXPECT_EQ(form->caption(), "Add (New) Pattern?");
  EXPECT_EQ(form->name, "All Files");
  EXPECT_EQ(form->age, "-1");
  // confirm() checks the form and writes nothing; the pattern reaches the file through
  // applyPattern(), so the two are called in this order.
  ASSERT_TRUE(form->confirm(prompter));
  ASSERT_TRUE(w->applyPattern(*form));
  profile::ProfileDocument doc = profile::ProfileFile(files.patterns).load();
  EXPECT_TRUE(doc.value("All Files", "CREATED"));
  EXPECT_EQ(doc.value("All Files", "AGE").value_or(""), "-1");  // -1 differs from no limit (0)
  EXPECT_FALSE(doc.value("All Files", "FILENAME"));
  EXPECT_FALSE(doc.value("All Files", "LIBRARIES"));
  EXPECT_FALSE(doc.value("All Files", "KEYWORDS"));
  EXPECT_FALSE(doc.value("All Files", "SCANTYPE"));
  EXPECT_EQ(w->list().count(), 3);
  EXPECT_EQ(lists::columnOf(w->list().text(w->current()), 0), "All Files");
  EXPECT_EQ(w->list().markedCount(), 1);  // the picks stay with their patterns
}

// Within 0, all libraries and no keywords are each the value that is not stored: the section holds
// "CREATED" alone, and the list, the description and the dialog show those values again.
TEST_F(PatternsTest, APatternWithNoAgeLimitAllLibrariesAndNoKeywordsShowsThem) {
  auto w = opened();
  ASSERT_TRUE(w);
  auto form = w->patternForm(PatternAction::Add);
  ASSERT_TRUE(form);
  form->name = "Anything";
  form->age = "0";
  EXPECT_EQ(form->libraries, "ALL");
  EXPECT_EQ(form->keywords, "[None Specified]");
  ASSERT_TRUE(form->confirm(prompter));
  ASSERT_TRUE(w->applyPattern(*form));
  profile::ProfileDocument doc = profile::ProfileFile(files.patterns).load();
  EXPECT_TRUE(doc.value("Anything", "CREATED"));
  for (const char* key : {"FILENAME", "LIBRARIES", "AGE", "KEYWORDS", "SCANTYPE"})
    EXPECT_FALSE(doc.value("Anything", key)) << key;
  // The checks below read the current row, so the test stops here unless the new pattern has
  // become current.
  ASSERT_EQ(lists::columnOf(w->list().text(w->current()), 0), "Anything");
  EXPECT_EQ(w->list().text(w->current()), "Anything\tFull\t*.*\t0\tALL\t");
  std::optional<lists::PatternDescription> d = w->patternDescription();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->age, "0");
  EXPECT_EQ(d->libraries, "ALL");
  EXPECT_EQ(d->keywords, "[None Specified]");
  auto update = w->patternForm(PatternAction::Update);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->age, "0");
  EXPECT_EQ(update->libraries, "ALL");
  EXPECT_EQ(update->keywords, "[None Specified]");
}

TEST_F(PatternsTest, ADuplicateOrMissingNameKeepsTheDialogOpen) {
  auto w = opened();
  auto form = w->patternForm(PatternAction::Add);
  // Names are compared without regard to case, so ROSES collides with Roses, and the message
  // repeats the name as typed. The third name, programoptions, is refused because the patterns
  // file keeps its options in a section of that name.
  form->name = "ROSES";
  EXPECT_FALSE(form->confirm(prompter));
  form->name = "  ";
  EXPECT_FALSE(form->confirm(prompter));
  form->name = "programoptions";
  EXPECT_FALSE(form->confirm(prompter));
  ASSERT_EQ(prompter.questions().size(), 3u);
  EXPECT_EQ(prompter.questions()[0].title, "Duplicate Entry Found!");
  EXPECT_EQ(prompter.questions()[0].message, "ROSES is already defined. Please re-specify a different Pattern Name.");
  EXPECT_EQ(prompter.questions()[1].title, "Required Field!");
  EXPECT_NE(prompter.questions()[1].message.find("Pattern Name"), std::string::npos);
}

TEST_F(PatternsTest, UpdateKeepsTheNameAndDeleteRemovesTheSection) {
  auto w = opened();
  w->setCurrent(1);
  auto update = w->patternForm(PatternAction::Update);
  ASSERT_TRUE(update);
  EXPECT_FALSE(update->nameEditable());
  // Index 1 is Short, the second scan type after Full at 0.
  EXPECT_EQ(update->scanType, 1);
  update->libraries = "3 5,,7";
  ASSERT_TRUE(update->confirm(prompter));
  ASSERT_TRUE(w->applyPattern(*update));
  EXPECT_EQ(store::readPattern(files.patterns, "Roses")->libraries, "3,5,7");
  w->setCurrent(0);
  auto del = w->patternForm(PatternAction::Delete);
  EXPECT_TRUE(del->readOnly());
  // A delete form cannot be edited and is applied without confirm(), as there are no entered
  // fields to check.
  ASSERT_TRUE(w->applyPattern(*del));
  EXPECT_FALSE(profile::ProfileFile(files.patterns).load().hasSection("New Files"));
  ASSERT_EQ(w->list().count(), 1);
}

TEST(PatternFields, LibrariesAndAgeAsTheDialogKeepsThem) {
  // Blanks and commas both separate numbers, and empty pieces between them are dropped. Text
  // without a usable number means all libraries.
  EXPECT_EQ(lists::normalizeLibraries("3 5,,7"), "3,5,7");
  EXPECT_EQ(lists::normalizeLibraries(" none "), "ALL");
  EXPECT_EQ(lists::normalizeLibraries(",2,  4,"), "2,4");
  // An age may be empty or have up to three digits after at most one minus sign, so 999 passes and
  // 1000 does not; a plus sign is refused.
  for (const char* good : {"", "-1", "0", "999", "-365"}) EXPECT_TRUE(lists::validAge(good)) << good;
  for (const char* bad : {"1000", "--1", "1a", "+5"}) EXPECT_FALSE(lists::validAge(bad)) << bad;
}

TEST_F(PatternsTest, ScanChoicesCarryTheirDescriptions) {
  // Full takes its description from the settings file written in SetUp. Short has no entry there
  // and falls back to a built-in text.
  EXPECT_EQ(lists::scanChoices(&settings), (std::vector<std::string>{"Full - every field", "Short - Library Description"}));
}

}  // namespace
}  // namespace zephyn::testing
