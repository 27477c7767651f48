// catalog_test.cpp: the catalog loader over short-form, long-form and mixed captures, through the host binding.
#include "library_fixture.h"

#include <memory>

namespace zephyn::testing {
namespace {

using controls::ComboBoxModel;
using controls::ListBoxModel;

constexpr uint16_t kLibraries = 10;

// Ten list boxes (libraries 0-9), an unused entry and the combo box, as the catalog window holds them.
class Catalog : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    for (auto& list : lists_) {
      list = std::make_unique<ListBoxModel>(ListBoxModel::Selection::Multiple);
      handles_.push_back(std::make_unique<host::ScopedControl>(controls(), *list));
      table_.push_back(*handles_.back());
    }
    table_.push_back(0);
    handles_.push_back(std::make_unique<host::ScopedControl>(controls(), combo_));
    table_.push_back(*handles_.back());
  }
  void TearDown() override {
    handles_.clear();
    LibraryTest::TearDown();
  }
  int32_t load(const std::string& path, std::vector<uint32_t> marks = {}) {
    return lib().W20LOADCATALOG(path.c_str(), kLibraries, table_.data(), flags_, static_cast<uint16_t>(marks.size()),
                                marks.data());
  }
  int32_t loadText(const std::string& capture, std::vector<uint32_t> marks = {}) {
    return load(writeFile("catalog.cap", capture), std::move(marks));
  }
  ListBoxModel& list(int library) { return *lists_[library]; }
  int32_t total() const {
    int32_t n = 0;
    for (const auto& l : lists_) n += l->count();
    return n;
  }

  std::unique_ptr<ListBoxModel> lists_[kLibraries];
  ComboBoxModel combo_;
  std::vector<std::unique_ptr<host::ScopedControl>> handles_;
  std::vector<HostControl> table_;
  int16_t flags_[kLibraries] = {};
};

TEST_F(Catalog, ShortFormEntry) {
  std::string header = "Index of files\n";
  EXPECT_EQ(loadText(header + "GRAPH.ZIP 3 45K 07-Feb-92 Chart program\n"), 1);
  ASSERT_EQ(list(3).count(), 1);
  EXPECT_EQ(list(3).text(0), "GRAPH.ZIP\t45K\t07-Feb-92\tChart program\t");
  EXPECT_EQ(list(3).data(0), header.size() + 1);
  // The program reads it back through the control helper.
  EXPECT_EQ(lib().SENDCONTROLMSG(table_[3], ZPHN_LB_GETITEMDATA, 0, 0), static_cast<ZphnResult>(header.size() + 1));
  EXPECT_FALSE(list(3).isSelected(0));
  ASSERT_EQ(combo_.count(), 1);
  EXPECT_EQ(combo_.text(0), "03 Library");
  EXPECT_EQ(combo_.data(0), 3u);
  EXPECT_EQ(flags_[3], -1);
}

TEST_F(Catalog, ShortFormShapes) {
  struct { const char* line; int library; const char* text; } cases[] = {
      {"GRAPH.ZIP 3 45K 07-Feb-92", 3, "GRAPH.ZIP\t45K\t07-Feb-92\t\t"},  // no title
      {"A.B 0 1K 1-jan-05 x", 0, "A.B\t1K\t1-jan-05\tx\t"},            // parts as captured
      {"GRAPH.ZIP 12 45K 07-Feb-92 Chart", -1, nullptr},               // library 12 of 10
      {"GRAPH.ZIP -1 45K 07-Feb-92 Chart", -1, nullptr},
      {"GRAPHZIP 3 45K 07-Feb-92 Chart", -1, nullptr},                 // no "." in the name
      {"GRAPH.ZIP 3 45 07-Feb-92 Chart", -1, nullptr},                 // no "K"
      {"\tGRAPH.ZIP 3 45K 07-Feb-92 Tab first", 3, "GRAPH.ZIP\t45K\t07-Feb-92\tTab first\t"},
      {" GRAPH.ZIP 3 45K 07-Feb-92 Blank first", -1, nullptr},         // a detail line
  };
  for (const auto& c : cases) {
    int16_t fresh[kLibraries] = {};
    std::copy(fresh, fresh + kLibraries, flags_);
    for (auto& l : lists_) l->clear();
    EXPECT_EQ(loadText(std::string(c.line) + "\n"), c.library < 0 ? 0 : 1) << c.line;
    if (c.library >= 0) {
      ASSERT_EQ(list(c.library).count(), 1) << c.line;
      EXPECT_EQ(list(c.library).text(0), c.text);
    } else {
      EXPECT_EQ(total(), 0) << c.line;
    }
  }
}

TEST_F(Catalog, ShortFormTitleIsCutTo49Characters) {
  std::string title(60, 't');
  EXPECT_EQ(loadText("X.ZIP 1 2K 01-Jan-92 " + title + "\n"), 1);
  EXPECT_EQ(list(1).text(0), "X.ZIP\t2K\t01-Jan-92\t" + std::string(49, 't') + "\t");
}

TEST_F(Catalog, LongFormEntry) {
  std::string before = "Library catalog\n\n";
  EXPECT_EQ(loadText(before +
                     "[70000,100]   Lib: 3\n"
                     "GRAPH.ZIP/Bin  Bytes: 2048, Count: 12, 07-Feb-92(09-Feb-92)\n"
                     "\n"
                     "   Title   : Chart program\n"),
            1);
  ASSERT_EQ(list(3).count(), 1);
  EXPECT_EQ(list(3).text(0), "GRAPH.ZIP\t2K\t09-Feb-92\tChart program\t");
  EXPECT_EQ(list(3).data(0), before.size() + 1);  // the library line's position
  EXPECT_EQ(combo_.text(0), "03 Library");
}

TEST_F(Catalog, LongFormSizesAndDates) {
  struct { const char* bytes; const char* date; const char* expected; } cases[] = {
      {"300", "07-Feb-92", "1K\t07-Feb-92"},
      {"2047", "07-Feb-92", "1K\t07-Feb-92"},
      {"2048", "07-Feb-92", "2K\t07-Feb-92"},
      {"0", "07-Feb-92", "1K\t07-Feb-92"},
      {"3000000000", "07-Feb-92", "2929687K\t07-Feb-92"},
      {"1024", "07-Feb-92(09-Feb-92)", "1K\t09-Feb-92"},
      {"1024", "07-Feb-92)", "1K\t07-Feb-92"},  // ")" dropped, no "(": the rest
      {"1024", "07-Feb-92 last:  10-Mar-92", "1K\t10-Mar-92"},
      {"1024", "07-Feb-92 (x) Last: 11-Mar-92", "1K\t11-Mar-92"},  // "Last:" wins
  };
  for (const auto& c : cases) {
    list(4).clear();
    std::string capture = std::string("[1,2] Lib: 4\nF.TXT/Asc  Bytes: ") + c.bytes + ", Count: 1, " + c.date +
                          "\n   Title : T\n";
    EXPECT_EQ(loadText(capture), 1) << c.bytes << " " << c.date;
    ASSERT_EQ(list(4).count(), 1);
    EXPECT_EQ(list(4).text(0), std::string("F.TXT\t") + c.expected + "\tT\t");
  }
}

TEST_F(Catalog, KeywordsBeforeTheTitleLeaveTheTitleEmpty) {
  EXPECT_EQ(loadText("[1,2] Lib: 1\nF.TXT/Asc Bytes: 10, Count: 1, 01-Jan-92\n keywords: A B\n Title : Late\n"), 1);
  ASSERT_EQ(list(1).count(), 1);
  EXPECT_EQ(list(1).text(0), "F.TXT\t1K\t01-Jan-92\t\t");
}

TEST_F(Catalog, EntriesThatDoNotComplete) {
  const char* cases[] = {
      // a file line after the long-form file line drops the entry, and is not examined itself
      "[1,2] Lib: 1\nF.TXT/Asc Bytes: 10, Count: 1, 01-Jan-92\nBOOK.ZIP 2 12K 02-Mar-92 A book\n Title : T\n",
      // a detail line right after the library line ends the entry
      "[1,2] Lib: 1\n Title : T\nF.TXT/Asc Bytes: 10, Count: 1, 01-Jan-92\n Title : T\n",
      // the file ends before the details
      "[1,2] Lib: 1\nF.TXT/Asc Bytes: 10, Count: 1, 01-Jan-92\n",
      // no "." in the long-form name; a library number of 10 or more
      "[1,2] Lib: 1\nFTXT/Asc Bytes: 10, Count: 1, 01-Jan-92\n Title : T\n",
      "[1,2] Lib: 10\nF.TXT/Asc Bytes: 10, Count: 1, 01-Jan-92\n Title : T\n",
      // a long-form file line without its library line
      "F.TXT/Asc Bytes: 10, Count: 1, 01-Jan-92\n Title : T\n",
      // the title line needs a title
      "[1,2] Lib: 1\nF.TXT/Asc Bytes: 10, Count: 1, 01-Jan-92\n Title :\n",
  };
  for (const char* capture : cases) {
    EXPECT_EQ(loadText(capture), 0) << capture;
    EXPECT_EQ(total(), 0) << capture;
  }
}

TEST_F(Catalog, ANewLibraryLineReplacesTheRememberedOne) {
  std::string first = "[1,2] Lib: 1\n";
  std::string second = "[3,4] Lib: 2\n";
  EXPECT_EQ(loadText(first + second + "[5,6] Lib: 99\nF.TXT/Asc Bytes: 10, Count: 1, 01-Jan-92\n Title : T\n"), 1);
  EXPECT_EQ(list(1).count(), 0);
  ASSERT_EQ(list(2).count(), 1);
  EXPECT_EQ(list(2).data(0), first.size() + 1);  // an invalid library line changes nothing
  // A library line in the middle of an entry starts a new one.
  list(2).clear();
  EXPECT_EQ(loadText("[1,2] Lib: 1\nA.TXT/Asc Bytes: 10, Count: 1, 01-Jan-92\n" + second +
                     "B.TXT/Asc Bytes: 10, Count: 1, 01-Jan-92\n Title : B\n"),
            1);
  ASSERT_EQ(list(2).count(), 1);
  EXPECT_EQ(list(2).text(0), "B.TXT\t1K\t01-Jan-92\tB\t");
}

TEST_F(Catalog, MarkedEntriesAreAddedSelected) {
  std::string capture;
  std::vector<uint32_t> positions;
  for (int i = 0; i < 7; ++i) {
    positions.push_back(static_cast<uint32_t>(capture.size() + 1));
    capture += "F" + std::to_string(i) + ".ZIP 5 1K 01-Jan-92 File " + std::to_string(i) + "\n";
  }
  std::string path = writeFile("marked.cap", capture);
  EXPECT_EQ(load(path, {positions[1], positions[4], positions[6], 0xFFFFFFF0u}), 7);
  EXPECT_EQ(list(5).selectedIndexes(), (std::vector<int32_t>{1, 4, 6}));
  EXPECT_EQ(list(5).selectedCount(), 3);  // kept by the list box as the loader marks
  for (int i = 0; i < 7; ++i) EXPECT_EQ(list(5).data(i), positions[i]);
  list(5).clear();
  EXPECT_EQ(load(path), 7);  // no marks
  EXPECT_EQ(list(5).selectedCount(), 0);
}

TEST_F(Catalog, MarksBetweenEntriesRepeatedOrOutOfOrderSelectOnlyTheirEntries) {
  std::string capture;
  std::vector<uint32_t> positions;
  for (int i = 0; i < 6; ++i) {
    positions.push_back(static_cast<uint32_t>(capture.size() + 1));
    if (i % 2) {
      capture += "F" + std::to_string(i) + ".ZIP 5 1K 01-Jan-92 File\n";
    } else {  // long form: the entry's position is its library line's
      capture += "[70000,1] Lib: 5\nF" + std::to_string(i) + ".ZIP/Bin Bytes: 2048, Count: 1, 01-Jan-92\n";
      capture += "   Title : File\n\n";
    }
  }
  std::string path = writeFile("marks.cap", capture);
  // Ascending, with marks before, between and after the entries, and one twice.
  EXPECT_EQ(load(path, {0, positions[0], positions[1] + 1, positions[3], positions[3], positions[4] - 1,
                        positions[5], 0xFFFFFFFFu}),
            6);
  EXPECT_EQ(list(5).selectedIndexes(), (std::vector<int32_t>{0, 3, 5}));
  // Out of order (the caller sorts them first): found by halving, as ever, so some are missed.
  list(5).clear();
  EXPECT_EQ(load(path, {positions[5], positions[1], positions[4]}), 6);
  EXPECT_EQ(list(5).selectedIndexes(), (std::vector<int32_t>{1, 4}));
}

TEST_F(Catalog, ANulByteEndsTheLineAsText) {
  EXPECT_EQ(loadText(std::string("A.ZIP 1 1K 01-Jan-92 Ti\0tle\r\nB.ZIP 1 2K 01-Jan-92 b\n", 52)), 2);
  ASSERT_EQ(list(1).count(), 2);
  EXPECT_EQ(list(1).text(0), "A.ZIP\t1K\t01-Jan-92\tTi\t");
  EXPECT_EQ(list(1).text(1), "B.ZIP\t2K\t01-Jan-92\tb\t");
}

TEST_F(Catalog, EachLibraryGetsOneComboBoxLine) {
  std::string capture = "A.ZIP 5 1K 01-Jan-92 a\nB.ZIP 5 1K 01-Jan-92 b\nC.ZIP 7 1K 01-Jan-92 c\n";
  EXPECT_EQ(loadText(capture), 3);
  ASSERT_EQ(combo_.count(), 2);
  EXPECT_EQ(combo_.text(0), "05 Library");
  EXPECT_EQ(combo_.text(1), "07 Library");
  EXPECT_EQ(combo_.data(1), 7u);
  // Flags left at -1 keep the libraries from being added again.
  EXPECT_EQ(loadText(capture), 3);
  EXPECT_EQ(combo_.count(), 2);
  EXPECT_EQ(list(5).count(), 4);  // the lists are not emptied by the loader
}

TEST_F(Catalog, MixedCaptureWithWindowsLineEnds) {
  EXPECT_EQ(load(dataPath("catalog_mixed.cap")), 2);
  ASSERT_EQ(list(2).count(), 2);
  EXPECT_EQ(list(2).text(0), "NOTES.TXT\t1K\t01-Mar-92\t\t");
  EXPECT_EQ(list(2).text(1), "BOOK.ZIP\t12K\t02-Mar-92\tA book\t");  // the last line, without a line end
  EXPECT_EQ(list(2).data(0), 1u);
  EXPECT_EQ(list(2).data(1), 108u);  // after four lines ending in CR LF
  ASSERT_EQ(combo_.count(), 1);
  EXPECT_EQ(combo_.text(0), "02 Library");
}

TEST_F(Catalog, LongLinesAreExaminedInPiecesOf127Bytes) {
  std::string filler(127, '-');
  EXPECT_EQ(loadText(filler + "X.ZIP 1 1K 01-Jan-92 Second piece\n"), 1);
  ASSERT_EQ(list(1).count(), 1);
  EXPECT_EQ(list(1).data(0), 128u);  // the piece's own position
  EXPECT_EQ(list(1).text(0), "X.ZIP\t1K\t01-Jan-92\tSecond piece\t");
  // A line of exactly 127 bytes before its line end is one piece; its line end comes alone.
  list(1).clear();
  std::string exact = "A.ZIP 1 1K 01-Jan-92 " + std::string(106, 'a');
  ASSERT_EQ(exact.size(), 127u);
  EXPECT_EQ(loadText(exact + "\r\nB.ZIP 1 1K 01-Jan-92 b\n"), 2);
  ASSERT_EQ(list(1).count(), 2);
  EXPECT_EQ(list(1).data(1), 130u);
  EXPECT_EQ(list(1).text(1), "B.ZIP\t1K\t01-Jan-92\tb\t");
}

TEST_F(Catalog, FailuresAddNothing) {
  list(1).add("kept");
  EXPECT_EQ(load(dataPath("no-such-file.cap")), 0);
  EXPECT_EQ(list(1).count(), 1);
  EXPECT_EQ(lib().W20LOADCATALOG(nullptr, kLibraries, table_.data(), flags_, 0, nullptr), 0);
  std::string path = writeFile("one.cap", "A.ZIP 1 1K 01-Jan-92 a\n");
  EXPECT_EQ(lib().W20LOADCATALOG(path.c_str(), kLibraries, nullptr, flags_, 0, nullptr), 0);
  EXPECT_EQ(loadText(""), 0);
}

TEST_F(Catalog, AListBoxThatRefusesTheLineDoesNotCountIt) {
  table_[1] = 0;  // no control: every message answers LB_ERR
  EXPECT_EQ(loadText("A.ZIP 1 1K 01-Jan-92 a\nB.ZIP 2 1K 01-Jan-92 b\n"), 1);
  EXPECT_EQ(list(2).count(), 1);
}

TEST_F(Catalog, CountsPast65535Entries) {
  std::string capture;
  for (int i = 0; i < 70000; ++i) capture += "F" + std::to_string(i) + ".ZIP 1 1K 01-Jan-92 t\n";
  EXPECT_EQ(loadText(capture), 70000);
  EXPECT_EQ(list(1).count(), 70000);
  EXPECT_EQ(list(1).text(69999), "F69999.ZIP\t1K\t01-Jan-92\tt\t");
}

}  // namespace
}  // namespace zephyn::testing
