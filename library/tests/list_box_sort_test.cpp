// list_box_sort_test.cpp: LBSORT on the program's list box models, in place and through the standard messages.
#include "library_fixture.h"
#include "standard_messages_only.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace zephyn::testing {
namespace {

using controls::ListBoxModel;

// In place with the texts handed a run at a time, in place one text at a time, or
// through the standard messages.
enum class Path { InPlace, ItemByItem, Messages };

std::unique_ptr<controls::Control> wrapperFor(ListBoxModel& list, Path path) {
  if (path == Path::Messages) return std::make_unique<StandardMessagesOnly>(list);
  if (path == Path::ItemByItem) return std::make_unique<ItemVisitsOnly>(list);
  return nullptr;
}

// The control LBSORT is handed for a model: the model itself, or the model behind
// fewer messages.
class SortTarget {
 public:
  SortTarget(host::ControlRegistry& registry, ListBoxModel& list, Path path)
      : wrapper_(wrapperFor(list, path)), handle_(registry, wrapper_ ? *wrapper_ : list) {}
  operator HostControl() const { return handle_; }

 private:
  std::unique_ptr<controls::Control> wrapper_;
  host::ScopedControl handle_;
};

std::string pathName(const ::testing::TestParamInfo<Path>& info) {
  switch (info.param) {
    case Path::InPlace: return "InPlace";
    case Path::ItemByItem: return "ItemByItem";
    default: return "Messages";
  }
}

class ListBoxSort : public LibraryTest, public ::testing::WithParamInterface<Path> {
 protected:
  ListBoxModel list{ListBoxModel::Selection::Multiple};
  SortTarget handle{controls(), list, GetParam()};
  bool inPlace() const { return GetParam() != Path::Messages; }

  // Adds the lines with item values 1, 2, 3, ... in the order given.
  void fill(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      int32_t at = list.add(line);
      list.setData(at, static_cast<uint32_t>(at + 1));
    }
  }
  std::vector<std::string> column(int k) const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.count(); ++i) {
      std::string t(list.text(i));
      size_t start = 0;
      for (int c = 0; c < k && start != std::string::npos; ++c) {
        start = t.find('\t', start);
        if (start != std::string::npos) ++start;
      }
      out.push_back(start == std::string::npos ? "" : t.substr(start, t.find('\t', start) - start));
    }
    return out;
  }
  std::vector<uint32_t> values() const {
    std::vector<uint32_t> out;
    for (int32_t i = 0; i < list.count(); ++i) out.push_back(list.data(i));
    return out;
  }
};

const std::vector<std::string> kCatalog = {
    "GRAPH.ZIP\t45K\t07-Feb-92\tChart program\t", "NOTES.TXT\t1K\t09-Jan-93\tNotes\t",
    "BOOK.ARC\t9K\t10-Jan-91\tA book\t", "TOOLS.ZIP\t120K\t02-Mar-92\tTools\t"};

TEST_P(ListBoxSort, SizesSortByTheirValueUpToTheK) {
  fill(kCatalog);
  lib().LBSORT(handle, 1, 3, 2);
  EXPECT_EQ(column(1), (std::vector<std::string>{"1K", "9K", "45K", "120K"}));
  lib().LBSORT(handle, 1, -3, 2);
  EXPECT_EQ(column(1), (std::vector<std::string>{"120K", "45K", "9K", "1K"}));
}

TEST_P(ListBoxSort, DatesSortChronologicallyAndAsTextByTheirCharacters) {
  fill(kCatalog);
  lib().LBSORT(handle, 2, 6, 2);
  EXPECT_EQ(column(2), (std::vector<std::string>{"10-Jan-91", "07-Feb-92", "02-Mar-92", "09-Jan-93"}));
  lib().LBSORT(handle, 2, -6, 2);
  EXPECT_EQ(column(2), (std::vector<std::string>{"09-Jan-93", "02-Mar-92", "07-Feb-92", "10-Jan-91"}));
  lib().LBSORT(handle, 2, 0, 20);
  EXPECT_EQ(column(2), (std::vector<std::string>{"02-Mar-92", "07-Feb-92", "09-Jan-93", "10-Jan-91"}));
}

TEST_P(ListBoxSort, MonthDayYearDatesSortChronologically) {
  fill({"a\t12-31-91\t", "b\t01-15-92\t", "c\t02-07-92\t", "d\t11-01-90\t"});
  lib().LBSORT(handle, 1, 7, 2);
  EXPECT_EQ(column(0), (std::vector<std::string>{"d", "a", "b", "c"}));
}

TEST_P(ListBoxSort, FileTypesSortByExtensionThenName) {
  fill({"B.ZIP\t", "A.ZIP\t", "B.ARC\t", "README\t", "c.arc\t"});
  lib().LBSORT(handle, 0, 10, 13);
  EXPECT_EQ(column(0), (std::vector<std::string>{"README", "B.ARC", "c.arc", "A.ZIP", "B.ZIP"}));
  lib().LBSORT(handle, 0, -10, 13);
  EXPECT_EQ(column(0), (std::vector<std::string>{"B.ZIP", "A.ZIP", "c.arc", "B.ARC", "README"}));
}

TEST_P(ListBoxSort, TextSortsIgnoreCaseAndComeInEitherDirection) {
  fill({"delta\t", "Bravo\t", "alpha\t", "CHARLIE\t"});
  lib().LBSORT(handle, 0, 1, 40);
  EXPECT_EQ(column(0), (std::vector<std::string>{"alpha", "Bravo", "CHARLIE", "delta"}));
  lib().LBSORT(handle, 0, -1, 40);
  EXPECT_EQ(column(0), (std::vector<std::string>{"delta", "CHARLIE", "Bravo", "alpha"}));
}

TEST_P(ListBoxSort, SignedAndUnsignedKindsPlaceNegativeValuesApart) {
  struct Case {
    int16_t type;
    std::vector<std::string> order;
  } cases[] = {
      {2, {"-1", "0", "7"}},           // signed 16-bit
      {3, {"0", "7", "-1"}},           // unsigned 16-bit: -1 is 65535
      {4, {"-1", "0", "7"}},           // signed 32-bit
      {5, {"0", "7", "-1"}},           // unsigned 32-bit
  };
  for (const Case& c : cases) {
    list.clear();
    fill({"7\t", "-1\t", "0\t"});
    lib().LBSORT(handle, 0, c.type, 4);
    EXPECT_EQ(column(0), c.order) << "type " << c.type;
  }
  list.clear();
  fill({"70000\t", "-70000\t", "1\t", "3000000000\t"});
  lib().LBSORT(handle, 0, 2, 2);  // kept in 16 bits: 70000 is 4464, -70000 is -4464
  EXPECT_EQ(column(0), (std::vector<std::string>{"-70000", "1", "70000", "3000000000"}));
  lib().LBSORT(handle, 0, 4, 4);  // 3000000000 does not fit a signed 32-bit value
  EXPECT_EQ(column(0), (std::vector<std::string>{"3000000000", "-70000", "1", "70000"}));
  lib().LBSORT(handle, 0, 5, 4);
  EXPECT_EQ(column(0), (std::vector<std::string>{"1", "70000", "3000000000", "-70000"}));
}

// Long lists of numbers go by digits over the bits in which their keys differ: every span
// (one bit to all 32, starting low or high) must give the order a stable sort gives, in both
// directions, ties in list order.
TEST_P(ListBoxSort, LongListsOfNumberKeysSortStablyWhateverBitsTheyDifferIn) {
  std::mt19937 random(7);
  struct Span {
    unsigned bits, shift;
    uint32_t common;  // the bits no key differs in
  } spans[] = {{1, 0, 0}, {11, 0, 0}, {12, 3, 0x40000000}, {20, 0, 0}, {22, 9, 0x80000000}, {23, 0, 0}, {32, 0, 0}};
  const int n = 6000;
  for (const Span& span : spans) {
    for (int16_t type : {5, -5}) {
      list.clear();
      std::vector<std::pair<uint32_t, uint32_t>> expected;  // (key, item value)
      for (int i = 0; i < n; ++i) {
        const uint32_t mask = span.bits == 32 ? ~uint32_t{0} : (uint32_t{1} << span.bits) - 1;
        const uint32_t key = span.common | ((static_cast<uint32_t>(random()) % (i % 4 ? mask : 8) & mask) << span.shift);
        list.setData(list.add(std::to_string(key) + "\t"), static_cast<uint32_t>(i));
        expected.emplace_back(key, static_cast<uint32_t>(i));
      }
      std::stable_sort(expected.begin(), expected.end(),
                       [type](const auto& a, const auto& b) { return type > 0 ? a.first < b.first : a.first > b.first; });
      lib().LBSORT(handle, 0, type, 12);
      ASSERT_EQ(list.count(), n);
      for (int32_t i = 0; i < n; ++i)
        ASSERT_EQ(list.data(i), expected[static_cast<size_t>(i)].second) << span.bits << " bits, type " << type << ", at " << i;
    }
  }
}

TEST_P(ListBoxSort, ItemsWithoutTheColumnSortWithAnEmptyOrZeroKey) {
  // "x\tlate" has no column 1: text after the last TAB is never a column.
  fill({"a\tbeta\t", "x\tlate", "b\talpha\t", "y", ""});
  lib().LBSORT(handle, 1, 0, 20);
  std::vector<std::string> first = column(0);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.begin() + 3, std::vector<std::string>{"x", "y", ""}.begin()));
  EXPECT_EQ(first[3], "b");
  EXPECT_EQ(first[4], "a");
  EXPECT_EQ(list.count(), 5);
  list.clear();
  fill({"a\t5\t", "b\t", "c\t-5\t"});
  lib().LBSORT(handle, 1, 2, 2);  // the missing number is 0
  EXPECT_EQ(column(0), (std::vector<std::string>{"c", "b", "a"}));
  // The file type key of a missing column is empty too: before the three blanks of an
  // empty column without a ".", in either direction.
  for (int16_t type : {10, -10}) {
    list.clear();
    fill({"empty\t\t", "none\t", "dotted\t.A\t"});
    lib().LBSORT(handle, 1, type, 13);
    EXPECT_EQ(column(0), type > 0 ? (std::vector<std::string>{"none", "empty", "dotted"})
                                  : (std::vector<std::string>{"dotted", "empty", "none"}))
        << "type " << type;
  }
}

// Keys that agree on their first eight bytes, or end within them, still come in byte order with a
// key before every longer key it begins; against std::sort of the upper-cased texts, both directions.
TEST_P(ListBoxSort, TextKeysAroundTheirFirstEightBytesKeepByteOrder) {
  std::vector<std::string> names = {"ABCDEFGH", "abcdefg", "ABCDEFGHI", "ABCDEFGHA", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPA",
                                    "ABCDEFG~", "ABCD", "A", "", "ABCDEFGH ", "ABCDEFGHB", "B", "abcdefghi2", "ABCDEFGHI1"};
  std::vector<std::string> lines;
  for (const std::string& n : names) lines.push_back(n + "\t");
  fill(lines);
  std::vector<std::string> expected = names;
  auto upper = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
  };
  std::stable_sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) { return upper(a) < upper(b); });
  lib().LBSORT(handle, 0, 1, 40);
  EXPECT_EQ(column(0), expected);
  lib().LBSORT(handle, 0, -1, 40);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(column(0), expected);
}

// Long lists go by buckets of the keys' first eight bytes, then by comparison where those agree:
// numbered names (the pattern that once drove the quicksort to its fallback), names that agree on
// eight bytes and more, short and empty keys, mixed case, and keys cut at the width. Three sets of
// names: first bytes of every kind; names that begin alike, so their prefixes differ only within
// a few bytes; and names whose first eight bytes all agree.
TEST_P(ListBoxSort, LongListsOfTextKeysKeepByteOrderInBothDirections) {
  const std::vector<std::vector<const char*>> stemSets = {
      {"FILE", "file", "ABCDEFGH", "abcdefghij", "Z", "", "ABCDEFG", "~x"},
      {"FILE", "file", "FILE0", "fIlE99", "FILE1234", "FILE12345678", "FILE"},
      {"ABCDEFGH", "abcdefgh", "ABCDEFGHI", "abcdefghij", "ABCDEFGH~"},
  };
  for (size_t set = 0; set < stemSets.size(); ++set) {
    const std::vector<const char*>& stems = stemSets[set];
    std::mt19937 random(19);
    std::vector<std::string> names;
    for (int i = 0; i < 6000; ++i)
      names.push_back(std::string(stems[random() % stems.size()]) + (random() % 4 ? std::to_string(random() % 5000) : "") +
                      (i % 2 ? ".ZIP" : ".txt"));
    std::vector<std::string> lines;
    for (const std::string& n : names) lines.push_back(n + "\tsize\t");
    list.clear();
    fill(lines);
    const size_t width = 12;  // keys of width - 1 characters: a cut inside some names
    auto key = [&](const std::string& t) {
      std::string k = t.substr(0, width - 1);
      for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return k;
    };
    std::vector<std::string> expected;
    for (const std::string& n : names) expected.push_back(key(n));
    std::sort(expected.begin(), expected.end());
    auto keysNow = [&] {
      std::vector<std::string> keys;
      for (const std::string& n : column(0)) keys.push_back(key(n));
      return keys;
    };
    lib().LBSORT(handle, 0, 1, static_cast<int16_t>(width));
    EXPECT_EQ(keysNow(), expected) << "names of set " << set;
    lib().LBSORT(handle, 0, -1, static_cast<int16_t>(width));
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(keysNow(), expected) << "names of set " << set << ", descending";
  }
}

// Equal number keys keep their order in the list, in both directions, in a list long enough to be
// partitioned by the comparison sort (and too short for the buckets).
TEST_P(ListBoxSort, EqualNumberKeysKeepTheirListOrder) {
  std::vector<std::string> lines;
  for (int i = 0; i < 60; ++i) lines.push_back("F" + std::to_string(i) + "\t" + std::to_string((i * 7) % 4) + "K\t");
  fill(lines);
  for (int16_t type : {4, -4}) {
    for (int32_t i = 0; i < list.count(); ++i) list.setData(i, static_cast<uint32_t>(i));
    std::vector<std::pair<int, uint32_t>> expected;  // (size, place before the sort)
    for (int32_t i = 0; i < list.count(); ++i) expected.emplace_back(std::stoi(column(1)[static_cast<size_t>(i)]), i);
    std::stable_sort(expected.begin(), expected.end(), [type](const auto& a, const auto& b) {
      return type > 0 ? a.first < b.first : a.first > b.first;
    });
    std::vector<uint32_t> places;
    for (const auto& e : expected) places.push_back(e.second);
    lib().LBSORT(handle, 1, type, 2);
    EXPECT_EQ(values(), places) << "type " << type;
  }
}

// Names that end within a line's first sixteen bytes, the file names of a catalog, at every length
// around the eight bytes of a word: names of 0 to 16 bytes, bytes above 0x7F, below the TAB and next to the letters,
// names equal but for case (ties: they keep their order in the list, in both directions), lines just
// long enough and one byte short of it, widths that cut no name and widths that do. Short lists and
// lists long enough for the buckets.
TEST_P(ListBoxSort, NamesWithinTheFirstSixteenBytesOfTheLineSortStablyByTheirBytes) {
  const std::vector<std::string> shortNames = {
      "", "a", "B", "readme", "README", "abcdefg", "ABCDEFG", "abcdefgh", "ABCDEFGH", "abcdefghi", "ABCDEFGHI",
      "abcdefgh@", "abcdefgh[", "abcdefgh`", "abcdefgh{", "file0001.zip", "FILE0001.ZIP", "file0001.zi",
      "abcdefghijklmno", "ABCDEFGHIJKLMNO", "abcdefghijklmnop", "abcdefghijklmn\xE9", "\xE9t\xE9.txt", "\xC9T\xC9.TXT",
      "abcdefgh\xFF", "abcdefgh\x80", "\x7F", "\x80", "~", "abcdefg\xFF",
      // bytes below the TAB: a key that took its TAB would sort above them
      "\x01", "ab", "ab\x01", "abcdef\x08", "abcdefgh\x01", "abcdefghij", "abcdefghij\x02", "abcdefghijklm\x01"};
  auto keyOf = [](const std::string& name, size_t width) {
    std::string k = name.substr(0, width - 1);
    for (char& c : k)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return k;
  };
  auto byBytes = [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  };
  std::vector<std::string> longNames;
  for (int i = 0; i < 5000; ++i) longNames.push_back(shortNames[static_cast<size_t>(i) % shortNames.size()] + std::to_string(i % 700));
  const std::vector<std::string>* const nameSets[] = {&shortNames, &longNames};
  for (const std::vector<std::string>* names : nameSets) {
    for (size_t width : {256u, 17u, 16u, 9u}) {
      for (size_t lineLength : {15u, 16u, 40u}) {  // the second column pads the line to this length where it can
        std::vector<std::string> lines;
        for (const std::string& n : *names) {
          std::string line = n + "\t";
          line += std::string(line.size() + 1 < lineLength ? lineLength - line.size() - 1 : 0, 'x') + "\t";
          lines.push_back(line);
        }
        list.clear();
        fill(lines);
        for (int16_t direction : {1, -1}) {
          // Each line's value is its place in the list before this sort: the order of ties shows.
          std::vector<std::string> before;
          for (int32_t i = 0; i < list.count(); ++i) {
            list.setData(i, static_cast<uint32_t>(i));
            before.push_back(std::string(list.text(i)));
          }
          std::vector<size_t> expected(before.size());
          std::vector<std::string> keys;
          for (size_t i = 0; i < expected.size(); ++i) {
            expected[i] = i;
            keys.push_back(keyOf(before[i].substr(0, before[i].find('\t')), width));
          }
          std::stable_sort(expected.begin(), expected.end(), [&](size_t a, size_t b) {
            return direction > 0 ? byBytes(keys[a], keys[b]) : byBytes(keys[b], keys[a]);
          });
          std::vector<std::string> expectedLines;
          for (size_t i : expected) expectedLines.push_back(before[i]);
          std::vector<uint32_t> expectedValues(expected.begin(), expected.end());
          lib().LBSORT(handle, 0, direction, static_cast<int16_t>(width));
          std::vector<std::string> sorted;
          for (int32_t i = 0; i < list.count(); ++i) sorted.push_back(std::string(list.text(i)));
          ASSERT_EQ(sorted, expectedLines) << names->size() << " names, width " << width << ", lines of " << lineLength
                                           << ", direction " << direction;
          ASSERT_EQ(values(), expectedValues) << names->size() << " names, width " << width << ", direction " << direction;
        }
      }
    }
  }
}

// Case is folded for 'a' to 'z' only: every other byte (the ones next to them, those above 127)
// keeps its value, in the first eight bytes of a key and beyond them, in columns 0 and 1.
TEST_P(ListBoxSort, OnlyAsciiLettersAreFoldedInTextKeys) {
  auto asciiUpper = [](std::string t) {
    for (char& c : t)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return t;
  };
  for (int k : {0, 1}) {
    std::vector<std::string> keys, lines;
    for (int b = 1; b < 256; ++b) {
      if (b == '\t') continue;
      const char c = static_cast<char>(b);
      for (std::string key : {std::string(1, c), "x" + std::string(1, c) + "y", "abcdefghi" + std::string(1, c),
                              "ABCDEFG" + std::string(2, c) + "mnopqrstu" + std::string(1, c)}) {
        keys.push_back(asciiUpper(key));
        lines.push_back(k == 0 ? key + "\t" : "name\t" + key + "\t");
      }
    }
    list.clear();
    fill(lines);
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                          [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    });
    lib().LBSORT(handle, static_cast<int16_t>(k), 0, 64);
    std::vector<std::string> sorted;
    for (const std::string& t : column(k)) sorted.push_back(asciiUpper(t));
    EXPECT_EQ(sorted, keys) << "column " << k;
  }
}

// Width 1 leaves no room for a text key, and missing columns give none: no key has a byte.
TEST_P(ListBoxSort, KeysWithoutAnyBytesStillSort) {
  fill({"b\t", "a\t", "c"});
  for (int16_t type : {0, -1, 10}) {
    lib().LBSORT(handle, 0, type, 1);
    std::vector<uint32_t> v = values();
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<uint32_t>{1, 2, 3})) << "type " << type;
  }
}

TEST_P(ListBoxSort, ValuesAndSelectionsTravelWithTheirItems) {
  fill(kCatalog);  // values 1 to 4 in catalog order
  list.setSelected(0, true);  // GRAPH.ZIP
  list.setSelected(2, true);  // BOOK.ARC
  lib().LBSORT(handle, 0, 0, 20);
  EXPECT_EQ(column(0), (std::vector<std::string>{"BOOK.ARC", "GRAPH.ZIP", "NOTES.TXT", "TOOLS.ZIP"}));
  EXPECT_EQ(values(), (std::vector<uint32_t>{3, 1, 2, 4}));
  EXPECT_EQ(list.selectedIndexes(), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(list.selectedCount(), 2);  // the count survives the sort, in place or through the messages
}

TEST_P(ListBoxSort, ASingleSelectionListKeepsItsSelectedItem) {
  ListBoxModel single;
  SortTarget h(controls(), single, GetParam());
  for (const char* t : {"c\t", "a\t", "b\t"}) single.add(t);
  single.setCurrent(0);  // "c"
  lib().LBSORT(h, 0, 0, 10);
  ASSERT_EQ(single.current(), 2);
  EXPECT_EQ(single.text(2), "c\t");
}

TEST_P(ListBoxSort, TypesWithoutAKeyRebuildTheListInItsOldOrder) {
  fill({"c\t", "a\t", "b\t"});
  list.setSelected(1, true);
  for (int16_t type : {8, 9, -8, 11, -32768}) {
    lib().LBSORT(handle, 0, type, 10);
    EXPECT_EQ(column(0), (std::vector<std::string>{"c", "a", "b"})) << type;
    EXPECT_EQ(values(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(list.selectedIndexes(), (std::vector<int32_t>{1}));
  }
  // Rebuilt each time through the messages; in place nothing is redrawn item by item.
  EXPECT_EQ(list.redrawOffCount(), inPlace() ? 0 : 5);
}

TEST_P(ListBoxSort, DrawingIsOffWhileTheListIsRefilled) {
  fill(kCatalog);
  std::vector<controls::Change::Kind> seen;
  int token = list.addListener([&](const controls::Change& c) { seen.push_back(c.kind); });
  lib().LBSORT(handle, 1, 3, 2);
  list.removeListener(token);
  EXPECT_EQ(list.redrawOffCount(), inPlace() ? 0 : 1);
  EXPECT_TRUE(list.redrawEnabled());
  // No change is shown item by item: one reset, when drawing comes back or after the move.
  EXPECT_EQ(seen, (std::vector<controls::Change::Kind>{controls::Change::Reset}));
}

TEST_P(ListBoxSort, AnEmptyListIsLeftAlone) {
  EXPECT_EQ(lib().LBSORT(handle, 0, 0, 10), 0);
  EXPECT_EQ(list.redrawOffCount(), 0);
  EXPECT_EQ(lib().LBSORT(9999, 0, 0, 10), 0);  // not a control at all
}

TEST_P(ListBoxSort, ListsLargerThanOneSegmentSortWhole) {
  // 100,000 files with long titles: far beyond 4681 items and 64 KB of text.
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    int size = (i * 7919) % 100000;
    std::string line = "F" + std::to_string(i) + ".ZIP\t" + std::to_string(size) + "K\t01-Jan-92\t" +
                       std::string(40, 'x') + "\t";
    list.setData(list.add(line), static_cast<uint32_t>(size));
  }
  list.setSelected(12345, true);
  const uint32_t selectedValue = list.data(12345);
  lib().LBSORT(handle, 1, 5, 4);
  ASSERT_EQ(list.count(), n);
  for (int32_t i = 0; i < n; ++i) ASSERT_EQ(list.data(i), static_cast<uint32_t>(i)) << i;  // sizes are 0..n-1
  EXPECT_EQ(list.selectedIndexes(), (std::vector<int32_t>{static_cast<int32_t>(selectedValue)}));
  lib().LBSORT(handle, 1, -2, 2);  // descending, signed 16-bit: the sizes wrap and turn negative
  for (int32_t i = 1; i < n; ++i)
    ASSERT_GE(static_cast<int16_t>(list.data(i - 1)), static_cast<int16_t>(list.data(i))) << i;
  EXPECT_EQ(static_cast<int16_t>(list.data(0)), 32767);
  EXPECT_EQ(static_cast<int16_t>(list.data(n - 1)), -32768);
  lib().LBSORT(handle, 0, 10, 13);  // file type: all ZIP, so by name
  EXPECT_EQ(list.text(0).substr(0, 7), "F0.ZIP\t");
  EXPECT_EQ(list.text(1).substr(0, 7), "F1.ZIP\t");
  EXPECT_EQ(list.text(2).substr(0, 8), "F10.ZIP\t");
}

INSTANTIATE_TEST_SUITE_P(EveryPath, ListBoxSort, ::testing::Values(Path::InPlace, Path::ItemByItem, Path::Messages),
                         pathName);

// Everything a sort can change in a list, in one comparable text.
std::string stateOf(const ListBoxModel& l) {
  std::string out = "current " + std::to_string(l.current()) + " top " + std::to_string(l.topIndex()) + "\n";
  for (int32_t i = 0; i < l.count(); ++i)
    out += (l.isSelected(i) ? "* " : "  ") + std::to_string(l.data(i)) + " " + std::string(l.text(i)) + "\n";
  return out;
}

// Random catalog-like lines with many equal keys, missing and odd columns, and case
// differences, so that ties, empty keys and wrapping numbers all occur.
std::vector<std::string> randomLines(std::mt19937& random, int n) {
  const char* const months[] = {"Jan", "Feb", "Dec", "xyz"};
  auto pick = [&](int k) { return static_cast<int>(random() % static_cast<unsigned>(k)); };
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) {
    std::string line;
    static const char* const names[] = {"a.zip", "B.ZIP", "b.arc", "README", "x.", ".c", "Long.NAME.txt", ""};
    line += names[pick(8)];
    line += "\t";
    switch (pick(5)) {
      case 0: line += std::to_string(pick(40)) + "K"; break;
      case 1: line += "-" + std::to_string(pick(70000)); break;
      case 2: line += std::to_string(3000000000u + static_cast<unsigned>(pick(1000))); break;
      case 3: break;
      default: line += " +" + std::to_string(pick(9)); break;
    }
    if (pick(8) == 0) {  // no more columns: text after the last TAB is none
      line += pick(2) ? "tail" : "";
      lines.push_back(line);
      continue;
    }
    line += "\t" + std::to_string(1 + pick(28)) + "-" + months[pick(4)] + "-9" + std::to_string(pick(3));
    line += "\t" + std::to_string(1 + pick(12)) + "-" + std::to_string(1 + pick(28)) + "-9" + std::to_string(pick(3));
    line += "\t" + std::string(pick(3) ? "Title" : "title") + std::string(static_cast<size_t>(pick(3)), 'z') + "\t";
    lines.push_back(line);
  }
  return lines;
}

// The model sorting itself must leave exactly what the refill through the messages
// leaves: order (ties included), values, selections, current item, for every sort type,
// both directions, both selection modes, plain and sorted lists, short and radix-long.
TEST_F(LibraryTest, SortingInPlaceLeavesWhatTheMessagesLeave) {
  std::mt19937 random(15);
  const int16_t types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (int n : {1, 2, 7, 300, 5000}) {
    for (ListBoxModel::Selection mode : {ListBoxModel::Selection::Multiple, ListBoxModel::Selection::Single}) {
      for (bool sorted : {false, true}) {
        const std::vector<std::string> lines = randomLines(random, n);
        std::vector<uint32_t> values(lines.size());
        for (uint32_t& v : values) v = static_cast<uint32_t>(random());
        for (int16_t type : types) {
          for (int16_t direction : {1, -1}) {
            for (int16_t column : {0, 1, 2, 3, 4, 7}) {
              if (n > 1000 && column > 2) continue;  // the long lists for the radix sort's sake
              ListBoxModel inPlace(mode, sorted), messages(mode, sorted);
              for (ListBoxModel* l : {&inPlace, &messages}) {
                for (size_t i = 0; i < lines.size(); ++i) l->setData(l->add(lines[i]), values[i]);
                if (mode == ListBoxModel::Selection::Multiple) {
                  for (int32_t i = 0; i < l->count(); i += 3) l->setSelected(i, true);
                  l->send(controls::LB_SETCARETINDEX, static_cast<uint32_t>(l->count() / 2), 0);
                } else {
                  l->setCurrent(l->count() / 2);
                }
              }
              const int16_t width = static_cast<int16_t>(column == 1 ? 4 : 6 + column);
              const int16_t signedType = static_cast<int16_t>(type * direction);
              SortTarget a(controls(), inPlace, Path::InPlace), b(controls(), messages, Path::Messages);
              lib().LBSORT(a, column, signedType, width);
              lib().LBSORT(b, column, signedType, width);
              ASSERT_EQ(inPlace.redrawOffCount(), 0) << "sorted through the messages after all";
              ASSERT_EQ(messages.redrawOffCount(), 1);
              ASSERT_EQ(stateOf(inPlace), stateOf(messages))
                  << n << " items, type " << signedType << ", column " << column << ", sorted " << sorted
                  << ", single " << (mode == ListBoxModel::Selection::Single);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zephyn::testing
