// message_index.cpp: the compact index, the index order and the merge of sorted runs.
#include "zephyn/review/message_index.h"

#include "zephyn/text/ascii.h"

#include <algorithm>

namespace zephyn::review {

// Keeps the message list compact and merges its sorted runs into one order. Subjects lie end to
// end in one string, and each entry holds only an offset and a length into it, so entries can be
// copied and reordered without touching the text. RunMerger takes runs already sorted by
// indexOrder and moves entries to its output in slices, through repeated calls of step.
void MessageIndex::append(uint32_t position, uint32_t when, int16_t section, std::string_view subject) {
  // Cut so that the length fits its 16 bits; a subject of 70000 bytes would otherwise be stored
  // with length 4464.
  subject = subject.substr(0, 0xFFFF);
  IndexEntry e;
  e.position = position;
  e.when = when;
  e.section = section;
  // Must be taken before the subject is appended, while the size is still its starting offset.
  e.subjectAt = static_cast<uint32_t>(subjects_.size());
  e.subjectLength = static_cast<uint16_t>(subject.size());
  subjects_.append(subject);
  entries_.push_back(e);
}

void MessageIndex::reserve(size_t entries, size_t subjectBytes) {
  entries_.reserve(entries);
  subjects_.reserve(subjectBytes);
}

size_t MessageIndex::findPosition(uint32_t position) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].position == position) return i;
  // The size of the index stands for "not found", so callers must test for it before indexing.
  return entries_.size();
}

bool indexOrder(const MessageIndex& index, const IndexEntry& a, const IndexEntry& b) {
  if (a.section != b.section) return a.section < b.section;
  int order = text::compareNoCase(index.subjectOf(a), index.subjectOf(b));
  if (order != 0) return order < 0;
  return a.when < b.when;
}

// A binary heap of runs ordered by each run's next entry: every output costs log(runs)
// comparisons, so the merge is linear in the entries for a fixed number of runs.
RunMerger::RunMerger(const MessageIndex& index, std::vector<size_t> starts) : index_(index) {
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    // The starts include the end of the last run: {0, 3, 3, 7} gives runs 0 to 3 and 3 to 7. Empty
    // runs are left out because before() reads the entry at each cursor unchecked.
    if (starts[k] == starts[k + 1]) continue;
    cursor_.push_back(starts[k]);
    end_.push_back(starts[k + 1]);
    heap_.push_back(cursor_.size() - 1);
  }
  out_.reserve(index.size());
  for (size_t at = heap_.size() / 2; at-- > 0;) siftDown(at);
}

bool RunMerger::before(size_t a, size_t b) const {
  const IndexEntry& x = index_[cursor_[a]];
  const IndexEntry& y = index_[cursor_[b]];
  if (indexOrder(index_, x, y)) return true;
  if (indexOrder(index_, y, x)) return false;
  // Equal entries come out in the order of their runs, which keeps the merge stable.
  return a < b;
}

void RunMerger::siftDown(size_t at) {
  for (;;) {
    size_t first = at, left = 2 * at + 1, right = left + 1;
    if (left < heap_.size() && before(heap_[left], heap_[first])) first = left;
    if (right < heap_.size() && before(heap_[right], heap_[first])) first = right;
    if (first == at) return;
    std::swap(heap_[at], heap_[first]);
    at = first;
  }
}

bool RunMerger::step(size_t count) {
  while (count-- > 0 && !heap_.empty()) {
    size_t run = heap_.front();
    out_.push_back(index_[cursor_[run]]);
    // A finished run gives its place to the last one in the heap; either way the root has changed,
    // and one siftDown restores the order.
    if (++cursor_[run] == end_[run]) {
      heap_.front() = heap_.back();
      heap_.pop_back();
    }
    if (!heap_.empty()) siftDown(0);
  }
  return !heap_.empty();
}

}  // namespace zephyn::review
