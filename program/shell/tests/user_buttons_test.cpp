// user_buttons_test.cpp: the user button definition file and the mail indicator's states.
#include "zephyn/shell/mail_indicator.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/user_buttons.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

namespace zephyn::shell {
namespace {

// The button tests take their expected numbers from this one file, so an edit to any of its
// sections can shift the results of both.
const std::string kFile = std::string(ZEPHYN_TEST_DATA) + "/buttons.btn";

TEST(UserButtons, TheTopBarTakesThePlainSection) {
  std::optional<ButtonBar> bar = readButtonBar(kFile, ButtonBarPosition::Top, "/prog");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->title, "My Buttons");
  EXPECT_EQ(bar->rows, 2);
  EXPECT_EQ(bar->columns, 3);
  EXPECT_EQ(bar->buttonHeight, 30);  // limited to the cell
  EXPECT_EQ(bar->buttonWidth, 70);
  // A fatal check, because the lines below index up to buttons[2] and a shorter list would be read
  // past its end.
  ASSERT_EQ(bar->buttons.size(), 3u);  // outside the grid, "@", empty and "=" less lines skipped
  EXPECT_EQ(bar->buttons[0].caption, "Run");
  EXPECT_EQ(bar->buttons[0].picture, "");
  EXPECT_EQ(bar->buttons[0].command, "%FE");
  EXPECT_EQ(bar->buttons[1].picture, "/prog/PICS/MAIL.BMP");  // upper-cased, token replaced
  // Rows and columns count from 0, so row 1, column 2 is the last cell of this 2 by 3 grid.
  EXPECT_EQ(bar->buttons[2].row, 1);
  EXPECT_EQ(bar->buttons[2].column, 2);
}

TEST(UserButtons, APositionSectionOverridesKeyByKey) {
  std::optional<ButtonBar> left = readButtonBar(kFile, ButtonBarPosition::Left, "/prog");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->rows, 3);
  EXPECT_EQ(left->columns, 1);
  EXPECT_EQ(left->cellWidth, 80);  // from the plain section
  // The order matters to the indexes below: the section's own buttons come before the inherited
  // ones. Row 2 lies outside the top bar's 2 rows but inside the 3 rows set here, so the same
  // plain line is dropped there and kept here.
  ASSERT_EQ(left->buttons.size(), 2u);  // its own 0@0, then the plain 2@0, now inside the grid
  EXPECT_EQ(left->buttons[0].caption, "Left Run");
  EXPECT_EQ(left->buttons[1].caption, "Outside");
  // An unusable section and a missing file both give an empty optional, so a caller cannot tell
  // them apart by the result.
  EXPECT_FALSE(readButtonBar(kFile, ButtonBarPosition::Right, "/prog"));  // a cell size of 0
  EXPECT_FALSE(readButtonBar("/no/such.btn", ButtonBarPosition::Top, "/prog"));
}

TEST(MailIndicator, StatesPicturesAndCaptions) {
  // The states follow a pattern: 1, plus 1 when mail is queued, plus 10 when mail was received, so
  // both together give 12. Received mail decides the caption and colour even when something is
  // queued as well; only the picture then shows both.
  struct Case { bool received, queued; int state; const char* key; const char* caption; bool blue; } cases[] = {
      {false, false, 1, "NoMail", "", false},
      {false, true, 2, "SndMail", "MAIL TO SEND!", true},
      {true, false, 11, "RcvMail", "YOU HAVE MAIL!", false},
      {true, true, 12, "SndRcvMail", "YOU HAVE MAIL!", false}};
  for (const Case& c : cases) {
    int state = mailIndicatorState(c.received, c.queued);
    EXPECT_EQ(state, c.state);
    MailIndicatorLook look = mailIndicatorLook(state);
    EXPECT_EQ(look.pictureKey, c.key);
    EXPECT_EQ(look.caption, c.caption);
    EXPECT_EQ(look.darkBlue, c.blue);
  }
}

TEST(MailIndicator, AnyMissingPictureSwitchesItOff) {
  testing::TempDir dir;
  ProgramSettings settings(dir.path());
  // Written after the settings object exists, since that object supplies the path. The first entry
  // uses a backslash and the others a slash, and both must resolve to files in the temporary
  // directory.
  testing::writeText(settings.settingsPath(),
                     "[MAIL BUTTONS]\nNoMail=&ZephynPath\\no.bmp\nSndMail=&ZephynPath/snd.bmp\n"
                     "RcvMail=&ZephynPath/rcv.bmp\nSndRcvMail=&ZephynPath/both.bmp\n");
  // Three of the four pictures exist at first, which must not be enough. Two bytes of content will
  // do, so reading the settings does not depend on a complete bitmap.
  for (const char* f : {"no.bmp", "snd.bmp", "rcv.bmp"}) testing::writeText(dir.file(f), "BM");
  EXPECT_FALSE(readMailPictures(settings));
  testing::writeText(dir.file("both.bmp"), "BM");
  std::optional<MailPictures> pictures = readMailPictures(settings);
  ASSERT_TRUE(pictures);
  EXPECT_EQ(pictures->of("SndMail"), dir.file("snd.bmp"));
  EXPECT_EQ(pictures->of(mailIndicatorLook(1).pictureKey), dir.file("no.bmp"));
  // The picture itself is still on disk; losing its key alone switches the indicator off.
  settings.file().removeKey("MAIL BUTTONS", "RcvMail");
  EXPECT_FALSE(readMailPictures(settings));
}

TEST(MailIndicator, TheMailFilesSayWhatWaits) {
  testing::TempDir dir;
  testing::writeText(dir.file("MAIL.MSG"), "~D\tte: 07-Feb-92 10:00\r\n");
  testing::writeText(dir.file("MAIL.SND"), "\r\n~X\tCompose\t0\r\n");
  EXPECT_FALSE(receivedMailWaiting(dir.file("MAIL.MSG")));
  EXPECT_TRUE(outgoingMailQueued(dir.file("MAIL.SND")));
  // The same path now starts with a plain header line instead of the ~D mark, and that turns the
  // answer to true.
  testing::writeText(dir.file("MAIL.MSG"), "Date: 07-Feb-92 10:00\r\nFrom: x\r\n");
  EXPECT_TRUE(receivedMailWaiting(dir.file("MAIL.MSG")));
  // A missing outbox means nothing is queued; it is not an error.
  EXPECT_FALSE(outgoingMailQueued(dir.file("none")));
}

}  // namespace
}  // namespace zephyn::shell
