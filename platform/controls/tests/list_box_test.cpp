// list_box_test.cpp: the list and combo box models answer the messages as the window manager's controls do.
#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"

#include <gtest/gtest.h>

#include <functional>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zephyn::controls {
namespace {

// Carries a C string the way a message does. textAt() reads it back with strlen, so the string
// must end in a zero and outlive the send() call.
Param text(const char* t) { return reinterpret_cast<Param>(t); }

TEST(ListBox, AddReturnsIndexesAndBadIndexesGiveErr) {
  ListBoxModel list;
  EXPECT_EQ(list.send(LB_ADDSTRING, 0, text("one")), 0);
  EXPECT_EQ(list.send(LB_ADDSTRING, 0, text("two")), 1);
  EXPECT_EQ(list.send(LB_GETCOUNT, 0, 0), 2);
  // copyText() checks the index before it looks at the buffer, so an index past the end gives kErr
  // whatever lParam holds.
  EXPECT_EQ(list.send(LB_GETTEXT, 5, 0), kErr);
  EXPECT_EQ(list.send(LB_SETITEMDATA, 5, 1), kErr);
  EXPECT_EQ(list.send(LB_GETTEXTLEN, 1, 0), 3);
  // LB_GETTEXT is given no buffer size and writes the text plus a closing zero, here 3 + 1 bytes.
  // The caller has to make room for LB_GETTEXTLEN's answer plus one.
  char buffer[8];
  EXPECT_EQ(list.send(LB_GETTEXT, 0, reinterpret_cast<Param>(buffer)), 3);
  EXPECT_STREQ(buffer, "one");
  // Deleting answers the number of rows left, not an index; "two" then moves up into row 0.
  EXPECT_EQ(list.send(LB_DELETESTRING, 0, 0), 1);
  EXPECT_EQ(list.text(0), "two");
}

TEST(ListBox, SortedListInsertsInCaseBlindOrder) {
  ListBoxModel list(ListBoxModel::Selection::Single, true);
  list.send(LB_ADDSTRING, 0, text("beta"));
  list.send(LB_ADDSTRING, 0, text("ALPHA"));
  // Case-blind order puts "Gamma" after "beta", at 2. Plain byte order would give 1, since 'G'
  // sorts before 'b'.
  EXPECT_EQ(list.send(LB_ADDSTRING, 0, text("Gamma")), 2);
  EXPECT_EQ(list.text(0), "ALPHA");
}

TEST(ListBox, ItemDataIsThirtyTwoBits) {
  ListBoxModel list;
  list.add("x");
  list.send(LB_SETITEMDATA, 0, static_cast<Param>(0xFFFFFFF0u));
  // Cast back to 32 bits before comparing, so the check rests on the stored bits and not on the
  // sign or width of an Answer.
  EXPECT_EQ(static_cast<uint32_t>(list.send(LB_GETITEMDATA, 0, 0)), 0xFFFFFFF0u);
}

TEST(ListBox, MultipleSelectionAcceptsSetSelSingleDoesNot) {
  ListBoxModel multi(ListBoxModel::Selection::Multiple);
  for (const char* t : {"a", "b", "c"}) multi.add(t);
  // LB_SETSEL takes its arguments the other way round from LB_SETITEMDATA: wParam is the new
  // state, where any nonzero value means on, and lParam is the row.
  EXPECT_EQ(multi.send(LB_SETSEL, 0xFFFF, 1), 0);
  EXPECT_EQ(multi.send(LB_GETSEL, 1, 0), 1);
  EXPECT_EQ(multi.send(LB_GETSEL, 0, 0), 0);
  // Row -1 stands for all rows, so the count goes from 1 to 3.
  EXPECT_EQ(multi.send(LB_SETSEL, 1, -1), 0);
  EXPECT_EQ(multi.send(LB_GETSELCOUNT, 0, 0), 3);
  EXPECT_EQ(multi.send(LB_SETSEL, 1, 9), kErr);

  ListBoxModel single;
  single.add("a");
  single.add("b");
  EXPECT_EQ(single.send(LB_SETSEL, 1, 0), kErr);
  EXPECT_EQ(single.send(LB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(single.send(LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(single.send(LB_GETSEL, 1, 0), 1);
  // Clearing the choice with -1 does take effect, yet it answers kErr just as a bad index does;
  // the LB_GETCURSEL below shows that no row is current any more.
  EXPECT_EQ(single.send(LB_SETCURSEL, static_cast<uint32_t>(-1), 0), kErr);
  EXPECT_EQ(single.send(LB_GETCURSEL, 0, 0), kErr);
}

TEST(ListBox, IndexesPastSixteenBitsWork) {
  ListBoxModel list;
  // 70000 rows are more than a 16-bit index can number (65535 at most), so send() has to take
  // wParam as a full 32-bit row index.
  for (int i = 0; i < 70000; ++i) list.add("x");
  EXPECT_EQ(list.send(LB_SETITEMDATA, 69999, 7), 0);
  EXPECT_EQ(list.send(LB_GETITEMDATA, 69999, 0), 7);
}

TEST(ListBox, FindStringMatchesPrefixWithoutCaseAndWraps) {
  ListBoxModel list;
  for (const char* t : {"Apple", "banana", "apricot"}) list.add(t);
  EXPECT_EQ(list.send(LB_FINDSTRING, static_cast<uint32_t>(-1), text("AP")), 0);
  // The search starts after the given row: from 0 it tries "banana", then "apricot" at 2. From the
  // last row, 2, it wraps to (3 + 0) % 3 = 0 and finds "Apple". The given row itself is tried
  // last.
  EXPECT_EQ(list.send(LB_FINDSTRING, 0, text("AP")), 2);
  EXPECT_EQ(list.send(LB_FINDSTRING, 2, text("AP")), 0);
  EXPECT_EQ(list.send(LB_FINDSTRING, 0, text("zz")), kErr);
}

TEST(ListBox, ListenersHearChangesAndOneResetAfterRedrawComesBack) {
  ListBoxModel list;
  std::vector<Change::Kind> heard;
  list.addListener([&](const Change& c) { heard.push_back(c.kind); });
  list.add("a");
  list.send(WM_SETREDRAW, 0, 0);
  list.add("b");
  list.add("c");
  list.send(WM_SETREDRAW, 1, 0);
  // "a" is heard at once. "b" and "c" arrive while redraw is off, so they leave only a flag, which
  // turning redraw on again reports as a single Reset.
  EXPECT_EQ(heard, (std::vector<Change::Kind>{Change::Inserted, Change::Reset}));
  EXPECT_EQ(list.redrawOffCount(), 1);
  EXPECT_TRUE(list.redrawEnabled());
}

// Copies the rows' texts into strings of their own, since text() hands out views into the list's
// text area, which later changes may rewrite.
std::vector<std::string> textsOf(const ListBoxModel& list) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < list.count(); ++i) out.emplace_back(list.text(i));
  return out;
}

TEST(ListBox, TheReadingSideSeesTextsValuesAndSelectionsOfEitherMode) {
  ListBoxModel multi(ListBoxModel::Selection::Multiple);
  multi.add("alpha\t1\t");
  multi.add("");
  multi.setData(1, 42);
  multi.setSelected(1, true);
  EXPECT_EQ(multi.text(0), "alpha\t1\t");
  EXPECT_EQ(multi.text(1), "");
  EXPECT_EQ(multi.data(1), 42u);
  EXPECT_FALSE(multi.isSelected(0));
  EXPECT_TRUE(multi.isSelected(1));
  // The list has two rows. isSelected() answers false for a row that does not exist, while text()
  // and data() throw for one.
  EXPECT_FALSE(multi.isSelected(2));
  EXPECT_THROW(multi.text(2), std::out_of_range);
  EXPECT_THROW(multi.data(-1), std::out_of_range);

  ListBoxModel single;
  single.add("a");
  single.add("b");
  single.setCurrent(1);
  EXPECT_TRUE(single.isSelected(1));  // a single-selection list's current item is its selection
  EXPECT_FALSE(single.isSelected(0));
  EXPECT_EQ(single.selectedIndexes(), (std::vector<int32_t>{1}));
}

TEST(ListBox, ListenersAreToldWhichRowChanged) {
  ListBoxModel list(ListBoxModel::Selection::Multiple);
  std::vector<std::pair<Change::Kind, int32_t>> heard;
  list.addListener([&](const Change& c) { heard.emplace_back(c.kind, c.index); });
  list.add("a");
  list.insert(0, "b");
  list.setData(1, 7);
  list.setSelected(0, true);
  list.setSelected(-1, false);
  list.remove(1);
  list.clear();
  // Listeners get the row actually used: add() asks for -1 but reports 0, the end of an empty
  // list. An index of -1 means that no single row is concerned, as for marking all rows or a
  // Reset.
  EXPECT_EQ(heard, (std::vector<std::pair<Change::Kind, int32_t>>{{Change::Inserted, 0},
                                                                  {Change::Inserted, 0},
                                                                  {Change::ItemChanged, 1},
                                                                  {Change::Selection, 0},
                                                                  {Change::Selection, -1},
                                                                  {Change::Removed, 1},
                                                                  {Change::Reset, -1}}));
}

TEST(ListBox, TextsStayWholeThroughInsertsRemovalsAndResets) {
  ListBoxModel list;
  std::vector<std::string> expected;
  for (int i = 0; i < 2000; ++i) {
    std::string t = std::to_string(i) + std::string(static_cast<size_t>(i % 97), 'x');
    // Every fifth text goes to the front, so the rows' order differs from the order in which their
    // texts were appended to the area. Compacting walks the rows and must give each its own text's
    // new offset.
    if (i % 5 == 0) {
      list.insert(0, t);
      expected.insert(expected.begin(), t);
    } else {
      list.add(t);
      expected.push_back(t);
    }
  }
  // Removing most rows one by one drops their texts from the area on the way.
  for (int i = 0; i < 1500; ++i) {
    // The step of 7 spreads the removals over the list, and the remainder keeps the index valid as
    // the list shrinks from 2000 rows to 500. The texts total 101780 bytes, enough for the unused
    // part to reach the 64 KiB from which remove() considers compacting.
    const int32_t before = list.count(), at = (i * 7) % before;
    EXPECT_EQ(list.remove(at), before - 1);
    expected.erase(expected.begin() + at);
  }
  EXPECT_EQ(textsOf(list), expected);
  list.clear();
  EXPECT_EQ(list.count(), 0);
  list.add("again");
  EXPECT_EQ(textsOf(list), (std::vector<std::string>{"again"}));
  // The list holds one row here, so 0, 1 and -1 (the end) are the indexes insert() accepts;
  // anything else is refused before the text area is touched.
  EXPECT_EQ(list.insert(3, "past the end"), kErr);
  EXPECT_EQ(list.insert(-2, "before the start"), kErr);
}

TEST(ListBox, VisitingTextsGivesEveryItemInOrder) {
  ListBoxModel list;
  for (const char* t : {"one", "", "three"}) list.add(t);
  std::vector<std::pair<uint32_t, std::string>> seen;
  // A lambda without captures converts to the plain function pointer that TextVisit holds, so the
  // vector to fill travels through the context pointer. Each text comes as pointer and length,
  // which is why the string is built from both.
  TextVisit visit{[](void* context, uint32_t index, const char* t, size_t length) {
                    static_cast<std::vector<std::pair<uint32_t, std::string>>*>(context)->emplace_back(
                        index, std::string(t, length));
                  },
                  &seen};
  EXPECT_EQ(list.send(LB_VISITTEXTS, 0, reinterpret_cast<Param>(&visit)), 3);
  EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, std::string>>{{0, "one"}, {1, ""}, {2, "three"}}));
  EXPECT_EQ(list.send(LB_VISITTEXTS, 0, 0), kErr);
  ComboBoxModel combo;  // not a list that sorts itself
  // Control::send() also answers 0 to a message it does not know, and an empty list box answers 0
  // as its count, so 0 alone does not tell a sender which of the two it met.
  EXPECT_EQ(combo.send(LB_VISITTEXTS, 0, reinterpret_cast<Param>(&visit)), 0);
}

TEST(ListBox, VisitingTextRunsGivesEveryItemInOrderOnce) {
  ListBoxModel list;
  // With 256 texts to a run, 600 rows come as 256, 256 and 88, starting at rows 0, 256 and 512.
  const int n = 600;  // more than one run, the last one short
  for (int i = 0; i < n; ++i) list.add(i % 7 ? "item " + std::to_string(i) : "");
  struct Seen {
    std::vector<std::string> texts;
    bool inOrder = true;
  } seen;
  TextRunVisit visit{[](void* context, uint32_t first, uint32_t count, const void* run) {
                       Seen* s = static_cast<Seen*>(context);
                       const TextSpan* texts = static_cast<const TextSpan*>(run);
                       // A run must start right where the previous one ended: the second is
                       // accepted only if its first row is 256, with 256 texts already gathered.
                       // This catches gaps, repeats and empty runs.
                       s->inOrder = s->inOrder && first == s->texts.size() && count > 0;
                       // The spans must be copied out during the call, because visitTextRuns()
                       // fills the same array again for the next run.
                       for (uint32_t k = 0; k < count; ++k) s->texts.emplace_back(texts[k].text, texts[k].length);
                     },
                     &seen};
  EXPECT_EQ(list.send(LB_VISITRUNS, 0, reinterpret_cast<Param>(&visit)), n);
  EXPECT_TRUE(seen.inOrder);
  EXPECT_EQ(seen.texts, textsOf(list));
  EXPECT_EQ(list.send(LB_VISITRUNS, 0, 0), kErr);
  ListBoxModel empty;
  // Emptied so that the checks below see only what the empty list hands over; it has no rows, so
  // the visitor is not called at all.
  seen = {};
  EXPECT_EQ(empty.send(LB_VISITRUNS, 0, reinterpret_cast<Param>(&visit)), 0);
  EXPECT_TRUE(seen.texts.empty());
  ComboBoxModel combo;  // not a list that sorts itself
  EXPECT_EQ(combo.send(LB_VISITRUNS, 0, reinterpret_cast<Param>(&visit)), 0);
}

TEST(ListBox, ReorderMovesItemsWithTheirValuesAndSelections) {
  ListBoxModel list(ListBoxModel::Selection::Multiple);
  for (const char* t : {"c", "a", "b", "d"}) list.add(t);
  for (int32_t i = 0; i < 4; ++i) list.setData(i, static_cast<uint32_t>(10 + i));
  list.setSelected(0, true);  // "c"
  list.setSelected(3, true);  // "d", the caret
  int resets = 0;
  list.addListener([&](const Change& c) { resets += c.kind == Change::Reset ? 1 : 0; });
  // order[k] names the old row that becomes row k. Old row 1, "a" with value 11, comes first, and
  // old row 0, "c" with value 10, lands in row 2, taking its mark along.
  const uint32_t order[] = {1, 2, 0, 3};
  EXPECT_EQ(list.send(LB_REORDER, 4, reinterpret_cast<Param>(order)), 4);
  EXPECT_EQ(textsOf(list), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(list.data(0), 11u);
  EXPECT_EQ(list.data(2), 10u);
  EXPECT_EQ(list.selectedIndexes(), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(list.current(), 3);  // the last selected item of the order, as a refill leaves it
  EXPECT_EQ(resets, 1);

  // Anything but a permutation of every item changes nothing: not the texts, values,
  // selections or caret, also where the fault comes last, after every other row was taken.
  const uint32_t twice[] = {0, 0, 1, 2}, outside[] = {0, 1, 2, 4}, shorter[] = {0, 1, 2};
  // These fail only at the fourth entry, when three rows have already been copied. The copies sit
  // in the work space, and the list's own rows are swapped only after the whole order has passed,
  // so nothing shows.
  const uint32_t lastTwice[] = {3, 1, 2, 3}, lastOutside[] = {3, 2, 1, 7};
  EXPECT_EQ(list.send(LB_REORDER, 4, reinterpret_cast<Param>(twice)), kErr);
  EXPECT_EQ(list.send(LB_REORDER, 4, reinterpret_cast<Param>(outside)), kErr);
  // Refused by its length alone, before any entry is read.
  EXPECT_EQ(list.send(LB_REORDER, 3, reinterpret_cast<Param>(shorter)), kErr);
  EXPECT_EQ(list.send(LB_REORDER, 4, reinterpret_cast<Param>(lastTwice)), kErr);
  EXPECT_EQ(list.send(LB_REORDER, 4, reinterpret_cast<Param>(lastOutside)), kErr);
  EXPECT_EQ(list.send(LB_REORDER, 4, 0), kErr);
  EXPECT_EQ(textsOf(list), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(list.data(0), 11u);
  EXPECT_EQ(list.data(2), 10u);
  EXPECT_EQ(list.selectedIndexes(), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(list.current(), 3);
  EXPECT_EQ(resets, 1);

  ListBoxModel none(ListBoxModel::Selection::Multiple);
  none.add("x");
  none.add("y");
  // Moves the caret without marking the row, so the list has a caret but no selected row when it
  // is reordered.
  none.send(LB_SETCARETINDEX, 1, 0);
  const uint32_t swap[] = {1, 0};
  EXPECT_TRUE(none.reorder(swap, 2));
  EXPECT_EQ(none.current(), -1);  // no selected item: no caret, as after a refill
  // A null order is accepted only together with a length of 0, and then only by an empty list.
  EXPECT_TRUE(ListBoxModel().reorder(nullptr, 0));
}

TEST(ListBox, ASortedListStaysInTextOrderWhateverTheOrderAsked) {
  ListBoxModel list(ListBoxModel::Selection::Single, true);
  for (const char* t : {"b", "A", "a", "c"}) list.add(t);  // "A" and "a" tie: kept in the order added
  ASSERT_EQ(textsOf(list), (std::vector<std::string>{"A", "a", "b", "c"}));
  list.setCurrent(3);  // "c"
  // Read backwards, the rows are c, b, a, A. The stable sort by text then gives a, A, b, c, so of
  // the request only the order of the tied pair survives.
  const uint32_t reversed[] = {3, 2, 1, 0};
  ASSERT_TRUE(list.reorder(reversed, 4));
  // The ties come in the order asked, as adding them in that order would leave them.
  EXPECT_EQ(textsOf(list), (std::vector<std::string>{"a", "A", "b", "c"}));
  EXPECT_EQ(list.current(), 3);
  const uint32_t twice[] = {1, 0, 2, 1};  // not a permutation: the sorted list refuses it too
  // The last entry takes row 1 a second time. A sorted list checks the entire order before it
  // sorts, so texts and current row stay as they were.
  EXPECT_FALSE(list.reorder(twice, 4));
  EXPECT_EQ(textsOf(list), (std::vector<std::string>{"a", "A", "b", "c"}));
  EXPECT_EQ(list.current(), 3);
}

// The marked count and rows are kept as marks change, not found by a pass over the rows: every
// way of changing the marks, the rows or their order must leave them as the rows' own marks say.
// Each change is tried from marks set one by one and from marks left by "all" (found afresh).
TEST(ListBox, TheMarkedCountAndRowsFollowEveryWayMarksChange) {
  // One change to try on a fresh list of eight rows; the name goes into the failure trace, and
  // sorted picks a list that keeps itself in text order.
  struct Case {
    const char* name;
    std::function<void(ListBoxModel&)> change;
    bool sorted = false;
  };
  // Builds a change that marks or unmarks one row through LB_SETSEL. The inner lambda captures by
  // value, because i and on are gone by the time it runs.
  auto sel = [](int32_t i, bool on) { return [=](ListBoxModel& l) { l.send(LB_SETSEL, on ? 1 : 0, static_cast<Param>(i)); }; };
  // The cases hold references to these arrays, so they must stay declared in this scope. The
  // second has the right length of eight and is refused for taking row 0 twice.
  const uint32_t reversed[] = {7, 6, 5, 4, 3, 2, 1, 0}, twice[] = {0, 0, 1, 2, 3, 4, 5, 6};
  const std::vector<Case> cases = {
      {"mark one between marks", sel(3, true)},
      {"mark one before every mark", sel(0, true)},
      {"mark one after every mark", sel(7, true)},
      {"mark a marked one again", sel(2, true)},
      {"unmark a marked one", sel(5, false)},
      {"unmark an unmarked one", sel(4, false)},
      {"mark all", [](ListBoxModel& l) { l.setSelected(-1, true); }},
      {"unmark all", [](ListBoxModel& l) { l.send(LB_SETSEL, 0, static_cast<Param>(-1)); }},
      {"all, then one off", [](ListBoxModel& l) { l.setSelected(-1, true); l.setSelected(6, false); }},
      {"insert before the marks", [](ListBoxModel& l) { l.insert(0, "new"); }},
      {"insert between marks", [](ListBoxModel& l) { l.send(LB_INSERTSTRING, 4, text("new")); }},
      {"insert at a marked row", [](ListBoxModel& l) { l.insert(2, "new"); l.setSelected(2, true); }},
      {"append", [](ListBoxModel& l) { l.add("new"); l.setSelected(8, true); }},
      {"add to a sorted list", [](ListBoxModel& l) { l.add("c2"); l.add("a0"); }, true},
      {"remove a marked row", [](ListBoxModel& l) { l.send(LB_DELETESTRING, 2, 0); }},
      {"remove a row before the marks", [](ListBoxModel& l) { l.remove(0); }},
      {"remove the last row", [](ListBoxModel& l) { l.remove(7); }},
      {"remove every row", [](ListBoxModel& l) { while (l.count() > 0) l.remove(0); }},
      {"clear and refill", [](ListBoxModel& l) {
         l.send(LB_RESETCONTENT, 0, 0);
         for (const char* t : {"x", "y", "z"}) l.add(t);
         l.setSelected(1, true);
       }},
      {"reorder", [&](ListBoxModel& l) { l.send(LB_REORDER, 8, reinterpret_cast<Param>(reversed)); }},
      {"a refused reorder", [&](ListBoxModel& l) { l.reorder(twice, 8); }},
      {"reorder a sorted list", [&](ListBoxModel& l) { l.reorder(reversed, 8); }, true},
      {"select a string", [](ListBoxModel& l) { l.send(LB_SELECTSTRING, static_cast<uint32_t>(-1), text("d")); }},
      {"reorder, then mark and remove", [&](ListBoxModel& l) {
         // Marks 2, 5 and 6 become 1, 2 and 5 when eight rows are reversed (7 minus the old row).
         // Marking row 0 and removing row 1 then leaves 0, 1 and 4, worked out on the list of
         // marks that the reorder itself left behind.
         l.reorder(reversed, 8);
         l.setSelected(0, true);
         l.remove(1);
       }},
  };
  const std::vector<std::pair<const char*, std::function<void(ListBoxModel&)>>> starts = {
      {"marked one by one", [](ListBoxModel& l) { for (int32_t i : {2, 5, 6}) l.setSelected(i, true); }},
      {"marked by all", [](ListBoxModel& l) {
         // Ends with the same marks as the other start, rows 2, 5 and 6, but marking all rows
         // makes the list forget which rows are marked. The single changes after it then adjust
         // only the count, and the rows are found by a pass when asked for.
         l.setSelected(-1, true);
         for (int32_t i : {0, 1, 3, 4, 7}) l.setSelected(i, false);
       }},
  };
  for (const auto& [startName, start] : starts) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(startName) + ", " + c.name);
      ListBoxModel list(ListBoxModel::Selection::Multiple, c.sorted);
      // Added in alphabetical order, so sorted and unsorted lists begin with the same rows and the
      // row numbers in the cases hold for both.
      for (const char* t : {"a", "b", "c", "d", "e", "f", "g", "h"}) list.add(t);
      start(list);
      c.change(list);
      // The expected rows come from isSelected(), which reads each row's own mark in a multiple
      // selection, and so do not depend on the kept count or list being tested.
      std::vector<int32_t> marked;
      for (int32_t i = 0; i < list.count(); ++i)
        if (list.isSelected(i)) marked.push_back(i);
      EXPECT_EQ(list.selectedIndexes(), marked);
      EXPECT_EQ(list.selectedCount(), static_cast<int32_t>(marked.size()));
      EXPECT_EQ(list.send(LB_GETSELCOUNT, 0, 0), static_cast<int32_t>(marked.size()));
      // wParam tells LB_GETSELITEMS how many 16-bit items fit. The -1 filling cannot pass for a
      // row number if a slot is left unwritten, and the ASSERT on the count keeps the loop within
      // the slots that were filled.
      std::vector<int16_t> items(16, -1);
      ASSERT_EQ(list.send(LB_GETSELITEMS, 16, reinterpret_cast<Param>(items.data())), static_cast<int32_t>(marked.size()));
      for (size_t k = 0; k < marked.size(); ++k) EXPECT_EQ(items[k], marked[k]);
    }
  }

  // A library marked row by row ahead of many marks: each later mark counted, none lost.
  ListBoxModel library(ListBoxModel::Selection::Multiple);
  for (int i = 0; i < 2000; ++i) library.add("x");
  std::vector<int32_t> marked;
  for (int32_t i = 1000; i < 2000; i += 2) library.setSelected(i, true);
  // The 500 marks set above all lie after row 0. That is more than the 256 the list is willing to
  // move, so marking row 0 makes it drop its list of marked rows and carry on with the count
  // alone.
  for (int32_t i = 0; i < 1000; ++i) library.setSelected(i, true);
  library.setSelected(0, false);
  library.insert(1, "y");
  library.remove(3);
  library.setSelected(999, false);
  for (int32_t i = 0; i < library.count(); ++i)
    if (library.isSelected(i)) marked.push_back(i);
  // 500 + 1000 marks make 1500. Unmarking row 0 leaves 1499, removing row 3 (a marked row,
  // formerly 2) leaves 1498, and unmarking row 999 leaves 1497. The inserted "y" is unmarked and
  // adds nothing.
  ASSERT_EQ(marked.size(), 1497u);
  EXPECT_EQ(library.selectedIndexes(), marked);
  EXPECT_EQ(library.selectedCount(), 1497);
}

TEST(ComboBox, AddsTextsWithDataAndTracksTheChoice) {
  ComboBoxModel combo;
  EXPECT_EQ(combo.send(CB_ADDSTRING, 0, text("03 Library")), 0);
  EXPECT_EQ(combo.send(CB_SETITEMDATA, 0, 3), 0);
  EXPECT_EQ(combo.send(CB_GETITEMDATA, 0, 0), 3);
  EXPECT_EQ(combo.send(CB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(combo.send(CB_SETCURSEL, 0, 0), 0);
  EXPECT_EQ(combo.send(CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(combo.send(CB_GETITEMDATA, 4, 0), kErr);
  // Searching from -1 starts at the first item, and "03" is enough to match "03 Library" because
  // only the beginning has to agree; the answer is the index found.
  EXPECT_EQ(combo.send(CB_SELECTSTRING, static_cast<uint32_t>(-1), text("03")), 0);
}

}  // namespace
}  // namespace zephyn::controls
