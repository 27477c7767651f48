// message_threads.cpp: threads of the message list, by subject and by reply chain.
#include "zephyn/review/message_threads.h"

#include "zephyn/text/ascii.h"

#include <algorithm>
#include <cstdint>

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

constexpr uint32_t kNone = UINT32_MAX;

// Each message's replies as a list through the entries (first child, next sibling), so that
// a file of any size costs three numbers per message and no allocation per message.
struct ReplyTree {
  std::vector<uint32_t> firstChild, lastChild, nextSibling;
  explicit ReplyTree(size_t n) : firstChild(n, kNone), lastChild(n, kNone), nextSibling(n, kNone) {}
  void add(size_t parent, size_t child) {
    uint32_t c = static_cast<uint32_t>(child);
    if (lastChild[parent] == kNone) firstChild[parent] = c;
    else nextSibling[lastChild[parent]] = c;
    lastChild[parent] = c;
  }
};

// Depth-first through the replies, in the group's (date) order.
void placeTree(size_t at, int depth, const ReplyTree& tree, std::vector<ThreadRow>& rows, std::vector<bool>& placed) {
  if (placed[at] || depth > 256) return;
  placed[at] = true;
  rows.push_back({at, depth});
  for (uint32_t child = tree.firstChild[at]; child != kNone; child = tree.nextSibling[child])
    placeTree(child, depth + 1, tree, rows, placed);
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
  ReplyTree tree(index.size());
  std::vector<bool> placed(index.size(), false), isReply(index.size(), false);
  std::vector<ReplyNumbers> n;
  std::vector<std::pair<int32_t, uint32_t>> byNumber;  // a group's numbers and their entries, sorted
  forEachGroup(index, [&](size_t first, size_t end) {
    n.resize(end - first);
    byNumber.clear();
    for (size_t i = first; i < end; ++i) {
      n[i - first] = numbers(i);
      if (n[i - first].number != 0) byNumber.emplace_back(n[i - first].number, static_cast<uint32_t>(i));
    }
    std::sort(byNumber.begin(), byNumber.end());  // of a number met twice the first entry counts
    for (size_t i = first; i < end; ++i) {
      int32_t parentNumber = n[i - first].repliesTo;
      if (parentNumber == 0) continue;
      auto parent = std::lower_bound(byNumber.begin(), byNumber.end(), std::make_pair(parentNumber, uint32_t{0}));
      if (parent == byNumber.end() || parent->first != parentNumber || parent->second == i) continue;
      tree.add(parent->second, i);
      isReply[i] = true;
    }
    // The roots in date order: the first at the top, the other roots one level under it.
    bool top = true;
    for (size_t i = first; i < end; ++i) {
      if (isReply[i]) continue;
      placeTree(i, top ? 0 : 1, tree, rows, placed);
      top = false;
    }
    for (size_t i = first; i < end; ++i) placeTree(i, 1, tree, rows, placed);  // replies in a cycle
  });
  return rows;
}

}  // namespace zephyn::review
