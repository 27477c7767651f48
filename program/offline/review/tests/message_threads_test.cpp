// message_threads_test.cpp: threads of the message list, by subject and by reply chain, on the fixture and on cycles.
#include "review_fixture.h"

#include "zephyn/review/message_threads.h"
#include "zephyn/review/reply_numbers.h"

#include <map>

namespace zephyn::review {
namespace {

using namespace testing;

// Checks how an index becomes rows of entry and depth, grouped by subject within a section or
// nested by reply numbers. threadsByReplies asks a callback for the numbers of an entry, so the
// tests can feed it a handmade table or the result of a ReplyNumberReader. The reader's numbers
// run parallel to the index it was given, and it must have finished before they are used for
// threading.
TEST(MessageThreads, BySubjectGroupsEachSectionsSubjects) {
  MessageIndex index = loadAll(fixture("forum.cap"), MessageKind::Forum);
  std::vector<ThreadRow> rows = threadsBySubject(index);
  ASSERT_EQ(rows.size(), 5u);
  std::vector<int> depths;
  for (const ThreadRow& r : rows) depths.push_back(r.depth);
  EXPECT_EQ(depths, (std::vector<int>{0, 0, 0, 1, 1}));  // Welcome, Gardening tools, Printer setup and its two replies
}

TEST(MessageThreads, ByRepliesFollowsTheChain) {
  MessageIndex index;
  // One subject: 10 (root), 11 replies to 10, 12 replies to 10, 13 replies to 11, 14 names a
  // message not in the file, 15 and 16 reply to each other.
  std::map<size_t, ReplyNumbers> numbers = {{0, {10, 0}}, {1, {11, 10}}, {2, {12, 10}}, {3, {13, 11}},
                                            {4, {14, 99}}, {5, {15, 16}}, {6, {16, 15}}};
  for (size_t i = 0; i < numbers.size(); ++i) index.append(static_cast<uint32_t>(i + 1), static_cast<uint32_t>(i), 1, "Topic");
  // Entry 7 lies in another section, so it must start a thread of its own at depth 0.
  index.append(100, 0, 2, "Other");
  // The size test gives entry 7 default numbers and also keeps operator[] from adding it to the
  // map.
  std::vector<ThreadRow> rows = threadsByReplies(index, [&](size_t i) { return i < numbers.size() ? numbers[i] : ReplyNumbers{}; });
  std::vector<std::pair<size_t, int>> got;
  for (const ThreadRow& r : rows) got.emplace_back(r.entry, r.depth);
  // Children come before siblings: 13 (entry 3) stands under 11, ahead of 12 (entry 2). Message
  // 14, whose parent is absent, goes to depth 1 under the subject's first message. The cycle is
  // cut at 15, which gets depth 1 with 16 below it, so each entry appears once.
  EXPECT_EQ(got, (std::vector<std::pair<size_t, int>>{{0, 0}, {1, 1}, {3, 2}, {2, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 0}}));
}

TEST(ReplyNumbers, EachMessagesOwnNumberAndTheOneItRepliesTo) {
  MessageIndex index = loadAll(fixture("forum.cap"), MessageKind::Forum);
  ReplyNumberReader reader(fixture("forum.cap"), MessageKind::Forum, index);
  reader.messagesPerStep = 2;  // across step boundaries
  int steps = 0;
  while (reader.step()) ++steps;
  // Five messages at two per step take three calls; the last one returns false and is not counted.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(reader.percent(), 100);
  std::map<int32_t, int32_t> repliesTo;
  // Keyed by message number, so the check does not depend on the index order.
  for (const ReplyNumbers& n : reader.numbers()) repliesTo[n.number] = n.repliesTo;
  EXPECT_EQ(repliesTo, (std::map<int32_t, int32_t>{{0, 0}, {123456, 0}, {123457, 123456}, {123460, 0}, {123470, 123457}}));
  std::vector<int> depths;
  for (const ThreadRow& r : threadsByReplies(index, [&](size_t i) { return reader.numbers()[i]; })) depths.push_back(r.depth);
  // 123470 answers 123457, which answers 123456, giving depths 0, 1, 2; by subject both replies
  // stand at depth 1.
  EXPECT_EQ(depths, (std::vector<int>{0, 0, 0, 1, 2}));

  MessageIndex mail = loadAll(fixture("mail.cap"), MessageKind::Mail);
  ReplyNumberReader none(fixture("mail.cap"), MessageKind::Mail, mail);
  EXPECT_FALSE(none.step()) << "mail carries no numbers";
  // The list still has one zeroed element per message, so looking up an index entry in it stays
  // within bounds.
  EXPECT_EQ(none.numbers().size(), mail.size());
  for (const ReplyNumbers& n : none.numbers()) EXPECT_EQ(n.number, 0);
}

TEST(ReplyNumbers, ChainsOfALargeFileInLinearTime) {
  // 20,000 messages in one section and subject; each odd one replies to the one before it.
  zephyn::testing::TempDir dir;
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    // Adding 10 keeps minutes and seconds at two digits. The seconds start again after 500
    // messages but the minute changes after 600, so message 500 has the same time as message 0,
    // 10:10:10, and time order is not file order.
    text += "\r\n#: " + std::to_string(1000 + i) + " S1/One\r\n07-Feb-92 10:" + std::to_string(10 + i / 600 % 50) + ":" +
            std::to_string(10 + i / 10 % 50) + "\r\nSb: " + (i % 2 ? "#" + std::to_string(999 + i) + "-" : std::string()) +
            "Topic\r\nFm: A 1,1\r\nTo: All\r\n\r\nText\r\n";
  }
  zephyn::testing::writeText(dir.file("BIG.MSG"), text);
  MessageIndex index = loadAll(dir.file("BIG.MSG"), MessageKind::Forum);
  ASSERT_EQ(index.size(), 20000u);
  ReplyNumberReader reader(dir.file("BIG.MSG"), MessageKind::Forum, index);
  reader.run();
  std::vector<ThreadRow> rows = threadsByReplies(index, [&](size_t i) { return reader.numbers()[i]; });
  ASSERT_EQ(rows.size(), 20000u);
  size_t replies = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    // Rows are in thread order, so the numbers must be looked up through the row's entry, not
    // through r.
    ReplyNumbers n = reader.numbers()[rows[r].entry];
    if (n.repliesTo == 0) continue;
    ++replies;
    ASSERT_GT(r, 0u);
    // Each even message has exactly one reply, so the row just above a reply must be its parent;
    // 1001 follows 1000.
    EXPECT_EQ(reader.numbers()[rows[r - 1].entry].number, n.repliesTo) << "a reply right under the message it answers";
    EXPECT_EQ(rows[r].depth, rows[r - 1].depth + 1);
  }
  // Half of the messages are odd ones; without this count the loop would also pass if no reply had
  // been recognised.
  EXPECT_EQ(replies, 10000u);
}

}  // namespace
}  // namespace zephyn::review
