// forum_options_test.cpp: the processing options window's check and enable rules, section fields and OK.
#include "zephyn/shell/forum_actions.h"
#include "zephyn/shell/forum_options.h"

#include <gtest/gtest.h>

namespace zephyn::shell {
namespace {

const std::vector<std::string> kResets = {"READ - after reading new messages", "SCAN - after scanning", "NEVER"};

ForumDefinition forumWith(uint16_t actions, const char* scan, const char* read) {
  ForumDefinition f;
  f.name = "GARDEN";
  f.actions = actions;
  f.scanSections = scan;
  f.readSections = read;
  f.messageReset = "scan";
  return f;
}

TEST(ForumOptions, SectionListsDecideTheScanAndReadBoxes) {
  ForumOptionsCore core(forumWith(kActionScanHeaders | kActionReadNew, "[None]", "1,3"), {}, kResets, false);
  EXPECT_EQ(core.scanSections(), "[None]");
  EXPECT_FALSE(core.checked(7));  // in the set, but the scan list is none
  EXPECT_FALSE(core.enabled(7));
  EXPECT_TRUE(core.checked(5));
  EXPECT_TRUE(core.enabled(5));
  core.setScanSections("all");
  EXPECT_EQ(core.scanSections(), "ALL");
  EXPECT_TRUE(core.enabled(7));
  EXPECT_FALSE(core.checked(7));
  EXPECT_TRUE(core.toggle(7));
  core.setReadSections("");  // emptied: unchecked and disabled
  EXPECT_EQ(core.readSections(), "[None]");
  EXPECT_FALSE(core.checked(5));
  EXPECT_FALSE(core.enabled(5));
  EXPECT_FALSE(core.toggle(5));
  core.setReadSections(" 3 1,,3, 5");
  EXPECT_EQ(core.readSections(), "3,1,5");
}

TEST(ForumOptions, FileBoundBoxesAreEnabledOnlyWhenTheirFilesSaySo) {
  ForumFileState files;
  files.downloadsMarked = true;
  ForumOptionsCore core(forumWith(kActionSendUploads | kActionGetDownloads, "ALL", "ALL"), files, kResets, true);
  EXPECT_FALSE(core.checked(10));  // "Send Pending Uploads:" is never checked ...
  EXPECT_FALSE(core.enabled(10));
  EXPECT_FALSE(core.toggle(10));   // ... nor can be
  EXPECT_TRUE(core.enabled(9));
  EXPECT_TRUE(core.checked(9));
  EXPECT_FALSE(core.enabled(6));
  EXPECT_FALSE(core.enabled(8));
  EXPECT_FALSE(core.enabled(11));
  EXPECT_TRUE(core.enabled(0));
  EXPECT_TRUE(core.buttonsShown());
  EXPECT_EQ(core.messageReset(), 1);
}

// A window of the forum opened from the options marks a file and empties the outbox: the boxes follow.
TEST(ForumOptions, DerivedBoxesFollowTheFilesWhenTheyChange) {
  ForumFileState files;
  files.messagesQueued = true;
  ForumOptionsCore core(forumWith(kActionSendPending | kActionJoin, "1", "1"), files, kResets, true);
  ASSERT_TRUE(core.checked(6));
  core.toggle(0);  // the person's own choice survives the change
  files.messagesQueued = false;
  files.downloadsMarked = true;
  core.filesChanged(files);
  EXPECT_FALSE(core.enabled(6));
  EXPECT_FALSE(core.checked(6));
  EXPECT_TRUE(core.enabled(9));
  EXPECT_TRUE(core.checked(9));
  EXPECT_FALSE(core.checked(0));
  core.toggle(9);  // unchecked by hand: an unchanged file state leaves it so
  core.filesChanged(files);
  EXPECT_FALSE(core.checked(9));
  EXPECT_FALSE(core.enabled(10));
}

TEST(ForumOptions, OkTakesOverTheFieldsAndTheCheckedBoxes) {
  ForumOptionsCore core(forumWith(kActionJoin, "1", "[None]"), {}, kResets, false);
  core.toggle(0);  // join off
  core.toggle(1);  // defaults on
  core.toggle(7);  // scan headers on
  core.chooseMessageReset(0);
  core.postEntryScript = "  ENTRY.SCR ";
  ForumDefinition f = forumWith(0, "", "");
  core.applyTo(f);
  EXPECT_EQ(f.actions, kActionDefaults | kActionScanHeaders);
  EXPECT_EQ(f.chosenActions, f.actions);
  EXPECT_EQ(f.scanSections, "1");
  EXPECT_EQ(f.readSections, "[None]");
  EXPECT_EQ(f.messageReset, "READ");
  EXPECT_EQ(f.postEntryScript, "ENTRY.SCR");
  EXPECT_EQ(sectionFieldValue(" all "), "ALL");
  EXPECT_EQ(sectionFieldValue("none"), "[None]");
  EXPECT_EQ(sectionFieldValue(" 2,4 "), "2,4");
}

}  // namespace
}  // namespace zephyn::shell
