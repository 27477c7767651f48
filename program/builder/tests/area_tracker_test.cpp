// area_tracker_test.cpp: when the script must "GO" to a message section or a library again.
#include "zephyn/builder/area_tracker.h"

#include <gtest/gtest.h>

namespace zephyn::builder {
namespace {

TEST(AreaTracker, LibraryThenMessagesThenTheSameLibraryGoesEachTime) {
  AreaTracker area;
  EXPECT_TRUE(area.enterLibrary(3));
  EXPECT_FALSE(area.enterLibrary(3));
  EXPECT_TRUE(area.enterMessageSection(1));
  EXPECT_TRUE(area.enterLibrary(3));  // the messages made the library unknown again
  EXPECT_TRUE(area.enterLibrary(5));
  EXPECT_TRUE(area.enterMessageSection(1));
  EXPECT_FALSE(area.enterMessageSection(1));
  EXPECT_TRUE(area.enterMessageSection(2));
}

TEST(AreaTracker, ANewForumForgetsBothAreas) {
  AreaTracker area;
  area.enterMessageSection(1);
  area.forget();
  EXPECT_TRUE(area.enterMessageSection(1));
  area.enterLibrary(4);
  area.forget();
  EXPECT_TRUE(area.enterLibrary(4));
}

}  // namespace
}  // namespace zephyn::builder
