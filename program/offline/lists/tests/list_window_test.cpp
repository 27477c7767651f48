// list_window_test.cpp: the list window's core on small captures: opening, marks on "&Ok" and "&Cancel", groups, find, sort, options.
#include "file_limit.h"
#include "support/list_fixture.h"
#include "zephyn/lists/list_window.h"
#include "zephyn/lists/sub_list.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/scripted_prompter.h"
#include "zephyn/store/download_marks.h"
#include "zephyn/store/thread_selections.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>

namespace zephyn::testing {
namespace {

using lists::ListMode;
using lists::ListWindow;

// Runs the list window without a screen: tests write small captures, open a window in one of its
// modes, act on rows and compare the list, the files on disk and the messages collected by the
// prompter. Rows are numbered from 0 across all groups, and marks and the current row are given as
// such numbers. Marks reach the disk through confirm(), the sort column when the window is
// destroyed, and the other window options at once. Several tests therefore close one window and
// open a second to see what was kept.
class ListWindowTest : public ListFixture {
 protected:
  void SetUp() override {
    ListFixture::SetUp();
    writeText(files.catalog, kCatalog);
    writeText(files.sectionNames, kSections);
  }
  // A row's text holds its columns separated by tabs; column 0 is the file name in the catalog and
  // the title in the header list.
  static std::vector<std::string> names(const ListWindow& w) {
    std::vector<std::string> out;
    for (int32_t r = 0; r < w.list().count(); ++r) out.emplace_back(lists::columnOf(w.list().text(r), 0));
    return out;
  }
  // Gives the 1-based position of the first occurrence in the catalog text, the form in which the
  // window keeps and stores entries. Text that does not occur gives 0, because npos + 1 wraps
  // round.
  size_t positionOf(const std::string& text) const { return std::string(kCatalog).find(text) + 1; }
};

// The four files fall into three libraries whose first rows are 0, 2 and 3. The row data is the
// position where the entry starts, at its bracketed user id, and this is the value that later goes
// into the marks file.
TEST_F(ListWindowTest, CatalogGroupsFollowTheLibrariesSortedByNameWithinEach) {
  auto w = opened(ListMode::Catalog);
  ASSERT_TRUE(w);
  EXPECT_EQ(names(*w), (std::vector<std::string>{"APPLES.TXT", "SOWING.TXT", "BOOK.ZIP", "PLANTER.ZIP"}));
  ASSERT_EQ(w->list().groups().size(), 3u);
  EXPECT_EQ(w->list().groups()[0].title, "Lib 02 Vegetables");
  EXPECT_EQ(w->list().groups()[1].first, 2);
  EXPECT_EQ(w->list().groups()[2].title, "Lib 08 Software");
  EXPECT_EQ(w->list().data(1), positionOf("[70000,222]"));
  EXPECT_EQ(w->listedText(), "4 Records Listed");
  EXPECT_EQ(w->markedText(), "0 of 4");
}

// Each mark takes four bytes, so three give 12. The rows are marked as 3, 0, 1, yet the file has
// to hold them in list order, and a second window must find the same rows from the stored
// positions alone.
TEST_F(ListWindowTest, ThreeMarksOnOkGiveTwelveBytesInListOrderAndComeBackMarked) {
  {
    auto w = opened(ListMode::Catalog);
    ASSERT_TRUE(w);
    w->mark({3, 0, 1}, true);
    EXPECT_EQ(w->markedText(), "3 of 4");
    ASSERT_TRUE(w->confirm());
  }
  std::string bytes = readText(files.downloadMarks);
  ASSERT_EQ(bytes.size(), 12u);
  EXPECT_EQ(store::readDownloadMarks(files.downloadMarks),
            (std::vector<uint32_t>{uint32_t(positionOf("[70000,111]")), uint32_t(positionOf("[70000,222]")),
                                   uint32_t(positionOf("[70000,666]"))}));
  auto again = opened(ListMode::Catalog);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->list().markedRows(), (std::vector<int32_t>{0, 1, 3}));
}

TEST_F(ListWindowTest, CancelAfterMarkingLeavesTheMarksFileAsItWas) {
  // The writer returns an error value, so false means success. The stored position is that of the
  // file name, not of the bracketed id that the window itself would save, and row 2 still comes
  // back marked: a position inside an entry is enough to find it.
  ASSERT_FALSE(store::writeDownloadMarks(files.downloadMarks, {uint32_t(positionOf("BOOK.ZIP"))}));
  std::string before = readText(files.downloadMarks);
  {
    auto w = opened(ListMode::Catalog);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->list().markedRows(), std::vector<int32_t>{2});
    w->markAll(true);
  }  // closed without "&Ok"
  EXPECT_EQ(readText(files.downloadMarks), before);
}

TEST_F(ListWindowTest, AFailedOkKeepsThePreviousMarksAndSaysSo) {
  ASSERT_FALSE(store::writeDownloadMarks(files.downloadMarks, {uint32_t(positionOf("BOOK.ZIP"))}));
  std::string before = readText(files.downloadMarks);
  // The body answers through its return value, with a separate code for each way to fail: 10 when
  // the window does not open, 11 when confirm() succeeds despite the limit, 12 when the single
  // FILE ERROR message is missing. 0 means that all of it went as expected.
  int status = exitStatusWithFileLimit(4, [&] {
    auto w = opened(ListMode::Catalog);
    if (!w) return 10;
    w->markAll(true);
    if (w->confirm()) return 11;
    return prompter.questions().size() == 1 && prompter.questions()[0].title == "FILE ERROR" ? 0 : 12;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readText(files.downloadMarks), before);
}

// Group commands act on the library that holds the current row. The moves go from row 0 to 2 to 3,
// where the third step has no further library to reach. Two steps back lead from 3 over 2 to 0, so
// the unmarking clears rows 0 and 1 and leaves row 3.
TEST_F(ListWindowTest, GroupMarksRunFromTheLibrarysFirstEntryToTheNext) {
  auto w = opened(ListMode::Catalog);
  ASSERT_TRUE(w);
  w->showGroup(0);
  w->markGroup(true);
  EXPECT_EQ(w->list().markedRows(), (std::vector<int32_t>{0, 1}));
  w->nextGroup();
  EXPECT_EQ(w->current(), 2);
  w->nextGroup();
  w->nextGroup();  // past the last library: stays
  EXPECT_EQ(w->current(), 3);
  w->markGroup(true);
  w->previousGroup();
  w->previousGroup();
  w->markGroup(false);
  EXPECT_EQ(w->list().markedRows(), std::vector<int32_t>{3});
  w->markAll(true);
  EXPECT_EQ(w->markedText(), "4 of 4");
  w->markAll(false);
  EXPECT_EQ(w->markedText(), "0 of 4");
}

// A missing capture and one without entries both keep the window from opening, but each has its
// own message: the first asks for a catalog search, the second suggests checking the search
// criteria.
TEST_F(ListWindowTest, NoCatalogOrAnEmptyOneDoesNotOpen) {
  std::filesystem::remove(files.catalog);
  EXPECT_FALSE(opened(ListMode::Catalog));
  writeText(files.catalog, "nothing of a catalog here\r\n");
  EXPECT_FALSE(opened(ListMode::Catalog));
  ASSERT_EQ(prompter.questions().size(), 2u);
  EXPECT_EQ(prompter.questions()[0].title, "Library List");
  EXPECT_EQ(prompter.questions()[0].message, "Catalog Search Required First!");
  EXPECT_EQ(prompter.questions()[1].title, "NO RECORD FOUND");
  EXPECT_EQ(prompter.questions()[1].message, "No Library Records Found\nPlease Check your Search Pattern Criteria!");
}

TEST_F(ListWindowTest, CaptionCarriesTheCapturesDateAndAge) {
  std::tm day{};
  // The tm fields count years from 1900 and months from 0, so 92, 1 and 7 are 7 February 1992.
  // Noon leaves room for an hour's shift without changing the day.
  day.tm_year = 92, day.tm_mon = 1, day.tm_mday = 7, day.tm_hour = 12;
  std::time_t fileTime = std::mktime(&day);
  struct timespec times[2] = {{fileTime, 0}, {fileTime, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, files.catalog.c_str(), times, 0), 0);
  // Built directly instead of through opened(), so that the test can pass its own present time.
  // Three times 86,400 seconds after the file's time gives an age of 3 days, whatever the real
  // clock says.
  ListWindow w(ListMode::Catalog, files, settings, prompter, nullptr, fileTime + 3 * 86400);
  ASSERT_TRUE(w.open());
  EXPECT_EQ(w.caption(), "Catalog Of Files, 07-Feb-92, 3Day(s) Old");
}

TEST_F(ListWindowTest, DescriptionShowsTheEntryReadBackWithItsTransferTime) {
  auto w = opened(ListMode::Catalog);
  ASSERT_TRUE(w);
  w->setTransferRate(240);  // 2400 baud, 10 bits a character
  w->setCurrent(3);
  auto d = w->catalogDescription();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->heading, "PLANTER.ZIP");
  // The last field is the transfer time, rounded up to whole seconds: 20,480 bytes at 240 a second
  // take 85.3 seconds, shown as 00:01:26.
  EXPECT_EQ(d->fields, (std::array<std::string, 7>{"Garden planner for DOS", "PLANNER DESIGN SHAREWARE", "03-Mar-95",
                                                   "20480", "70000,666", "55", "00:01:26"}));
  EXPECT_EQ(d->description, "Lay out beds and rotations.");
}

TEST_F(ListWindowTest, FindGoesOnFromTheEntryAfterTheCurrentOneThroughTheCapturesLines) {
  auto w = opened(ListMode::Catalog);
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->find("month by MONTH", false));  // a description line of SOWING.TXT
  EXPECT_EQ(w->current(), 1);
  EXPECT_TRUE(w->find("shareware", false));
  EXPECT_EQ(w->current(), 3);
  // Row 3 is the last entry, so there is nothing after it to search. A failed search asks the
  // prompter to show a message and leaves the current row alone.
  EXPECT_FALSE(w->findNext());
  EXPECT_EQ(w->current(), 3);
  w->setCurrent(0);
  // With the second argument true, case counts: the entry's SHAREWARE, which matched the
  // lower-case search above, no longer does.
  EXPECT_FALSE(w->find("Shareware", true));
  ASSERT_EQ(prompter.questions().size(), 2u);
  EXPECT_EQ(prompter.questions()[1].title, "Find");
  EXPECT_EQ(prompter.questions()[1].message, "'Shareware'\n\nText Not Found!");
  EXPECT_FALSE(w->find("Caf\xe9", false));  // the entries' bytes; the message is read as UTF-8
  EXPECT_EQ(prompter.questions().back().message, "'Caf\xc3\xa9'\n\nText Not Found!");
}

TEST_F(ListWindowTest, SortByAColumnKeepsGroupsAndMarksAndIsSavedPerMode) {
  auto w = opened(ListMode::Catalog);
  ASSERT_TRUE(w);
  w->mark({1}, true);  // SOWING.TXT, 3000 bytes
  w->sortBy(1);        // size: 1K APPLES before 2K SOWING
  EXPECT_EQ(names(*w), (std::vector<std::string>{"APPLES.TXT", "SOWING.TXT", "BOOK.ZIP", "PLANTER.ZIP"}));
  // Dates are compared as dates and not as text, which would put 02-Mar before 20-Feb. The order
  // changes within the first library alone, and the mark moves with SOWING.TXT from row 1 to row
  // 0.
  w->sortBy(2);        // date: 20-Feb-95 before 02-Mar-95
  EXPECT_EQ(names(*w), (std::vector<std::string>{"SOWING.TXT", "APPLES.TXT", "BOOK.ZIP", "PLANTER.ZIP"}));
  EXPECT_EQ(w->list().markedRows(), std::vector<int32_t>{0});
  EXPECT_EQ(settings.readProgramOption("W20SortBy"), "");  // kept when the window closes
  // Destroying the window is what writes the sort column, so the option must be read after this
  // line and not before.
  w.reset();
  EXPECT_EQ(settings.readProgramOption("W20SortBy"), "2");
  auto again = opened(ListMode::Catalog);
  EXPECT_EQ(again->sortColumn(), 2);
  EXPECT_EQ(settings.readProgramOption("W42SortBy"), "");
}

TEST(SortChoices, TheMarkedLetterElseTheFirstFreeLetterOfTheTitle) {
  // The second argument holds letters already in use. Without a marked letter, a title's letters
  // are tried in alphabetical order and not as written, so Name gets A and not N. Each letter
  // given out counts as taken for the columns after it.
  auto choices = lists::sortChoices(shell::parseColumns(lists::modeInfo(ListMode::Catalog).columns), "FP");
  ASSERT_EQ(choices.size(), 4u);
  EXPECT_EQ(choices[0].text, "Sort By Name");
  EXPECT_EQ(choices[0].letter, 'A');
  EXPECT_EQ(choices[1].letter, 'E');  // Size: E, I, S, Z
  EXPECT_EQ(choices[2].letter, 'D');  // Date: A taken
  EXPECT_EQ(choices[3].text, "Sort By Title");
  EXPECT_EQ(choices[3].letter, 'L');  // marked in "Tit&le"
  // All three titles want A. The first gets it, the second falls back to B, and the third has no
  // other letter, which is reported as 0.
  auto taken = lists::sortChoices(shell::parseColumns("0,5,0,AB|0,5,0,BA|0,5,0,A|"), "");
  EXPECT_EQ(taken[0].letter, 'A');
  EXPECT_EQ(taken[1].letter, 'B');
  EXPECT_EQ(taken[2].letter, 0);  // nothing left in its title
}

// A header selection stores the section and the message number, six bytes together, so two marks
// give 12 bytes. Rows 1 and 2 are Tomato blight and Black spot, saved as 2/1234 and 5/1301.
TEST_F(ListWindowTest, HeadersListBySectionAndSaveSixByteSelections) {
  writeText(files.headerScan,
            "<1BOF;ZPHN;GARDEN;26-Mar-95;10:00:00;\r\n"
            "1234: Tomato blight S 2/Vegetables\r\n"
            "      3 Replies\r\n"
            "1240: Seed swap S 2/Vegetables\r\n"
            "1301: Black spot S 5/Roses\r\n"
            "      1 Reply\r\n");
  writeText(files.sectionNames, "MES:\r\n02 Vegetables\r\n05 Roses\r\n");
  {
    auto w = opened(ListMode::Headers);
    ASSERT_TRUE(w);
    // rfind with start 0 can match at the beginning alone, which makes this a prefix test; the
    // rest of the caption depends on when the test runs.
    EXPECT_EQ(w->caption().rfind("Forum Message Headers, ", 0), 0u);
    ASSERT_EQ(w->list().groups().size(), 2u);
    EXPECT_EQ(w->list().groups()[0].title, "02 Vegetables");
    EXPECT_EQ(names(*w), (std::vector<std::string>{"Seed swap", "Tomato blight", "Black spot"}));
    w->mark({2, 1}, true);
    ASSERT_TRUE(w->confirm());
  }
  EXPECT_EQ(readText(files.threadMarks).size(), 12u);
  EXPECT_EQ(store::readThreadMarks(files.threadMarks), (std::vector<store::ThreadMark>{{2, 1234}, {5, 1301}}));
  auto again = opened(ListMode::Headers);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->list().markedRows(), (std::vector<int32_t>{1, 2}));
  lists::SubListContent threads = lists::subListOf(*again);
  EXPECT_EQ(threads.heading, "Marked Threads");
  EXPECT_EQ(threads.total, "2 Thread(s)");
  EXPECT_EQ(lists::subListCells(*again, 2)[0], "1301");
  EXPECT_EQ(lists::subListCells(*again, 2)[1], "Black spot");
}

// A sort moves the marks: SubList's rows are found again as far as they are asked for, across the
// libraries and in any order, and come out as reading every mark again would give them.
TEST_F(ListWindowTest, SubListRowsFollowASortWhereverTheyAreAskedFor) {
  auto w = opened(ListMode::Catalog);
  ASSERT_TRUE(w);
  w->mark({1, 3}, true);  // SOWING.TXT in the first library, PLANTER.ZIP in the last
  // Taken before the sort, so its rows are out of date afterwards. reorderSubList brings them into
  // line again without changing the total, since the same files stay marked.
  lists::SubListContent c = lists::subListOf(*w);
  const std::string total = c.total;
  w->sortBy(2);  // date: SOWING.TXT moves to the top
  lists::reorderSubList(*w, c);
  ASSERT_EQ(c.rows.size(), 2u);
  EXPECT_EQ(c.rows[1], 3);  // the later one first: the look-up runs through both libraries
  EXPECT_EQ(c.rows[0], 0);
  // An index past the last marked row gives -1 instead of failing, so a caller can ask beyond the
  // end.
  EXPECT_EQ(c.rows[2], -1);
  EXPECT_EQ(c.rows.all(), w->list().markedRows());
  EXPECT_EQ(c.total, total);
  w->sortBy(0);
  lists::reorderSubList(*w, c);
  EXPECT_EQ(c.rows.all(), (std::vector<int32_t>{1, 3}));
}

TEST_F(ListWindowTest, SubListHoldsTheMarkedFilesWithTheirTotalAndTime) {
  auto w = opened(ListMode::Catalog);
  ASSERT_TRUE(w);
  w->setTransferRate(240);
  lists::SubListContent none = lists::subListOf(*w);
  EXPECT_EQ(none.heading, "Marked Files");
  EXPECT_TRUE(none.rows.empty());
  EXPECT_EQ(none.total, "0 File(s), 0K, XFerTime 00:00:00");
  w->mark({3, 0}, true);  // APPLES.TXT (1K) and PLANTER.ZIP (20K)
  lists::SubListContent two = lists::subListOf(*w);
  EXPECT_EQ(two.rows.all(), (std::vector<int32_t>{0, 3}));
  // The time is worked out from the rounded sizes: 1K + 20K = 21K, or 21,504 bytes, takes 89.6
  // seconds and shows as 90. The exact 21,680 bytes would have given 91.
  EXPECT_EQ(two.total, "2 File(s), 21K, XFerTime 00:01:30");  // 21,504 bytes at 240 a second, rounded up
  EXPECT_EQ(lists::subListCells(*w, 3)[0], "PLANTER.ZIP");
  EXPECT_EQ(lists::subListCells(*w, 3)[1], "20K");
  w->setTransferRate(0);  // no line rate known: no time
  EXPECT_EQ(lists::subListOf(*w).total, "2 File(s), 21K");
  EXPECT_FALSE(lists::hasSubList(ListMode::Patterns));
  EXPECT_TRUE(lists::subListOf(*opened(ListMode::ForumList)).heading.empty());
}

TEST(SubList, SizesInKFromTheListsSizeColumn) {
  // Digits count after leading blanks; a column with none, or with another character in front,
  // gives 0. The thirty nines stop at UINT64_MAX / 1024, so that turning the K figure back into
  // bytes cannot overflow.
  const std::vector<std::pair<std::string, uint64_t>> cases = {
      {"12K", 12}, {" 3K", 3}, {"K", 0}, {"", 0}, {"x7K", 0}, {std::string(30, '9') + "K", UINT64_MAX / 1024}};
  for (const auto& [column, k] : cases) EXPECT_EQ(lists::sizeInKOf(column), k) << column;
}

// The common set-up writes no header scan, so this mode finds its capture missing and asks for a
// scan first.
TEST_F(ListWindowTest, NoHeaderCaptureNoWindow) {
  EXPECT_FALSE(opened(ListMode::Headers));
  ASSERT_EQ(prompter.questions().size(), 1u);
  EXPECT_EQ(prompter.questions()[0].message, "Message Header Scan Required First!");
}

TEST_F(ListWindowTest, ForumListFromForumsLst) {
  // Entries begin after the second rule line, and the plus sign divides the title from the forum
  // name and gateway. The line without a title and the one without a plus are both skipped, which
  // leaves two rows out of four.
  writeText(files.forumList, "CompuServe forums\r\n-----\r\nTitle  Forum\r\n-----\r\n"
                             "Gardening Forum +GARDEN CIS\r\n"
                             "A Title Of Exactly Forty Characters Long +LONGFORUMNAMEOFTWENTYFIVE GATEWAY\r\n"
                             "+NOTITLE CIS\r\n"
                             "no plus here\r\n");
  auto w = opened(ListMode::ForumList);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->caption(), "CIS Forum List");
  ASSERT_EQ(w->list().count(), 2);
  EXPECT_EQ(w->list().text(0), "Gardening Forum\tGARDEN\tCIS\t");
  // Columns are cut to fixed lengths: the title to 30 characters, the forum to 20 and the gateway
  // to 3.
  EXPECT_EQ(w->list().text(1), "A Title Of Exactly Forty Chara\tLONGFORUMNAMEOFTWENT\tGAT\t");
  w->setCurrent(0);
  auto choice = w->chosenForum();
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->forum, "GARDEN");
  EXPECT_EQ(choice->gateway, "CIS");
}

// Unlike a missing catalog, a forum file without its second rule line still opens a window. Its
// one row is a placeholder, so there is no forum to choose even though the list is not empty.
TEST_F(ListWindowTest, ForumListWithOneRuleLineIsNotAvailable) {
  for (const char* content : {"-----\r\nGardening Forum +GARDEN CIS\r\n", ""}) {
    writeText(files.forumList, content);
    auto w = opened(ListMode::ForumList);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->list().count(), 1);
    EXPECT_EQ(w->list().text(0), "[Not Available]");
    EXPECT_FALSE(w->chosenForum());
  }
}

TEST_F(ListWindowTest, AddressBookListsNameIdAndNotesSortedByName) {
  // Entries of the sections before and after the address book must not appear, nor the one without
  // a user id. The mark @%@ ends the name and starts the notes, and the stored ^M^J becomes a
  // blank so that the notes fit on one line.
  writeText(files.addressBook, "[Other]\r\n1,1=No\r\n[Address Book]\r\n76543,210=Zelda Gardener@%@roses^M^Jand more\r\n"
                               "71234,567=Ann Demo\r\n=Nobody\r\n[Next]\r\n2,2=No\r\n");
  auto w = opened(ListMode::AddressBook);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->list().count(), 2);
  EXPECT_EQ(w->list().text(0), "Ann Demo\t71234,567\t\t");
  EXPECT_EQ(w->list().text(1), "Zelda Gardener\t76543,210\troses and more\t");
}

TEST_F(ListWindowTest, AddressBookEntriesComeFromTheBookAndTheListFollowsItsChanges) {
  writeText(files.addressBook, "[Address Book]\r\n76543,210=Zelda Gardener@%@roses^M^Jand more\r\n71234,567=Ann Demo\r\n");
  auto w = opened(ListMode::AddressBook);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->addressEntry(reply::AddressAction::Add)->userId, "");
  w->setCurrent(1);
  std::optional<reply::AddressEntry> zelda = w->addressEntry(reply::AddressAction::Update);
  ASSERT_TRUE(zelda);
  EXPECT_EQ(zelda->userId, "76543,210");
  EXPECT_EQ(zelda->notes, "roses\r\nand more");  // as stored, not as the one-line list shows them

  // An entry added ahead of the current one in name order: the list is read again and the new one is current.
  ASSERT_FALSE(w->addressBook().write({"70000,1", "Bob Grower", ""}));
  // The id passed in names the entry to make current. Bob Grower sorts between Ann and Zelda, so
  // row 1 is now his, although row 1 was Zelda's before.
  w->reloadAddressBook("70000,1");
  ASSERT_EQ(w->list().count(), 3);
  EXPECT_EQ(w->current(), 1);
  EXPECT_EQ(lists::columnOf(w->list().text(1), 0), "Bob Grower");

  // The last entry deleted: its neighbour becomes current.
  w->setCurrent(2);
  ASSERT_FALSE(w->addressBook().remove("76543,210"));
  w->reloadAddressBook("");
  ASSERT_EQ(w->list().count(), 2);
  EXPECT_EQ(w->current(), 1);

  // Every entry gone: nothing is current and nothing can be updated.
  ASSERT_FALSE(w->addressBook().remove("70000,1"));
  ASSERT_FALSE(w->addressBook().remove("71234,567"));
  w->reloadAddressBook("");
  EXPECT_EQ(w->list().count(), 0);
  EXPECT_EQ(w->current(), -1);
  EXPECT_FALSE(w->addressEntry(reply::AddressAction::Update));
  // In a catalog window even Add, which needs no current row, gives no entry.
  EXPECT_FALSE(opened(ListMode::Catalog)->addressEntry(reply::AddressAction::Add));
}

TEST_F(ListWindowTest, WindowOptionsAreKeptPerModeUnderItsPrefix) {
  auto w = opened(ListMode::Patterns);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->option(lists::kDisplayFormat), 0);
  // The key is the mode's prefix followed by the option's name, W65 here, and it is written at
  // once instead of at closing. The catalog reads its own key and still sees the default 0.
  w->setOption(lists::kDisplayFormat, 1);
  w->setOption(lists::kButtonBarPosition, 1);
  EXPECT_EQ(settings.readProgramOption("W65DisplayFormat"), "1");
  EXPECT_EQ(settings.readProgramOption("W65ButtonBarPosition"), "1");
  EXPECT_EQ(opened(ListMode::Catalog)->option(lists::kDisplayFormat), 0);
}

}  // namespace
}  // namespace zephyn::testing
