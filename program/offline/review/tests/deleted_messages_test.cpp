// deleted_messages_test.cpp: messages deleted in place read back as they were, for each kind, and nothing else.
#include "review_fixture.h"

#include "zephyn/review/deleted_messages.h"

#include <filesystem>

namespace zephyn::review {
namespace {

using namespace testing;
using zephyn::testing::TempDir;
using zephyn::testing::writeText;
namespace fs = std::filesystem;

// Checks that messages deleted in place can be read back from the file with their fields as
// before. A deletion only overwrites the first three bytes of a message with "~D" and TAB, so the
// rest is still there to parse. The cases go from a fixture with a deletion already in it, through
// deletions made by ReviewCore for each kind, to a handmade file where the tag stands over plain
// text.
TEST(DeletedMessages, TheFixturesDeletedForumMessageReadsWhole) {
  std::vector<DeletedMessage> deleted = deletedMessages(fixture("forum.cap"), MessageKind::Forum);
  ASSERT_EQ(deleted.size(), 1u);
  const Message& m = deleted[0].message;
  EXPECT_EQ(m.messageNumber, 124000);
  EXPECT_EQ(m.section, 2);
  EXPECT_EQ(m.subject, "Deleted one");
  EXPECT_EQ(m.sender, "Someone 3,4");
  EXPECT_EQ(m.body, "Gone.\r\n") << "the text ends at the next message";
  // Positions count from 1, hence the - 1 for substr; the nine characters are the three of the tag
  // and the six digits of the number.
  EXPECT_EQ(zephyn::testing::readText(fixture("forum.cap")).substr(deleted[0].position - 1, 9), "~D\t124000");
}

TEST(DeletedMessages, WhatTheWindowDeletesOfEachKindReadsAsBefore) {
  struct Case {
    const char* fixture;
    MessageKind kind;
  } cases[] = {{"forum.cap", MessageKind::Forum}, {"mail.cap", MessageKind::Mail}, {"outbox.cap", MessageKind::Outbox}};
  for (const Case& c : cases) {
    // deleteFlagged writes into the file itself, so each kind works on its own copy and the shared
    // fixture stays as it is.
    TempDir dir;
    std::string path = dir.file("FILE.MSG");
    fs::copy_file(fixture(c.fixture), path);
    // The forum fixture already holds one deleted message, so the test expects one more than
    // before rather than exactly one.
    size_t before = deletedMessages(path, c.kind).size();
    ReviewCore core = openReview(path, c.kind);
    // The second message that reads whole (an item line of eleven fields does not).
    size_t at = 1;
    while (at < core.count() && (core.moveTo(at), core.message().state < 5)) ++at;
    ASSERT_LT(at, core.count()) << c.fixture;
    // A copy taken while the message is still live, to compare with what is read after its tag is
    // overwritten.
    const Message live = core.message();
    core.setFlagged(at, true);
    // An empty error code converts to false, so false means that no error was reported. The next
    // size check shows that the message was really deleted, as deleteFlagged skips a place without
    // its tag silently.
    ASSERT_FALSE(core.deleteFlagged()) << c.fixture;
    std::vector<DeletedMessage> deleted = deletedMessages(path, c.kind);
    ASSERT_EQ(deleted.size(), before + 1) << c.fixture;
    // Matched by position: the overwrite moves no bytes, and the open core keeps the deleted
    // message in its index.
    auto it = std::find_if(deleted.begin(), deleted.end(),
                           [&](const DeletedMessage& d) { return d.position == core.index()[at].position; });
    ASSERT_NE(it, deleted.end()) << c.fixture;
    EXPECT_EQ(it->message.subject, live.subject) << c.fixture;
    EXPECT_EQ(it->message.sender, live.sender) << c.fixture;
    EXPECT_EQ(it->message.date, live.date) << c.fixture;
    EXPECT_EQ(it->message.body, live.body) << c.fixture;
    // core.count() still includes the deleted message, so a newly built index must be one shorter.
    EXPECT_EQ(openReview(path, c.kind).count(), core.count() - 1) << c.fixture << ": the index still skips it";
  }
}

TEST(DeletedMessages, ALineThatIsNoMessageAndAFileWithoutDeletions) {
  TempDir dir;
  std::string path = dir.file("ODD.MSG");
  // A deletion tag over something that was no message header, then a deleted message.
  writeText(path, "\r\n~D\tjust text\r\nmore\r\n~D\t77 S1/One\r\n07-Feb-92 10:00:00\r\nSb: Kept\r\nFm: A 1,1\r\nTo: All\r\n\r\nBody\r\n");
  std::vector<DeletedMessage> deleted = deletedMessages(path, MessageKind::Forum);
  ASSERT_EQ(deleted.size(), 1u) << "the text line gives nothing, and the message is read once";
  EXPECT_EQ(deleted[0].message.messageNumber, 77);
  writeText(path, forumCapture(3));
  EXPECT_TRUE(deletedMessages(path, MessageKind::Forum).empty());
  // A file that cannot be opened gives an empty list, the same as a file without deletions.
  EXPECT_TRUE(deletedMessages(dir.file("MISSING.MSG"), MessageKind::Forum).empty());
}

}  // namespace
}  // namespace zephyn::review
