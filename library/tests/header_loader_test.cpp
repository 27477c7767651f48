// header_loader_test.cpp: header scans into section list boxes and the section combo box, with chosen threads selected.
#include "library_fixture.h"
#include "message_records.h"

#include <memory>
#include <string>
#include <vector>

namespace zephyn::testing {
namespace {

using controls::ComboBoxModel;
using controls::ListBoxModel;

// The list boxes of n sections and the combo box, handed to the library as the program does.
class HeaderLoader : public LibraryTest {
 protected:
  // Registers list box i at index i and the combo box at index sections + 1, which is why the
  // table has sections + 2 slots. No control is registered at the index between them.
  void build(uint16_t sections) {
    table_.assign(static_cast<size_t>(sections) + 2, 0);
    for (uint16_t i = 0; i < sections; ++i) {
      lists_.push_back(std::make_unique<ListBoxModel>(ListBoxModel::Selection::Multiple));
      handles_.push_back(std::make_unique<host::ScopedControl>(controls(), *lists_.back()));
      EXPECT_EQ(lib().W42LOADCTLS(*handles_.back(), i, table_.data()), 1);
    }
    handles_.push_back(std::make_unique<host::ScopedControl>(controls(), combo_));
    EXPECT_EQ(lib().W42LOADCTLS(*handles_.back(), static_cast<uint16_t>(sections + 1), table_.data()), 1);
  }
  // Call it once per test: a second call would append new list boxes to lists_, while items() went
  // on reading the first ones.
  std::string load(const std::string& path, uint16_t sections) {
    build(sections);
    host::OwnedString date(lib().W42LOADHDRS(path.c_str(), sections, table_.data()));
    return date.str();
  }
  // Each item as "text|data" with a "*" in front of a selected one.
  std::vector<std::string> items(size_t section) const {
    // A selected item starts with "*". The number after "|" is the item's data, which is the
    // thread's number.
    std::vector<std::string> out;
    const ListBoxModel& l = *lists_[section];
    for (int32_t i = 0; i < l.count(); ++i)
      out.push_back((l.isSelected(i) ? "*" : "") + std::string(l.text(i)) + "|" + std::to_string(l.data(i)));
    return out;
  }
  std::vector<std::string> sections() const {
    std::vector<std::string> out;
    // The data is printed as a signed number, so a negative section number would show as such.
    for (int32_t i = 0; i < combo_.count(); ++i)
      out.push_back(combo_.text(i) + "|" + std::to_string(static_cast<int32_t>(combo_.data(i))));
    return out;
  }

  std::vector<HostControl> table_;
  std::vector<std::unique_ptr<ListBoxModel>> lists_;
  ComboBoxModel combo_;
  // Declared last so that it is destroyed first: the controls go away while the models they were
  // made from still exist.
  std::vector<std::unique_ptr<host::ScopedControl>> handles_;
};

using Items = std::vector<std::string>;

TEST_F(HeaderLoader, ScanWithSelectionFile) {
  EXPECT_EQ(load(dataPath("messages/HEADERS.MQS"), 13), "06-Feb-92")
      << "the last marker read, not the one passed over while looking for a reply count";
  // An item's text is the subject, the reply count and the thread number, each followed by a TAB;
  // the count stays empty for a thread without replies. "A S Class" has " S " inside the subject,
  // so the section cannot simply be taken from the first " S ".
  EXPECT_EQ(items(4), (Items{"A S Class\t12\t123\t|123", "*Printer trouble\t\t124\t|124", "No replies here\t\t125\t|125"}));
  EXPECT_EQ(items(7), (Items{"*Soil\t1\t130\t|130", "Late bloomers\t\t133\t|133"}));
  EXPECT_EQ(items(12), (Items{"Compost\t\t131\t|131", "Worms\t\t132\t|132"}));
  for (size_t s : {0, 1, 2, 3, 5, 6, 8, 9, 10, 11}) EXPECT_TRUE(items(s).empty()) << s;
  // Only sections that received a thread are listed, with two digits in the text and the plain
  // number as data.
  EXPECT_EQ(sections(), (Items{"04 Hardware|4", "07 General|7", "12 Compost Heaps|12"}));
}

// Five sections mean the list boxes 0 to 4, so threads of sections 7 and 12 have nowhere to go and
// get no combo box entry either.
TEST_F(HeaderLoader, FewerSectionsSkipThreadsOfTheOthers) {
  // Section 12 is skipped, so nothing looks ahead past the third marker: its date counts.
  EXPECT_EQ(load(dataPath("messages/HEADERS.MQS"), 5), "07-Feb-92");
  EXPECT_EQ(items(4).size(), 3u);
  EXPECT_EQ(sections(), (Items{"04 Hardware|4"}));
}

TEST_F(HeaderLoader, WithoutSelectionFileNothingIsSelected) {
  std::string content = readFileBytes(dataPath("messages/HEADERS.MQS"));
  // The same bytes under a name that has no selection file next to it: the items match those of
  // ScanWithSelectionFile except for the "*".
  std::string path = writeFile("NOSEL.MQS", content);
  load(path, 13);
  EXPECT_EQ(items(4)[1], "Printer trouble\t\t124\t|124");
  EXPECT_EQ(items(7)[0], "Soil\t1\t130\t|130");
}

TEST_F(HeaderLoader, ThreadLineShapes) {
  std::string content =
      "7: Just digits S 1/One\r\n"
      "8: Lower s here s 1/One\r\n"
      "   9: Indented S 0/Zero\r\n"
      "\t2 Replies\r\n"
      "10 No colon S 1/One\r\n"
      "11: No section S /One\r\n"
      "12: Subject only\r\n"
      "13: Trailing blanks   S 1/One   \r\n";
  std::string path = writeFile("SHAPES.HDR", content);
  // The text holds no begin marker, so there is no date to return.
  EXPECT_EQ(load(path, 2), "");
  EXPECT_EQ(items(1), (Items{"Just digits\t\t7\t|7", "Lower s here\t\t8\t|8", "Trailing blanks\t\t13\t|13"}));
  // The reply count line belongs to the thread line directly before it, here number 9.
  EXPECT_EQ(items(0), (Items{"Indented\t2\t9\t|9"})) << "a TAB indents a reply count line too";
  // Sections stand in the order in which their first thread was met, not by number: 1 comes before
  // 0.
  EXPECT_EQ(sections(), (Items{"01 One|1", "00 Zero|0"}));
}

TEST_F(HeaderLoader, MissingCaptureTouchesNothing) {
  // The controls are registered as usual, so empty lists here mean that the scan added nothing,
  // not that it had nowhere to put it.
  EXPECT_EQ(load(dataPath("messages/MISSING.MQS"), 13), "");
  EXPECT_TRUE(items(4).empty());
  EXPECT_TRUE(sections().empty());
}

}  // namespace
}  // namespace zephyn::testing
