// outbox_and_scan_list_test.cpp: queued outgoing items, and the scan list file read, rewritten and deleted.
#include "temp_dir.h"
#include "zephyn/store/outbox.h"
#include "zephyn/store/scan_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace zephyn::testing {
namespace {

// Drives the outbox, a text file in which a line starting with a tilde, a letter and a TAB opens
// an item and the following lines are its body. The letter is the state: X waits, D is sent, x is
// in doubt. Reading yields items that remember where their mark stands, and marking or continuing
// goes back to that place and refuses if the file has changed. The last test covers the scan list,
// a plain file of names.
TEST(Outbox, OnlyLiveItemLinesCount) {
  TempDir dir;
  const std::string path = dir.file("WRITERS.SND");
  struct Case {
    std::string content;
    bool queued;
  };
  // A capital X with a TAB after it counts, with at most blanks before it on its line. The last
  // case puts the mark behind a line of 100000 letters and leaves out the final line end.
  const Case cases[] = {
      {"", false},
      {"\r\n~D\tReply\t3\t1\t0\t1\t03-01-1995\t10:00:00\tHi\tX\tY\t \t\r\nbody ~X\tnot at a line start\r\n", false},
      {"~X Reply with a blank, not a TAB\r\n~x\tlower case\r\n", false},
      {"\r\n~D\told\r\n\r\n \t~X\tCompose\t3\t0\t0\t1\t03-01-1995\t10:00:00\tHi\tX\tY\t \t\r\n", true},
      {std::string(100000, 'a') + "\n~X\t", true},
  };
  for (const Case& c : cases) {
    writeText(path, c.content);
    EXPECT_EQ(store::outgoingQueued(path), c.queued) << c.content.substr(0, 40);
    // The reader of the items and the quick test agree on what waits.
    bool anyWaiting = false;
    for (const auto& item : store::readOutbox(path)) anyWaiting = anyWaiting || item.waiting();
    EXPECT_EQ(anyWaiting, c.queued) << c.content.substr(0, 40);
  }
  // An absent file is the same as an empty queue, not an error.
  EXPECT_FALSE(store::outgoingQueued(dir.file("missing.SND")));
  EXPECT_TRUE(store::readOutbox(dir.file("missing.SND")).empty());
}

TEST(Outbox, ItemsWithTheirMarksPlacesAndBodies) {
  TempDir dir;
  const std::string path = dir.file("GARDEN.SND");
  writeText(path,
            "stray line before any item\r\n"
            "\r\n~D\tReply\t3\t12345\r\nold body\r\n"
            "\r\n  ~X\tCompose\t3\t0\r\nfirst\r\n\r\nlast\r\n \t\r\n\r\n"
            "~X\tCompose\t1\t0");   // the last line has no line end
  std::vector<store::OutboxItem> items = store::readOutbox(path);
  // The stray line before the first mark belongs to no item, and the last item counts although its
  // line is not ended.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].mark, store::OutboxMark::Sent);
  EXPECT_EQ(items[0].line, "~D\tReply\t3\t12345");
  EXPECT_EQ(items[0].body, (std::vector<std::string>{"old body"}));
  EXPECT_TRUE(items[1].waiting());
  // The line keeps its leading blanks and loses its line end.
  EXPECT_EQ(items[1].line, "  ~X\tCompose\t3\t0");
  EXPECT_EQ(items[1].body, (std::vector<std::string>{"first", "", "last"}));   // inner blank kept, trailing dropped
  // The offset is that of the tilde, not of the line start, so the two blanks in front do not
  // shift it.
  EXPECT_EQ(readText(path).substr(items[1].markOffset, 2), "~X");
  EXPECT_TRUE(items[2].body.empty());
  EXPECT_EQ(readText(path).substr(items[2].markOffset, 3), "~X\t");
}

TEST(Outbox, MarkingChangesOneByteOnceAndRefusesAChangedFile) {
  TempDir dir;
  const std::string path = dir.file("MAIL.SND");
  const std::string content = "\r\n~X\tCompose\t0\r\nbody\r\n\r\n~X\tCompose\t0\r\nsecond\r\n";
  writeText(path, content);
  std::vector<store::OutboxItem> items = store::readOutbox(path);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(store::markOutboxItem(path, items[1], store::OutboxMark::Sent));
  std::string after = readText(path);
  EXPECT_EQ(after.size(), content.size());
  // The letter is one byte after the offset; everything around it has to stay, or the offsets of
  // other items read earlier would no longer fit.
  EXPECT_EQ(after, content.substr(0, items[1].markOffset + 1) + "D" + content.substr(items[1].markOffset + 2));
  // The item as read says "waiting", the file no longer does: nothing is written.
  EXPECT_FALSE(store::markOutboxItem(path, items[1], store::OutboxMark::Sent));
  // The first item's mark was at offset 2, where the new text has "wr", so the old offset must not
  // be written to.
  writeText(path, "rewritten in the meantime");
  EXPECT_FALSE(store::markOutboxItem(path, items[0], store::OutboxMark::Sent));
  EXPECT_EQ(readText(path), "rewritten in the meantime");
  EXPECT_FALSE(store::markOutboxItem(dir.file("missing.SND"), items[0], store::OutboxMark::Sent));
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing.SND")));
  // An item that was not read from a file has no place to mark, even though the path exists.
  store::OutboxItem unread;
  EXPECT_FALSE(store::markOutboxItem(path, unread, store::OutboxMark::Sent));
}

TEST(Outbox, AnItemInDoubtIsAnItemOfItsOwnThatDoesNotWait) {
  TempDir dir;
  const std::string path = dir.file("WRITERS.SND");
  writeText(path,
            "\r\n~X\tCompose\t3\t0\r\nfirst body\r\n"
            "\r\n~x\tReply\t2\t1204\r\nconfirmed, no answer\r\n");
  std::vector<store::OutboxItem> items = store::readOutbox(path);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].body, (std::vector<std::string>{"first body"})) << "the in-doubt line ends the body before it";
  EXPECT_TRUE(items[1].inDoubt());
  EXPECT_FALSE(items[1].waiting());
  EXPECT_EQ(store::outboxInDoubtCount(path), 1);
  // Queued again by the user: one byte back to "X".
  ASSERT_TRUE(store::markOutboxItem(path, items[1], store::OutboxMark::Waiting));
  EXPECT_EQ(store::outboxInDoubtCount(path), 0);
  EXPECT_TRUE(store::readOutbox(path)[1].waiting());
  writeText(path, "\r\n~x\tReply\t2\t1204\r\nbody\r\n");
  EXPECT_FALSE(store::outgoingQueued(path));
}

TEST(Outbox, ItemLineFieldsAreReplacedOneByOne) {
  const std::string line = "~X\tCompose\t3\t0\t0\t1\t04-05-1995\t10:05:00\tHi there\tAll\tPat\t \t\t";
  // Fields count from 0, the mark, so 1 is "Compose" and 3 is the first "0". Rebuilding the line
  // also drops one of the two TABs at its end.
  EXPECT_EQ(store::itemLineWith(line, {{1, "Reply"}, {3, "1205"}}),
            "~X\tReply\t3\t1205\t0\t1\t04-05-1995\t10:05:00\tHi there\tAll\tPat\t \t");
  // Compared with a rebuild without replacements, not with the line itself, because the rebuild
  // already shortens the end.
  EXPECT_EQ(store::itemLineWith(line, {{0, "~D"}, {40, "beyond"}}), store::itemLineWith(line, {}))
      << "the mark and fields that are not there are never changed";
}

TEST(Outbox, TheRestOfALongItemReplacesItInOneRewrite) {
  TempDir dir;
  const std::string path = dir.file("WRITERS.SND");
  const std::string head = "\r\n  ~X\tCompose\t3\t0\t0\t1\t04-05-1995\t10:05:00\tLong\tAll\tPat\t \t\t\r\n";
  // With no line end here, the added item must still start on a line of its own, or its mark would
  // become part of "three".
  writeText(path, head + "one\r\ntwo\r\nthree");   // no line end at the end of the file
  std::vector<store::OutboxItem> items = store::readOutbox(path);
  ASSERT_EQ(items.size(), 1u);
  // The old item turns to sent and keeps its whole body; a new waiting item follows with fields 1
  // and 3 replaced and the given lines as body.
  std::optional<store::OutboxItem> rest =
      store::continueOutboxItem(path, items[0], {{1, "Reply"}, {3, "77"}}, {"[<<< Message:77  Continued >>>]", "three"});
  ASSERT_TRUE(rest);
  std::vector<store::OutboxItem> after = store::readOutbox(path);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].mark, store::OutboxMark::Sent);
  EXPECT_EQ(after[0].body, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_TRUE(after[1].waiting());
  // The copy loses the two leading blanks and one trailing TAB of the original line.
  EXPECT_EQ(after[1].line, "~X\tReply\t3\t77\t0\t1\t04-05-1995\t10:05:00\tLong\tAll\tPat\t \t");
  EXPECT_EQ(after[1].body, (std::vector<std::string>{"[<<< Message:77  Continued >>>]", "three"}));
  // The returned item must match what a fresh read finds, since the next call uses it without
  // reading again.
  EXPECT_EQ(after[1].markOffset, rest->markOffset);
  EXPECT_EQ(after[1].line, rest->line);
  // The rest can go on the same way, and be marked in place.
  ASSERT_TRUE(store::continueOutboxItem(path, *rest, {}, {"[<<< Message:78  Continued >>>]"}));
  EXPECT_EQ(store::readOutbox(path).size(), 3u);
  // The item read earlier is no longer waiting there: nothing is written.
  std::string now = readText(path);
  EXPECT_FALSE(store::continueOutboxItem(path, items[0], {}, {"again"}));
  EXPECT_FALSE(store::continueOutboxItem(dir.file("missing.SND"), items[0], {}, {"again"}));
  EXPECT_EQ(readText(path), now);
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing.SND")));
}

TEST(ScanList, NamesAreTrimmedAndAnEmptyListDeletesTheFile) {
  TempDir dir;
  const std::string path = dir.file("GARDEN.LXC");
  EXPECT_FALSE(store::hasScanList(path));
  EXPECT_EQ(store::readScanList(path), std::nullopt);
  // Both kinds of line end, blank lines and an unended last line have to be accepted.
  writeText(path, "  All Files \r\n\r\nRoses\n   \nNew Uploads");
  EXPECT_TRUE(store::hasScanList(path));
  EXPECT_EQ(store::readScanList(path), (std::vector<std::string>{"All Files", "Roses", "New Uploads"}));
  ASSERT_FALSE(store::writeScanList(path, {"Roses", " ", "All Files"}));
  // The name made of a blank is left out, since it would be skipped on reading anyway.
  EXPECT_EQ(readText(path), "Roses\r\nAll Files\r\n");
  ASSERT_FALSE(store::writeScanList(path, {}));
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace zephyn::testing
