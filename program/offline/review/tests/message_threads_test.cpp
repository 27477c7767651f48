// message_threads_test.cpp: threads of the message list, by subject and by reply chain, on the fixture and on cycles.
#include "review_fixture.h"

#include "zephyn/review/message_threads.h"

#include <map>

namespace zephyn::review {
namespace {

using namespace testing;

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
  index.append(100, 0, 2, "Other");
  std::vector<ThreadRow> rows = threadsByReplies(index, [&](size_t i) { return i < numbers.size() ? numbers[i] : ReplyNumbers{}; });
  std::vector<std::pair<size_t, int>> got;
  for (const ThreadRow& r : rows) got.emplace_back(r.entry, r.depth);
  EXPECT_EQ(got, (std::vector<std::pair<size_t, int>>{{0, 0}, {1, 1}, {3, 2}, {2, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 0}}));
}

}  // namespace
}  // namespace zephyn::review
