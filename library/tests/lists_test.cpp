// lists_test.cpp: the forum list and keyed list loaders over small list files, through the host binding.
#include "library_fixture.h"

namespace zephyn::testing {
namespace {

using controls::ListBoxModel;

// Registers one ListBoxModel with the host's controls, so a loader called with handle_ fills list_
// and the test reads the rows straight from the model. handle_ is built from list_, so it must be
// declared after it; it is then also destroyed first. controls() asks the host runtime and not
// api_, which is still null while members are initialized before SetUp.
class ListLoaders : public LibraryTest {
 protected:
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list_.count(); ++i) out.emplace_back(list_.text(i));
    return out;
  }
  ListBoxModel list_;
  host::ScopedControl handle_{controls(), list_};
};

using Texts = std::vector<std::string>;

TEST_F(ListLoaders, ForumListTakesTheLinesBetweenTheFirstTwoSeparators) {
  EXPECT_EQ(lib().W07LOADLIST(dataPath("forums.lst").c_str(), handle_), 3);
  EXPECT_EQ(texts(), (Texts{"Example Forum \tEXAMPLE\tCIS\t", "Writers' Workshop Forum \tWRITERS\tCIS\t",
                            "Gardening Forum\tGARDEN\tCIS\t"}));
  EXPECT_EQ(list_.data(0), 0u);  // no item data
}

TEST_F(ListLoaders, ForumListWithoutSecondSeparatorIsReadToTheEnd) {
  EXPECT_EQ(lib().W07LOADLIST(dataPath("forums_unterminated.lst").c_str(), handle_), 2);
  EXPECT_EQ(texts(), (Texts{"Example Forum \tEXAMPLE\tCIS\t", "PC Tech Support Forum \tPCTECH\tCIS\t"}));
}

TEST_F(ListLoaders, ForumListWithASeparatorOnlyIsEmpty) {
  // A row put in beforehand shows that the loader clears the list even when it has nothing to add.
  list_.add("left over");
  EXPECT_EQ(lib().W07LOADLIST(dataPath("forums_separator_only.lst").c_str(), handle_), 0);
  EXPECT_EQ(list_.count(), 0);
}

TEST_F(ListLoaders, MissingFileEmptiesTheListAndGivesZero) {
  list_.add("left over");
  EXPECT_EQ(lib().W07LOADLIST(dataPath("no-such-file.lst").c_str(), handle_), 0);
  EXPECT_EQ(list_.count(), 0);
  // The call above emptied the list, so the second loader needs a row of its own to clear.
  list_.add("left over");
  EXPECT_EQ(lib().W30LOADLIST(dataPath("no-such-file.ini").c_str(), handle_), 0);
  EXPECT_EQ(list_.count(), 0);
  EXPECT_EQ(lib().W30LOADLIST(nullptr, handle_), 0);
}

TEST_F(ListLoaders, KeyedListJoinsTheNoteLines) {
  EXPECT_EQ(lib().W30LOADLIST(dataPath("address_book.ini").c_str(), handle_), 3);
  EXPECT_EQ(texts(), (Texts{"70000,100\tJane Doe\tMet online\t", "71234,567\tPat Example\tDemo user here\t",
                            "72000,1\tSam Smith  \tGardener\t"}));
}

TEST_F(ListLoaders, LongLinesAreReadInPiecesOfAtMost511Bytes) {
  // The second piece of a long line is examined as a line of its own.
  std::string filler(511, 'x');
  // The 511 x's fill the first piece exactly, so the second starts at "70000,9=" and is taken as
  // an entry. The 600 y's split into 511 and 89 and give no row.
  std::string path = writeFile("long.ini", filler + "70000,9=Piece@#@Two\n" + std::string(600, 'y') + "\n");
  EXPECT_EQ(lib().W30LOADLIST(path.c_str(), handle_), 1);
  EXPECT_EQ(texts(), (Texts{"70000,9\tPiece\tTwo\t"}));
  // " + ONE CIS" has 10 bytes, so with its line end the first line is 500 + 10 + 1 = 511 and the
  // other 502 + 10 + 1 = 513. The two bytes left over from the latter form a piece that adds no
  // row.
  std::string forums = writeFile("long.lst", "-----\n" + std::string(500, 'T') + " + ONE CIS\n" +
                                                 std::string(502, 'U') + " + TWO CIS\n");
  EXPECT_EQ(lib().W07LOADLIST(forums.c_str(), handle_), 2);
  EXPECT_EQ(list_.text(0), std::string(500, 'T') + " \tONE\tCIS\t");  // 511 bytes with its line end: one piece
  EXPECT_EQ(list_.text(1), std::string(502, 'U') + " \tTWO\tCI\t");   // 513: the "S" comes in the next piece
}

}  // namespace
}  // namespace zephyn::testing
