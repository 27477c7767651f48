// table_sort_test.cpp: SORTTABLE's eight element types through the program's binding.
#include "library_fixture.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace zephyn::testing {
namespace {

using host::OwnedString;
using TableSort = LibraryTest;

// Types 0 and 1 give the same signed order here. Read as unsigned, -30000 would be 35536 and would
// land after 30000.
TEST_F(TableSort, SixteenBitValuesSortBySignedValue) {
  for (int16_t type : {0, 1}) {
    std::vector<int16_t> table = {5, -3, 30000, -30000};
    EXPECT_EQ(lib().SORTTABLE(table.data(), 4, type), 0);
    EXPECT_EQ(table, (std::vector<int16_t>{-30000, -3, 5, 30000})) << "type " << type;
  }
}

TEST_F(TableSort, ThirtyTwoBitValuesSortSignedOrUnsigned) {
  std::vector<int32_t> table = {1, -1};
  lib().SORTTABLE(table.data(), 2, 2);
  EXPECT_EQ(table, (std::vector<int32_t>{-1, 1}));
  // The table now holds -1, 1 from the signed sort, so the unsigned one has to swap them: -1 has
  // the bits of 4294967295.
  lib().SORTTABLE(table.data(), 2, 3);  // as unsigned, -1 is the largest
  EXPECT_EQ(table, (std::vector<int32_t>{1, -1}));
}

// Both counts, 60000 and 40000, are above 32767, so they hold only if the library reads the count
// as unsigned 16 bit. The fixed seed makes each run sort the same data.
TEST_F(TableSort, LargeTablesWithManyEqualValuesSort) {
  std::mt19937 random(7);
  std::vector<uint32_t> table(60000);
  // About one value in fifty is drawn from the full range; the others lie in 0 to 6, which gives
  // long runs of equal keys.
  for (uint32_t& v : table) v = random() % 50 == 0 ? random() : random() % 7;
  std::vector<uint32_t> expected = table;
  std::sort(expected.begin(), expected.end());
  lib().SORTTABLE(table.data(), static_cast<uint16_t>(table.size()), 3);
  EXPECT_EQ(table, expected);
  std::vector<int16_t> descending(40000);
  // Strictly falling input, from 20000 down to 20000 - 39999 = -19999, which still fits 16 bits.
  for (size_t i = 0; i < descending.size(); ++i) descending[i] = static_cast<int16_t>(20000 - static_cast<int>(i));
  lib().SORTTABLE(descending.data(), static_cast<uint16_t>(descending.size()), 0);
  EXPECT_TRUE(std::is_sorted(descending.begin(), descending.end()));
}

// Builds tables of host string handles for types 4 and 5. The sort moves handles about in the
// table, while owned_ keeps its own list of them, so release does not depend on the order the sort
// leaves.
class HostStringTable : public LibraryTest {
 protected:
  // The handles returned are plain copies without ownership; they stay valid until owned_ is
  // cleared in TearDown.
  std::vector<HostString> table(const std::vector<std::string>& texts) {
    std::vector<HostString> handles;
    for (const std::string& t : texts) {
      owned_.emplace_back(host::runtime().strings.create(t.data(), static_cast<uint16_t>(t.size())));
      handles.push_back(owned_.back().get());
    }
    return handles;
  }
  std::vector<std::string> texts(const std::vector<HostString>& handles) {
    std::vector<std::string> out;
    for (HostString h : handles) out.push_back(host::runtime().strings.str(h));
    return out;
  }

 // Members outlive TearDown, because the fixture object is destroyed after it, so the strings have
 // to go here by hand.
 void TearDown() override {
    owned_.clear();  // released before the fixture counts the host's strings
    LibraryTest::TearDown();
  }

 private:
  std::vector<OwnedString> owned_;
};

// Type 5 ignores case, so "apple" and "APPLE" are equal and the sort need not keep their order.
TEST_F(HostStringTable, TextOrderWithoutCaseKeepsShorterTextsFirst) {
  std::vector<HostString> t = table({"Apple pie", "apple", "APPLE"});
  lib().SORTTABLE(t.data(), 3, 5);
  std::vector<std::string> sorted = texts(t);
  EXPECT_EQ(sorted[2], "Apple pie");  // the two of length 5 come first, in either order
  EXPECT_TRUE((sorted[0] == "apple" && sorted[1] == "APPLE") || (sorted[0] == "APPLE" && sorted[1] == "apple"));
}

TEST_F(HostStringTable, TextOrderWithCaseComparesBytes) {
  std::vector<HostString> t = table({"apple", "Apple pie", "APPLE"});
  lib().SORTTABLE(t.data(), 3, 4);
  // "P" (0x50) is below "p" (0x70), which puts "APPLE" before "Apple pie", and "a" (0x61) follows
  // both.
  EXPECT_EQ(texts(t), (std::vector<std::string>{"APPLE", "Apple pie", "apple"}));
}

TEST_F(HostStringTable, BytesAboveSevenBitsAreLargerAndKeepTheirCase) {
  std::vector<HostString> t = table({"\xE9t\xE9", "zoo", "Zoo", "\xC9T\xC9", ""});
  lib().SORTTABLE(t.data(), 5, 5);
  // Positions 1 and 2 go unchecked, since "zoo" and "Zoo" are equal without case. As signed bytes
  // 0xC9 and 0xE9 would be negative and come before "z".
  std::vector<std::string> sorted = texts(t);
  EXPECT_EQ(sorted[0], "");
  EXPECT_EQ(sorted[3], "\xC9T\xC9");  // 0xC9 < 0xE9 as unsigned; neither folds
  EXPECT_EQ(sorted[4], "\xE9t\xE9");
}

TEST_F(HostStringTable, StringsTheHostDoesNotKnowSortAsEmpty) {
  std::vector<HostString> t = table({"b", "a"});
  t.push_back(0);
  // Neither 0 nor 999999 stands for a string made here. Both must sort ahead of "a", which leaves
  // the real texts at positions 2 and 3.
  t.push_back(999999);
  lib().SORTTABLE(t.data(), 4, 4);
  EXPECT_EQ(texts(t)[2], "a");
  EXPECT_EQ(texts(t)[3], "b");
}

// Type 6 compares bytes, so capitals lead; type 7 ignores case. Each element holds its text in
// place, here three letters and a NUL, and the sort moves the four bytes together.
TEST_F(TableSort, FourByteElementsSortByTheTextThatBeginsAtThem) {
  char table[5][4] = {{'d', 'o', 'g', 0}, {'C', 'a', 't', 0}, {'a', 'n', 't', 0}, {'B', 'e', 'e', 0}, {'c', 'o', 'w', 0}};
  lib().SORTTABLE(table, 5, 6);
  EXPECT_STREQ(table[0], "Bee");
  EXPECT_STREQ(table[1], "Cat");
  EXPECT_STREQ(table[2], "ant");
  EXPECT_STREQ(table[4], "dog");
  lib().SORTTABLE(table, 5, 7);
  EXPECT_STREQ(table[0], "ant");
  EXPECT_STREQ(table[1], "Bee");
  EXPECT_STREQ(table[2], "Cat");
  EXPECT_STREQ(table[3], "cow");
}

TEST_F(TableSort, FourByteTextsWithoutANulStopAtTheTablesEnd) {
  // Two tables side by side: the sort of the first must not read into the second,
  // and the elements are only rearranged.
  struct {
    char first[8][4];
    char guard[4];
  } area;
  std::memset(&area, 'Z', sizeof area);
  const char* words = "wxyzabcdqrstefghmnopijklstuv1234";
  // The 32 letters and digits fill the eight elements with no NUL, so the text of an element runs
  // on through those after it.
  std::memcpy(area.first, words, 32);
  lib().SORTTABLE(area.first, 8, 6);
  std::vector<std::string> elements;
  for (auto& e : area.first) elements.emplace_back(e, 4);
  std::vector<std::string> original;
  for (int i = 0; i < 8; ++i) original.emplace_back(words + 4 * i, 4);
  // Moving an element changes the text its neighbours begin, so no fixed order is expected.
  // Sorting both copies checks that the same eight elements are still there.
  std::sort(elements.begin(), elements.end());
  std::sort(original.begin(), original.end());
  EXPECT_EQ(elements, original);
  EXPECT_EQ(std::string(area.guard, 4), "ZZZZ");
}

TEST_F(TableSort, UnknownTypesAndShortTablesAreLeftUnchanged) {
  std::vector<int32_t> table = {3, 1, 2};
  // The known types are 0 to 7, so 8 is the first one past them. The table is out of order on
  // purpose: a sort by mistake would show.
  for (int16_t type : {8, 9, -1, 100}) {
    EXPECT_EQ(lib().SORTTABLE(table.data(), 3, type), 0);
    EXPECT_EQ(table, (std::vector<int32_t>{3, 1, 2}));
  }
  EXPECT_EQ(lib().SORTTABLE(table.data(), 1, 2), 0);
  EXPECT_EQ(lib().SORTTABLE(table.data(), 0, 2), 0);
  EXPECT_EQ(table, (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(lib().SORTTABLE(nullptr, 5, 2), 0);
}

}  // namespace
}  // namespace zephyn::testing
