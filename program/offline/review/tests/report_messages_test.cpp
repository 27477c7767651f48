// report_messages_test.cpp: the messages a message report takes for each selection, with and without the deleted ones,
// and messages deleted in place read back as they were, for each kind.
#include "review_fixture.h"

#include "zephyn/review/deleted_messages.h"
#include "zephyn/review/report_messages.h"

#include <filesystem>

namespace zephyn::review {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Pairs each number with its subject, without the reply prefix: "#123456-Printer setup" on message
// 123457 becomes "123457 Printer setup". The order is kept, so a comparison checks that too.
std::vector<std::string> subjects(const std::vector<Message>& messages) {
  std::vector<std::string> out;
  for (const Message& m : messages) out.push_back(std::to_string(m.messageNumber) + " " + subjectProper(m.subject));
  return out;
}

TEST(ReportMessages, EachSelectionWithAndWithoutTheDeleted) {
  ReviewCore core = openReview(fixture("forum.cap"), MessageKind::Forum);
  // Positions in the index count from 1 while `find` counts from 0, hence the + 1. The message is
  // found by its place in the file, so the test does not depend on the order of the index.
  core.moveTo(core.index().findPosition(
      static_cast<uint32_t>(zephyn::testing::readText(fixture("forum.cap")).find("#: 123460")) + 1));
  // The section, subject and message selections below are taken relative to the current message,
  // so a wrong starting point would spoil them all.
  ASSERT_EQ(core.index().subject(core.current()), "Gardening tools");
  using S = ReportSelection;
  // The expected lists fix the order too. With the deleted ones included, 124000 comes between 0
  // and 123460, next to the other message of section 2, and not at the end. It is missing from the
  // current subject because its own subject differs.
  struct Case {
    ReportSelection selection;
    bool withDeleted;
    std::vector<std::string> expected;
  } cases[] = {
      {S::AllMessages, false,
       {"0 Welcome", "123460 Gardening tools", "123456 Printer setup", "123457 Printer setup", "123470 Printer setup"}},
      {S::AllMessages, true,
       {"0 Welcome", "124000 Deleted one", "123460 Gardening tools", "123456 Printer setup", "123457 Printer setup",
        "123470 Printer setup"}},
      {S::CurrentSection, false, {"123460 Gardening tools"}},
      {S::CurrentSection, true, {"124000 Deleted one", "123460 Gardening tools"}},
      {S::CurrentSubject, true, {"123460 Gardening tools"}},
      {S::CurrentMessage, true, {"123460 Gardening tools"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(subjects(reportMessages(core, c.selection, c.withDeleted)), c.expected)
        << static_cast<int>(c.selection) << " " << c.withDeleted;
  // The table compares only numbers and subjects, so the body is checked here separately.
  EXPECT_EQ(reportMessages(core, S::CurrentMessage, false)[0].body, "What rake do you use?\r\n\r\n") << "with its text";
}

TEST(ReportMessages, AWindowOpenedWithCriteriaPrintsTheDeletedMessagesTheyTake) {
  ReviewCore core = openReview(fixture("forum.cap"), MessageKind::Forum);
  // Captures `s` by value, so the returned predicate stays valid after this call ends. The second
  // argument is not used.
  auto section = [](int16_t s) { return [s](const Message& m, uint32_t) { return m.section == s; }; };
  // The criteria are applied to the deleted messages only. All five live ones come back,
  // "Gardening tools" of section 2 among them, because the window's index already holds its own
  // choice.
  std::vector<std::string> four = subjects(reportMessages(core, ReportSelection::AllMessages, true, section(4)));
  EXPECT_EQ(four.size(), 5u) << "the live ones are the window's own";
  EXPECT_EQ(std::find(four.begin(), four.end(), "124000 Deleted one"), four.end()) << "the deleted one is of section 2";
  std::vector<std::string> two = subjects(reportMessages(core, ReportSelection::AllMessages, true, section(2)));
  EXPECT_NE(std::find(two.begin(), two.end(), "124000 Deleted one"), two.end());
}

TEST(ReportMessages, AMessageFlaggedInTheWindowCountsAsDeleted) {
  ReviewCore core = openReview(fixture("forum.cap"), MessageKind::Forum);
  size_t last = core.count() - 1;
  // The flag is set in memory only and `deleteFlagged` is not called, so the test can open the
  // fixture itself without changing it.
  core.setFlagged(last, true);
  core.moveTo(last);
  EXPECT_TRUE(reportMessages(core, ReportSelection::CurrentMessage, false).empty());
  // Three messages share the subject "Printer setup" and one is flagged, which leaves two. With
  // the deleted included it is three, so the flagged message is listed once.
  EXPECT_EQ(reportMessages(core, ReportSelection::CurrentSubject, false).size(), 2u);
  EXPECT_EQ(reportMessages(core, ReportSelection::CurrentSubject, true).size(), 3u);
}

TEST(DeletedMessages, TheFixturesDeletedForumMessageReadsWhole) {
  std::vector<DeletedMessage> deleted = deletedMessages(fixture("forum.cap"), MessageKind::Forum);
  ASSERT_EQ(deleted.size(), 1u);
  const Message& m = deleted[0].message;
  EXPECT_EQ(m.messageNumber, 124000);
  EXPECT_EQ(m.section, 2);
  EXPECT_EQ(m.subject, "Deleted one");
  EXPECT_EQ(m.sender, "Someone 3,4");
  EXPECT_EQ(m.body, "Gone.\r\n") << "the text ends at the next message";
  // The position counts from 1 and points at the tag. Nine bytes cover "~D", the tab and the six
  // digits.
  EXPECT_EQ(zephyn::testing::readText(fixture("forum.cap")).substr(deleted[0].position - 1, 9), "~D\t124000");
}

TEST(DeletedMessages, WhatTheWindowDeletesOfEachKindReadsAsBefore) {
  for (const KindFixture& c : kEveryKind) {
    TempDir dir;
    std::string path = dir.file("FILE.MSG");
    fs::copy_file(fixture(c.fixture), path);
    // A fixture may hold deleted messages of its own, so the test later expects one more than this
    // number and not a fixed count.
    size_t before = deletedMessages(path, c.kind).size();
    ReviewCore core = openReview(path, c.kind);
    // The second message that reads whole (an item line of eleven fields does not).
    size_t at = 1;
    while (at < core.count() && (core.moveTo(at), core.message().state < 5)) ++at;
    // The loop above ends at the count when no message qualifies; stopping here keeps the test
    // from flagging an entry that does not exist.
    ASSERT_LT(at, core.count()) << c.fixture;
    // A copy taken before the deletion, so the comparisons below have the message as the window
    // showed it while it was live.
    const Message live = core.message();
    core.setFlagged(at, true);
    ASSERT_FALSE(core.deleteFlagged()) << c.fixture;
    std::vector<DeletedMessage> deleted = deletedMessages(path, c.kind);
    ASSERT_EQ(deleted.size(), before + 1) << c.fixture;
    // Looks the message up by position, since the list may also hold the fixture's own deleted
    // ones. Deleting overwrites the tag in place, so the position in the open index still fits.
    auto it = std::find_if(deleted.begin(), deleted.end(),
                           [&](const DeletedMessage& d) { return d.position == core.index()[at].position; });
    ASSERT_NE(it, deleted.end()) << c.fixture;
    EXPECT_EQ(it->message.subject, live.subject) << c.fixture;
    EXPECT_EQ(it->message.sender, live.sender) << c.fixture;
    EXPECT_EQ(it->message.date, live.date) << c.fixture;
    EXPECT_EQ(it->message.body, live.body) << c.fixture;
    // The open core goes on counting the message it deleted, so a new opening shows one fewer.
    EXPECT_EQ(openReview(path, c.kind).count(), core.count() - 1) << c.fixture << ": the index still skips it";
  }
}

TEST(DeletedMessages, ALineThatIsNoMessageAndAFileWithoutDeletions) {
  TempDir dir;
  std::string path = dir.file("ODD.MSG");
  // A deletion tag over something that was no message header, then a deleted message.
  writeText(path, "\r\n~D\tjust text\r\nmore\r\n~D\t77 S1/One\r\n07-Feb-92 10:00:00\r\nSb: Kept\r\nFm: A 1,1\r\nTo: All\r\n\r\nBody\r\n");
  std::vector<DeletedMessage> deleted = deletedMessages(path, MessageKind::Forum);
  // Two deletion tags in the file, but only the second stands over a message header.
  ASSERT_EQ(deleted.size(), 1u) << "the text line gives nothing, and the message is read once";
  EXPECT_EQ(deleted[0].message.messageNumber, 77);
  writeText(path, forumCapture(3));
  // Live messages alone give an empty list.
  EXPECT_TRUE(deletedMessages(path, MessageKind::Forum).empty());
  // A file that does not exist gives an empty list as well, so a caller cannot tell the two apart
  // by the result.
  EXPECT_TRUE(deletedMessages(dir.file("MISSING.MSG"), MessageKind::Forum).empty());
}

}  // namespace
}  // namespace zephyn::review
