// controls_test.cpp: the control helper exports on the program's control models.
#include "library_fixture.h"

namespace zephyn::testing {
namespace {

using ControlHelpers = LibraryTest;
using controls::ListBoxModel;

TEST_F(ControlHelpers, SendControlMessagePassesAnswersThrough) {
  ListBoxModel list;
  // Declared after the list, so it is destroyed first and the handle never outlives its model.
  host::ScopedControl handle(controls(), list);
  list.add("a");
  list.add("b");
  list.add("c");
  list.setData(0, 4711);
  EXPECT_EQ(lib().SENDCONTROLMSG(handle, ZPHN_LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(lib().SENDCONTROLMSG(handle, ZPHN_LB_GETITEMDATA, 0, 0), 4711);
  // Index 7 is past the three items; the list box's error answer must reach the caller unchanged.
  EXPECT_EQ(lib().SENDCONTROLMSG(handle, ZPHN_LB_GETITEMDATA, 7, 0), ZPHN_LB_ERR);
  char text[8];
  // The buffer's address travels in the last parameter; the answer is the text's length without
  // its NUL, 1 for "b".
  EXPECT_EQ(lib().SENDCONTROLMSG(handle, ZPHN_LB_GETTEXT, 1, reinterpret_cast<ZphnParam>(text)), 1);
  EXPECT_STREQ(text, "b");
}

TEST_F(ControlHelpers, ControlIdsComeFromEachControlsWindow) {
  ListBoxModel a(ListBoxModel::Selection::Single, false, 101);
  ListBoxModel b(ListBoxModel::Selection::Single, false, 102);
  host::ScopedControl ha(controls(), a), hb(controls(), b);
  EXPECT_EQ(lib().GETCNTRLID(ha), 101);
  EXPECT_EQ(lib().GETCNTRLID(hb), 102);
  // No control was registered under 9999 here, and an unknown handle answers 0 rather than an
  // error code.
  EXPECT_EQ(lib().GETCNTRLID(9999), 0);
}

TEST_F(ControlHelpers, ScrollPositionIsKeptWithinTheRange) {
  ListBoxModel list;
  host::ScopedControl handle(controls(), list);
  lib().SETLISTRANGE(handle, ZPHN_SB_VERT, 0, 50, 1);
  // The setter answers the position it replaces: 0 here, then 10 on the next call, even though the
  // 80 asked for is stored as 50.
  EXPECT_EQ(lib().SETLISTINDEX(handle, ZPHN_SB_VERT, 10, 1), 0);
  EXPECT_EQ(lib().GETLISTINDEX(handle, ZPHN_SB_VERT), 10);
  EXPECT_EQ(lib().SETLISTINDEX(handle, ZPHN_SB_VERT, 80, 1), 10);
  EXPECT_EQ(lib().GETLISTINDEX(handle, ZPHN_SB_VERT), 50);
  // Starting from -1 shows that the call really wrote the 0.
  int16_t lo = -1, hi = -1;
  lib().GETLISTRANGE(handle, ZPHN_SB_VERT, &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 50);
  EXPECT_EQ(lib().GETLISTINDEX(handle, ZPHN_SB_HORZ), 0);  // each bar is its own
}

}  // namespace
}  // namespace zephyn::testing
