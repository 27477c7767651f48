// message_threads.cpp: threads of the message list, by subject and by reply chain.
#include "zephyn/review/message_threads.h"

#include "zephyn/text/ascii.h"

#include <unordered_map>

namespace zephyn::review {
namespace {

bool sameThread(const MessageIndex& index, size_t a, size_t b) {
  return index[a].section == index[b].section && text::compareNoCase(index.subject(a), index.subject(b)) == 0;
}

// Calls f(first, end) for each run of one section and subject.
template <typename F>
void forEachGroup(const MessageIndex& index, F f) {
  for (size_t first = 0; first < index.size();) {
    size_t end = first + 1;
    while (end < index.size() && sameThread(index, first, end)) ++end;
    f(first, end);
    first = end;
  }
}

// Depth-first through the replies, in the group's (date) order.
void placeTree(size_t at, int depth, const std::vector<std::vector<size_t>>& children, std::vector<ThreadRow>& rows,
               std::vector<bool>& placed) {
  if (placed[at] || depth > 256) return;
  placed[at] = true;
  rows.push_back({at, depth});
  for (size_t child : children[at]) placeTree(child, depth + 1, children, rows, placed);
}

}  // namespace

std::vector<ThreadRow> threadsBySubject(const MessageIndex& index) {
  std::vector<ThreadRow> rows;
  rows.reserve(index.size());
  forEachGroup(index, [&](size_t first, size_t end) {
    for (size_t i = first; i < end; ++i) rows.push_back({i, i == first ? 0 : 1});
  });
  return rows;
}

std::vector<ThreadRow> threadsByReplies(const MessageIndex& index, const std::function<ReplyNumbers(size_t)>& numbers) {
  std::vector<ThreadRow> rows;
  rows.reserve(index.size());
  std::vector<std::vector<size_t>> children(index.size());
  std::vector<bool> placed(index.size(), false), isReply(index.size(), false);
  forEachGroup(index, [&](size_t first, size_t end) {
    std::unordered_map<int32_t, size_t> byNumber;
    std::vector<ReplyNumbers> n(end - first);
    for (size_t i = first; i < end; ++i) {
      n[i - first] = numbers(i);
      if (n[i - first].number != 0) byNumber.emplace(n[i - first].number, i);
    }
    for (size_t i = first; i < end; ++i) {
      auto parent = byNumber.find(n[i - first].repliesTo);
      if (n[i - first].repliesTo == 0 || parent == byNumber.end() || parent->second == i) continue;
      children[parent->second].push_back(i);
      isReply[i] = true;
    }
    // The roots in date order: the first at the top, the other roots one level under it.
    bool top = true;
    for (size_t i = first; i < end; ++i) {
      if (isReply[i]) continue;
      placeTree(i, top ? 0 : 1, children, rows, placed);
      top = false;
    }
    for (size_t i = first; i < end; ++i) placeTree(i, 1, children, rows, placed);  // replies in a cycle
  });
  return rows;
}

}  // namespace zephyn::review
