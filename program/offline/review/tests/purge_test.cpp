// purge_test.cpp: the purge rewrites in the canonical shapes, keeps the ".BAK", and leaves the file as it was on any error.
#include "review_fixture.h"

#include "zephyn/review/purge.h"

#include "file_limit.h"

#include <filesystem>

namespace zephyn::review {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// What the reader sees of every message, in index order.
std::vector<std::string> everyMessage(const std::string& path, MessageKind kind) {
  // Opens the file afresh on each call, so the strings come from the bytes on disk at that moment
  // and a reading before the purge can be held against one after it.
  ReviewCore core = openReview(path, kind);
  std::vector<std::string> all;
  for (size_t i = 0; i < core.count(); ++i) {
    core.moveTo(i);
    const Message& m = core.message();
    all.push_back(std::to_string(m.messageNumber) + "|" + m.subject + "|" + m.sender + "|" + m.recipient + "|" + m.date +
                  " " + m.time + "|" + m.body);
  }
  return all;
}

// The purge replaces the file it is given, so each test works on a copy and the fixture stays as
// it is. The copy lives in the temporary folder, so the path is of use only while `dir` exists.
// The name in `as` also decides the names beside it: "FILE.MSG" leads to "FILE.BAK" and
// "FILE.$$$".
std::string copyFixture(const TempDir& dir, const std::string& name, const std::string& as) {
  std::string path = dir.file(as);
  fs::copy_file(fixture(name), path);
  return path;
}

TEST(Purge, WithoutDeletionsRewritesCanonicallyAndKeepsTheBackup) {
  for (const KindFixture& c : kEveryKind) {
    TempDir dir;
    std::string path = copyFixture(dir, c.fixture, "FILE.MSG");
    std::string original = readText(path);
    // Has to be read before the purge runs, since afterwards the same path holds the rewritten
    // file.
    std::vector<std::string> before = everyMessage(path, c.kind);
    Purger purge(path, c.kind);
    purge.run();
    ASSERT_TRUE(purge.done()) << c.fixture << ": " << (purge.error() ? purge.error()->message : "");
    EXPECT_EQ(readText(dir.file("FILE.BAK")), original) << c.fixture;
    EXPECT_FALSE(fs::exists(dir.file("FILE.$$$")));
    EXPECT_EQ(everyMessage(path, c.kind), before) << c.fixture << ": every message reads back the same";
    // Only live messages count as written; the deleted one each fixture carries is counted apart,
    // in the progress text below.
    EXPECT_EQ(purge.written(), before.size());
    if (c.kind == MessageKind::Forum) {
      std::string text = readText(path);
      // One search for the whole header pins the order of the lines as well as their form: number
      // and section, the date indented by three spaces, then subject, sender and recipient.
      EXPECT_NE(text.find("\r\n#: 123456 S4/Hardware\r\n   07-Feb-92 14:05:38\r\nSb: Printer setup\r\nFr: John Smith 765,210\r\nTo: All\r\n"),
                std::string::npos) << text;
      EXPECT_NE(text.find("#: 123457 (X) S4/Hardware"), std::string::npos) << "the note is kept";
      EXPECT_EQ(text.find("There are 2 Replies."), std::string::npos) << "only messages are copied";
      EXPECT_NE(text.find("<1BOF;ZPHN100;Read Forum Messages;07-Feb-92;14:05:38;WRITERS>"), std::string::npos)
          << "the captures' begin markers stay";
    }
    // For the forum fixture, with five live messages, this is "100% Complete, 5 Records Written,1
    // Records Deleted."
    EXPECT_EQ(purge.progressText(), std::to_string(100) + "% Complete, " + std::to_string(before.size()) +
                                        " Records Written,1 Records Deleted.");
  }
}

TEST(Purge, DeletedMessagesAreLeftOut) {
  TempDir dir;
  std::string path = copyFixture(dir, "forum.cap", "FORUM.MSG");
  {
    // The core lives only in this block, so the purge learns of the deletions from the tags in the
    // file alone.
    ReviewCore core = openReview(path, MessageKind::Forum);
    core.setFlagged(0, true);
    core.setFlagged(3, true);
    // Flags stay in memory until this call writes "~D" over the tags. It returns an error, so
    // false means success.
    ASSERT_FALSE(core.deleteFlagged());
  }
  Purger purge(path, MessageKind::Forum);
  purge.run();
  ASSERT_TRUE(purge.done());
  // Five live messages less the two flagged leave three.
  EXPECT_EQ(purge.written(), 3u);
  EXPECT_EQ(purge.deleted(), 3u);  // the fixture's own and the two just deleted
  EXPECT_EQ(openReview(path, MessageKind::Forum).count(), 3u);
  EXPECT_EQ(readText(path).find("~D\t"), std::string::npos);
}

TEST(Purge, ABodyLongerThanTheLoadersBufferIsCopiedWhole) {
  TempDir dir;
  std::string path = dir.file("LONG.MSG");
  std::string body;
  // Each line is 30 characters plus the digits of its number, so the body comes to 90,000 + 10,890
  // = 100,890 bytes.
  for (int i = 0; i < 3000; ++i) body += "line " + std::to_string(i) + " of a very long message\r\n";
  std::string around = forumCapture(4);
  // The long message goes in just before this header, so it has messages on both sides and its end
  // must be found at the header that follows.
  size_t third = around.find("\r\n#: 1002");
  writeText(path, around.substr(0, third) + "\r\n#: 77 S1/One\r\n07-Feb-92 10:00:00\r\nSb: Long\r\nFm: A 1,1\r\nTo: All\r\n\r\n" +
                      body + around.substr(third));
  Purger purge(path, MessageKind::Forum);
  purge.run();
  ASSERT_TRUE(purge.done());
  // Searching for the body as one string also catches a piece lost or doubled where one buffer
  // ends and the next begins.
  EXPECT_NE(readText(path).find(body), std::string::npos);
  EXPECT_EQ(openReview(path, MessageKind::Forum).count(), 5u);
}

// An item line cut short keeps its own text through a purge: it is copied as it stands, not
// rewritten with the text of the item after it.
TEST(Purge, AnItemLineCutShortKeepsItsOwnText) {
  TempDir dir;
  std::string path = dir.file("ITEMS.SND");
  // Eleven fields counting the tag, against fourteen in the whole item below: the line stops after
  // the sender.
  const std::string shortItem = "\r\n~X\tCompose\t3\t0\t0\t0\t04-05-1995\t10:05:00\tCut short\tAll\tPat\r\nIts own text.\r\n";
  const std::string whole =
      "\r\n~X\tCompose\t2\t0\t0\t0\t04-05-1995\t10:10:00\tWhole one\tJane\tPat\tPoetry\t\t\r\nThe whole text.\r\n";
  writeText(path, shortItem + whole);
  Purger purge(path, MessageKind::Outbox);
  purge.run();
  ASSERT_TRUE(purge.done()) << (purge.error() ? purge.error()->message : "");
  const std::string after = readText(path);
  // The search leaves out the leading CR LF and starts at the tag, so the item line and its text
  // must match byte for byte.
  EXPECT_NE(after.find(shortItem.substr(2)), std::string::npos) << after;
  EXPECT_NE(after.find("\tWhole one\tJane\tPat\tPoetry\t\t\r\nThe whole text.\r\n"), std::string::npos) << after;
  // First and last hit being the same means the text occurs once; had the short item taken it
  // over, there would be two.
  EXPECT_EQ(after.find("The whole text."), after.rfind("The whole text.")) << after;
}

TEST(Purge, ADiskThatFillsHalfWayLeavesTheFileAsItWas) {
  TempDir dir;
  std::string path = dir.file("BIG.MSG");
  writeText(path, forumCapture(3000));
  std::string original = readText(path);
  // The child may write files of up to half the capture: the ".$$$" cannot be finished.
  int status = zephyn::testing::exitStatusWithFileLimit(original.size() / 2, [&] {
    Purger purge(path, MessageKind::Forum);
    purge.run();
    // The checks run in the child, so each failure gets its own exit status for the parent to
    // compare with 0.
    if (!purge.error()) return 1;
    if (purge.error()->title != "PURGE ERROR: BIG.MSG") return 2;
    // Only the start is compared, because the reason that follows comes from the failure itself.
    if (purge.error()->message.rfind("Operation aborted due to:\n", 0) != 0) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readText(path), original);
  // Neither the unfinished new file nor a backup may stay behind after a failed run.
  EXPECT_FALSE(fs::exists(dir.file("BIG.$$$")));
  EXPECT_FALSE(fs::exists(dir.file("BIG.BAK")));
}

TEST(Purge, AFileThatCannotBeWrittenLeavesTheFileAsItWas) {
  TempDir dir;
  std::string path = copyFixture(dir, "forum.cap", "FORUM.MSG");
  fs::create_directory(dir.file("FORUM.$$$"));  // the new file cannot be made, whoever runs the test
  Purger purge(path, MessageKind::Forum);
  purge.run();
  ASSERT_TRUE(purge.error());
  EXPECT_EQ(purge.error()->title, "PURGE ERROR: FORUM.MSG");
  EXPECT_EQ(readText(path), readText(fixture("forum.cap")));
  // With no new file to take its place, the original must not have been renamed to the backup.
  EXPECT_FALSE(fs::exists(dir.file("FORUM.BAK")));
}

TEST(Purge, AMissingFileIsAnError) {
  TempDir dir;
  Purger purge(dir.file("NONE.MSG"), MessageKind::Mail);
  purge.run();
  ASSERT_TRUE(purge.error());
  // A failed purge must not leave an empty file under the missing name.
  EXPECT_FALSE(fs::exists(dir.file("NONE.MSG")));
}

}  // namespace
}  // namespace zephyn::review
