// list_reports_test.cpp: "&Print..." of the list window's modes: which records each selection takes, in list order, with the marks as shown.
#include "support/list_fixture.h"
#include "text_page.h"
#include "zephyn/lists/list_reports.h"
#include "zephyn/lists/list_window.h"

#include <gtest/gtest.h>

namespace zephyn::testing {
namespace {

using lists::ListMode;

// Checks the text and the record count that printListReport gives for the catalog, message header
// and address book windows. Each test writes its captures, opens a window over them, sets marks
// and a current row where the selection needs them, prints to a TextPage and searches the joined
// text. The captures have to be on disk before opened() is called, because the window builds its
// rows at that point. Catalog printing goes back to the capture file, which two tests use by
// overwriting it behind an open window.
class ListReportsTest : public ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    writeText(files.catalog, kCatalog);
    writeText(files.sectionNames, std::string(kSections) + "MES:\r\n02 Vegetables\r\n05 Roses\r\n");
    writeText(files.headerScan,
              "1234: Tomato blight S 2/Vegetables\r\n      3 Replies\r\n"
              "1240: Seed swap S 2/Vegetables\r\n"
              "1301: Black spot S 5/Roses\r\n      1 Reply\r\n");
  }
  // The defaults give the detail form, type 0, with the check box on; the catalog test passes type
  // 1 for the summary. The count is stored when the caller hands in a pointer, so checks on the
  // text alone can leave it out.
  static std::string printed(const lists::ListWindow& w, const char* id, int select, int type = 0, bool check = true,
                             size_t* records = nullptr) {
    report::TextPage page(80, 60);
    size_t n = lists::printListReport(w, {id, select, 0, type, check}, page, "2/7/92");
    if (records) *records = n;
    return page.all();
  }
};

TEST_F(ListReportsTest, CatalogSelectionsTakeTheirFilesInListOrder) {
  auto w = opened(ListMode::Catalog);
  ASSERT_TRUE(w);
  // Sorted by name within each library: APPLES.TXT, SOWING.TXT | BOOK.ZIP | PLANTER.ZIP.
  w->mark({1}, true);
  // Row 3 is PLANTER.ZIP, the one entry of library 08, while the mark sits on row 1. Keeping the
  // two apart shows whether a selection goes by the current row or by the marks.
  w->setCurrent(3);
  struct Case {
    int select;
    std::vector<std::string> in, out;
  };
  // The totals add sizes already rounded down to whole K: 1,200 bytes count as 1K and 3,000 as 2K.
  // The three unmarked files therefore give 1 + 12 + 20 = 33K.
  const std::vector<Case> cases = {
      {lists::kAllFiles,
       {"APPLES.TXT", "SOWING.TXT", "BOOK.ZIP", "PLANTER.ZIP", "*02 Vegetables*", "*05 Roses*", "*08 Software*"},
       {}},
      {lists::kCurrentLibrary, {"PLANTER.ZIP", "*08 Software*"}, {"APPLES.TXT", "BOOK.ZIP", "Vegetables"}},
      {lists::kCurrentFile, {"PLANTER.ZIP", "20K in 1 File(s)"}, {"SOWING.TXT"}},
      {lists::kMarkedFiles, {"SOWING.TXT", "2K in 1 File(s)"}, {"APPLES.TXT", "PLANTER.ZIP"}},
      {lists::kUnmarkedFiles, {"APPLES.TXT", "BOOK.ZIP", "PLANTER.ZIP", "33K in 3 File(s)"}, {"SOWING.TXT"}},
  };
  for (const Case& c : cases) {
    std::string text = printed(*w, "W20", c.select, 1);
    for (const std::string& s : c.in) EXPECT_NE(text.find(s), std::string::npos) << c.select << ": " << s << "\n" << text;
    for (const std::string& s : c.out) EXPECT_EQ(text.find(s), std::string::npos) << c.select << ": " << s << "\n" << text;
  }
  std::string all = printed(*w, "W20", lists::kAllFiles, 1);
  EXPECT_LT(all.find("APPLES.TXT"), all.find("SOWING.TXT"));
  EXPECT_NE(all.find("*GARDEN Forum Summary Report of *"), std::string::npos);
  EXPECT_NE(all.find("APPLES.TXT   1K"), std::string::npos) << all;  // 1,200 bytes
  // The detail report reads the description too; totals only with the check box.
  std::string detail = printed(*w, "W20", lists::kMarkedFiles, 0, false);
  EXPECT_NE(detail.find("*SOWING.TXT - Sowing calendar*"), std::string::npos) << detail;
  EXPECT_NE(detail.find("When to sow what, month by month."), std::string::npos) << detail;
  EXPECT_EQ(detail.find("Statistical Totals"), std::string::npos);
}

TEST_F(ListReportsTest, AnEntryThatCannotBeReadBackIsLeftOut) {
  auto w = opened(ListMode::Catalog);
  ASSERT_TRUE(w);
  writeText(files.catalog, "replaced since the window opened\r\n");
  // Starts at a value that four entries cannot produce, so the 0 checked below must have come from
  // the printing.
  size_t records = 99;
  std::string text = printed(*w, "W20", lists::kAllFiles, 1, true, &records);
  EXPECT_EQ(records, 0u);
  EXPECT_NE(text.find("Statistical Totals 0K in 0 File(s)"), std::string::npos) << text;
}

// Entries are read back as their turn comes (a catalog of any size is never held whole): a capture
// replaced half-way prints what it holds then; the progress counts to the selected entries from the first.
TEST_F(ListReportsTest, CatalogEntriesAreReadBackAsTheyArePrinted) {
  auto w = opened(ListMode::Catalog);
  ASSERT_TRUE(w);
  std::vector<std::pair<size_t, size_t>> progress;
  auto between = [&](size_t done, size_t total) {
    progress.emplace_back(done, total);
    // By the time the second entry is reported, rows 0 and 1 have been read, so the overwrite
    // leaves rows 2 and 3 with nothing to read back.
    if (done == 2) writeText(files.catalog, "replaced while printing\r\n");
    return true;
  };
  report::TextPage page(80, 60);
  EXPECT_EQ(lists::printListReport(*w, {"W20", lists::kAllFiles, 0, 1, true}, page, "2/7/92", between), 2u);
  // The total stays at 4, the number selected at the start, although two entries drop out, and
  // those two cause no progress call.
  EXPECT_EQ(progress, (std::vector<std::pair<size_t, size_t>>{{1, 4}, {2, 4}}));
  const std::string text = page.all();
  EXPECT_NE(text.find("SOWING.TXT"), std::string::npos) << text;
  EXPECT_EQ(text.find("BOOK.ZIP"), std::string::npos) << text;
  EXPECT_EQ(text.find("05 Roses"), std::string::npos) << text;  // no page for a library with nothing read
  EXPECT_NE(text.find(" in 2 File(s)"), std::string::npos) << text;
}

TEST_F(ListReportsTest, HeaderSelectionsGroupBySection) {
  auto w = opened(ListMode::Headers);
  ASSERT_TRUE(w);
  // Seed swap, Tomato blight | Black spot.
  w->mark({1}, true);
  // Row 2 is Black spot, the one thread of section 5, so the current section gives one record. The
  // mark on row 1 gives Tomato blight and leaves two threads unmarked.
  w->setCurrent(2);
  size_t records = 0;
  std::string all = printed(*w, "W42", lists::kAllListed, 0, false, &records);
  EXPECT_EQ(records, 3u);
  EXPECT_NE(all.find("*GARDEN Message Header Listing*"), std::string::npos) << all;
  // Heading, line break and first thread are searched as one string, which proves that Seed swap
  // directly follows its section's heading although Tomato blight comes first in the capture.
  EXPECT_NE(all.find("2...Vegetables\n  Seed swap"), std::string::npos) << all;
  EXPECT_NE(all.find("5...Roses\n  Black spot"), std::string::npos) << all;
  std::string section = printed(*w, "W42", lists::kCurrentSection, 0, false, &records);
  EXPECT_EQ(records, 1u);
  EXPECT_EQ(section.find("Vegetables"), std::string::npos) << section;
  std::string marked = printed(*w, "W42", lists::kMarkedRecords, 0, false, &records);
  EXPECT_EQ(records, 1u);
  EXPECT_NE(marked.find("Tomato blight"), std::string::npos) << marked;
  // The one thread of section 5 is not marked, so that section must not leave an empty heading
  // behind.
  EXPECT_EQ(marked.find("Roses"), std::string::npos) << marked;
  printed(*w, "W42", lists::kUnmarkedRecords, 0, false, &records);
  EXPECT_EQ(records, 2u);
}

TEST_F(ListReportsTest, ListModesPrintTheirLinesAsShownUnderTheWindowsCaption) {
  // Zelda is stored first, so finding Ann first on the page shows that the report follows the
  // window's name order and not the file's.
  writeText(files.addressBook, "[Address Book]\r\n76543,210=Zelda Gardener\r\n71234,567=Ann Demo\r\n");
  auto w = opened(ListMode::AddressBook);
  ASSERT_TRUE(w);
  size_t records = 0;
  std::string text = printed(*w, "W30", 0, 0, true, &records);
  EXPECT_EQ(records, 2u);
  EXPECT_NE(text.find("*Address Book Report*"), std::string::npos) << text;
  EXPECT_LT(text.find("Ann Demo"), text.find("Zelda Gardener"));
  EXPECT_NE(text.find("2 Record(s) Processed"), std::string::npos) << text;
  // A report the mode does not print gives nothing.
  report::TextPage page(80, 60);
  EXPECT_EQ(lists::printListReport(*w, {"W20", 0, 0, 0, true}, page, "2/7/92"), 0u);
}

}  // namespace
}  // namespace zephyn::testing
