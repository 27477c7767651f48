// message_index.h: the index of a message file held compactly (subjects in one text area), and its order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::review {

struct IndexEntry {
  uint32_t position = 0;  // 1-based position of the message's first line
  uint32_t when = 0;      // packed date and time
  uint32_t subjectAt = 0;
  int16_t section = 0;
  uint16_t subjectLength = 0;
};

// What the window holds of a file: 16 bytes and the subject per message, never the text.
class MessageIndex {
 public:
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const IndexEntry& operator[](size_t i) const { return entries_[i]; }
  std::string_view subject(size_t i) const { return subjectOf(entries_[i]); }
  std::string_view subjectOf(const IndexEntry& e) const { return {subjects_.data() + e.subjectAt, e.subjectLength}; }

  void append(uint32_t position, uint32_t when, int16_t section, std::string_view subject);
  void reserve(size_t entries, size_t subjectBytes);
  // The entries in a new order (the subjects stay where they are).
  void reorder(std::vector<IndexEntry> entries) { entries_ = std::move(entries); }
  const std::vector<IndexEntry>& entries() const { return entries_; }
  // The entry whose message starts at the position, or size() when none.
  size_t findPosition(uint32_t position) const;
  size_t bytesHeld() const { return entries_.capacity() * sizeof(IndexEntry) + subjects_.capacity(); }

 private:
  std::vector<IndexEntry> entries_;
  std::string subjects_;
};

// The library's index order: section, subject without regard to case (a prefix first),
// then date and time.
bool indexOrder(const MessageIndex& index, const IndexEntry& a, const IndexEntry& b);

// Merges runs of entries each already in index order, a bounded amount per call, so that a
// window can merge between events.
class RunMerger {
 public:
  // Runs are [starts[k], starts[k + 1]) of index's entries; starts ends with the entry count.
  RunMerger(const MessageIndex& index, std::vector<size_t> starts);
  // Moves up to count entries to the result; true while entries remain.
  bool step(size_t count);
  size_t merged() const { return out_.size(); }
  std::vector<IndexEntry> take() { return std::move(out_); }

 private:
  bool before(size_t a, size_t b) const;  // cursor a's entry goes first (ties: the earlier run)
  void siftDown(size_t at);

  const MessageIndex& index_;
  std::vector<size_t> cursor_, end_;  // per run
  std::vector<size_t> heap_;          // runs by their next entry
  std::vector<IndexEntry> out_;
};

}  // namespace zephyn::review
