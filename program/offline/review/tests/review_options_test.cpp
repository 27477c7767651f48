// review_options_test.cpp: the review window's options and its nine export files in the program settings file.
#include "zephyn/review/review_options.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

namespace zephyn::review {
namespace {

using zephyn::testing::readText;
using zephyn::testing::TempDir;
using zephyn::testing::writeText;

// The first read finds no settings at all, so it shows the defaults. The second starts from a
// hand-written file, changes one option and writes everything back, so the file must then hold all
// five keys, including the two it lacked.
TEST(ReviewOptions, MissingKeysAreOffAndTopAndWritingGivesOneOrZero) {
  TempDir dir;
  shell::ProgramSettings settings{dir.path()};
  ReviewOptions o = readReviewOptions(settings);
  EXPECT_FALSE(o.confirmDeletes || o.promptAddressSave || o.resetReplyArea || o.alternateFormat);
  EXPECT_EQ(o.buttonBar, ButtonBarPosition::Top);

  // The 7 shows that a number other than 1 also reads as on; writing back turns it into 1.
  // CheckAddressSave and ResetReplyArea are left out, so they read as off.
  writeText(settings.settingsPath(), "[Pgm Options]\nConfirmMsgDelete=7\nLongMsgFormat=1\nW43ButtonBarPosition=2\n");
  o = readReviewOptions(settings);
  EXPECT_TRUE(o.confirmDeletes);
  EXPECT_TRUE(o.alternateFormat);
  EXPECT_FALSE(o.resetReplyArea);
  EXPECT_EQ(o.buttonBar, ButtonBarPosition::Bottom);
  o.resetReplyArea = true;
  // The result tests true on failure, hence ASSERT_FALSE around a write that must succeed.
  ASSERT_FALSE(writeReviewOptions(settings, o));
  std::string text = readText(settings.settingsPath());
  for (const char* line : {"ConfirmMsgDelete=1", "CheckAddressSave=0", "ResetReplyArea=1", "LongMsgFormat=1",
                           "W43ButtonBarPosition=2"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

TEST(ExportTargets, CaptionsAsReadThenRenumberedAfterAnExport) {
  TempDir dir;
  shell::ProgramSettings settings{dir.path()};
  // The gaps in the keys matter: the files close up to indexes 0 and 1, while the captions keep
  // the key numbers 2 and 5. An index past the end gives an empty caption.
  writeText(settings.settingsPath(), "[W43Exports]\n2=B.TXT\n5=E.TXT\n");
  ExportTargets t = ExportTargets::read(settings);
  ASSERT_EQ(t.files().size(), 2u);
  EXPECT_EQ(t.caption(0), "&2 Append to B.TXT");
  EXPECT_EQ(t.caption(1), "&5 Append to E.TXT");
  EXPECT_EQ(t.caption(2), "");

  // E.TXT is already listed, so it moves to the front instead of appearing twice. The captions
  // then count list places, with a dot after the number; a fresh read gives them without the dot.
  ASSERT_FALSE(t.makeFirst(settings, "E.TXT"));
  EXPECT_EQ(t.files(), (std::vector<std::string>{"E.TXT", "B.TXT"}));
  EXPECT_EQ(t.caption(0), "&1. Append to E.TXT");
  EXPECT_EQ(t.caption(1), "&2. Append to B.TXT");
  ExportTargets again = ExportTargets::read(settings);
  EXPECT_EQ(again.files(), t.files());
  EXPECT_EQ(again.caption(0), "&1 Append to E.TXT");

  // Twelve new names on top of the two listed overrun kMost, so the oldest fall off the end and
  // the last one added, F11.TXT, leads. The fresh read shows that the saved list was cut the same
  // way.
  for (int i = 0; i < 12; ++i) ASSERT_FALSE(t.makeFirst(settings, "F" + std::to_string(i) + ".TXT"));
  EXPECT_EQ(t.files().size(), ExportTargets::kMost);
  EXPECT_EQ(t.files().front(), "F11.TXT");
  EXPECT_EQ(ExportTargets::read(settings).files(), t.files());
}

}  // namespace
}  // namespace zephyn::review
