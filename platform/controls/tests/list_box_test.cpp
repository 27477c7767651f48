// list_box_test.cpp: the list and combo box models answer the messages as the window manager's controls do.
#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"

#include <gtest/gtest.h>

namespace zephyn::controls {
namespace {

Param text(const char* t) { return reinterpret_cast<Param>(t); }

TEST(ListBox, AddReturnsIndexesAndBadIndexesGiveErr) {
  ListBoxModel list;
  EXPECT_EQ(list.send(LB_ADDSTRING, 0, text("one")), 0);
  EXPECT_EQ(list.send(LB_ADDSTRING, 0, text("two")), 1);
  EXPECT_EQ(list.send(LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(list.send(LB_GETTEXT, 5, 0), kErr);
  EXPECT_EQ(list.send(LB_SETITEMDATA, 5, 1), kErr);
  EXPECT_EQ(list.send(LB_GETTEXTLEN, 1, 0), 3);
  char buffer[8];
  EXPECT_EQ(list.send(LB_GETTEXT, 0, reinterpret_cast<Param>(buffer)), 3);
  EXPECT_STREQ(buffer, "one");
  EXPECT_EQ(list.send(LB_DELETESTRING, 0, 0), 1);
  EXPECT_EQ(list.text(0), "two");
}

TEST(ListBox, SortedListInsertsInCaseBlindOrder) {
  ListBoxModel list(ListBoxModel::Selection::Single, true);
  list.send(LB_ADDSTRING, 0, text("beta"));
  list.send(LB_ADDSTRING, 0, text("ALPHA"));
  EXPECT_EQ(list.send(LB_ADDSTRING, 0, text("Gamma")), 2);
  EXPECT_EQ(list.text(0), "ALPHA");
}

TEST(ListBox, ItemDataIsThirtyTwoBits) {
  ListBoxModel list;
  list.add("x");
  list.send(LB_SETITEMDATA, 0, static_cast<Param>(0xFFFFFFF0u));
  EXPECT_EQ(static_cast<uint32_t>(list.send(LB_GETITEMDATA, 0, 0)), 0xFFFFFFF0u);
}

TEST(ListBox, MultipleSelectionAcceptsSetSelSingleDoesNot) {
  ListBoxModel multi(ListBoxModel::Selection::Multiple);
  for (const char* t : {"a", "b", "c"}) multi.add(t);
  EXPECT_EQ(multi.send(LB_SETSEL, 0xFFFF, 1), 0);
  EXPECT_EQ(multi.send(LB_GETSEL, 1, 0), 1);
  EXPECT_EQ(multi.send(LB_GETSEL, 0, 0), 0);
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
  EXPECT_EQ(single.send(LB_SETCURSEL, static_cast<uint32_t>(-1), 0), kErr);
  EXPECT_EQ(single.send(LB_GETCURSEL, 0, 0), kErr);
}

TEST(ListBox, IndexesPastSixteenBitsWork) {
  ListBoxModel list;
  for (int i = 0; i < 70000; ++i) list.add("x");
  EXPECT_EQ(list.send(LB_SETITEMDATA, 69999, 7), 0);
  EXPECT_EQ(list.send(LB_GETITEMDATA, 69999, 0), 7);
}

TEST(ListBox, FindStringMatchesPrefixWithoutCaseAndWraps) {
  ListBoxModel list;
  for (const char* t : {"Apple", "banana", "apricot"}) list.add(t);
  EXPECT_EQ(list.send(LB_FINDSTRING, static_cast<uint32_t>(-1), text("AP")), 0);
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
  EXPECT_EQ(heard, (std::vector<Change::Kind>{Change::Inserted, Change::Reset}));
  EXPECT_EQ(list.redrawOffCount(), 1);
  EXPECT_TRUE(list.redrawEnabled());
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
  EXPECT_EQ(combo.send(CB_SELECTSTRING, static_cast<uint32_t>(-1), text("03")), 0);
}

}  // namespace
}  // namespace zephyn::controls
