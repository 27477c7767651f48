// forum_table.cpp: loading the forum table and sorting it and its views through the library.
#include "zephyn/shell/forum_table.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"
#include "zephyn/text/ascii.h"

#include <cstring>

namespace zephyn::shell {

namespace {

// The library's 60-byte records for the current table: first key the title, second the name,
// and the table position in the leading bytes (the sort moves the whole record). The host
// strings live as long as the block.
class SortRecords {
 public:
  // Each record gets its table position before the sort, so that the order can be read back from
  // the moved records afterwards. Both keys are host strings that the destructor gives back.
  explicit SortRecords(const std::vector<ForumDefinition>& forums) : records_(forums.size()) {
    auto& strings = host::runtime().strings;
    for (size_t i = 0; i < forums.size(); ++i) {
      ForumRecord& r = records_[i];
      std::memset(&r, 0, sizeof r);
      uint32_t position = static_cast<uint32_t>(i);
      // memcpy is used because the leading bytes are raw storage, with no promise of alignment for
      // a 32-bit value; positionAt reads them the same way.
      std::memcpy(r.leading, &position, sizeof position);
      r.firstKey = strings.create(forums[i].title.data(), length(forums[i].title));
      r.secondKey = strings.create(forums[i].name.data(), length(forums[i].name));
    }
  }
  ~SortRecords() {
    auto& strings = host::runtime().strings;
    for (ForumRecord& r : records_) {
      strings.release(r.firstKey);
      strings.release(r.secondKey);
    }
  }
  // A copy would release the same host strings a second time.
  SortRecords(const SortRecords&) = delete;
  SortRecords& operator=(const SortRecords&) = delete;

  ForumRecord* data() { return records_.data(); }
  uint16_t count() const { return static_cast<uint16_t>(records_.size()); }
  uint32_t positionAt(size_t i) const {
    uint32_t position;
    std::memcpy(&position, records_[i].leading, sizeof position);
    return position;
  }

 private:
  // The length is passed as 16 bits, so a longer text is cut to 65535 bytes instead of wrapping
  // round to a small number.
  static uint16_t length(const std::string& s) { return static_cast<uint16_t>(s.size() > 65535 ? 65535 : s.size()); }
  std::vector<ForumRecord> records_;
};

int16_t firstKeyFirst(ForumOrder order) { return order == ForumOrder::ByTitle ? 1 : 0; }

}  // namespace

void ForumTable::load(const ForumStore& store, const ForumFileProbe& probe, int limit, ForumOrder order) {
  forums_.clear();
  // The old selection is dropped before sort runs, as it would otherwise index into the newly
  // loaded table.
  selected_ = -1;
  forums_ = store.loadForums(limit > 0 ? static_cast<size_t>(limit) : 0);
  for (ForumDefinition& f : forums_) deriveOnLoad(f, probe);
  sort(order);
}

void ForumTable::sort(ForumOrder order) {
  order_ = order;
  if (forums_.size() < 2) return;
  // Positions change in the sort, so the selection is carried across by name and looked up again
  // at the end.
  std::string selectedName = selected_ >= 0 ? forums_[static_cast<size_t>(selected_)].name : std::string();
  std::vector<ForumDefinition> sorted;
  {
    SortRecords records(forums_);
    host::lib().SORTFORUMS(records.data(), records.count(), firstKeyFirst(order));
    sorted.reserve(forums_.size());
    // Record i now holds the old position of the forum that belongs at i. With titles B, A the
    // sorted positions are 1, 0, so old entry 1 is moved out first. Each position must occur once,
    // because its forum is moved from.
    for (size_t i = 0; i < forums_.size(); ++i) sorted.push_back(std::move(forums_[records.positionAt(i)]));
  }
  forums_ = std::move(sorted);
  if (!selectedName.empty()) selected_ = find(selectedName);
}

std::vector<uint16_t> ForumTable::inOrder(std::vector<uint16_t> positions, ForumOrder order) const {
  // Positions beyond the table have no record to sort by, so they are removed before the library
  // sees them.
  std::erase_if(positions, [&](uint16_t p) { return p >= forums_.size(); });
  if (positions.size() < 2) return positions;
  // Records are built for the whole table, not just the view, because the view's entries are table
  // positions. The table's own order stays untouched.
  SortRecords records(forums_);
  host::lib().SORTVIEW(positions.data(), static_cast<uint16_t>(positions.size()), firstKeyFirst(order), records.data());
  return positions;
}

// The wanted name is trimmed and letter case is ignored; with duplicates the first position wins.
int ForumTable::find(std::string_view name) const {
  std::string_view wanted = text::trimView(name);
  for (size_t i = 0; i < forums_.size(); ++i)
    if (text::equalsNoCase(forums_[i].name, wanted)) return static_cast<int>(i);
  return -1;
}

std::string ForumTable::displayTitle(size_t position) const {
  if (position >= forums_.size()) return std::string();
  const ForumDefinition& f = forums_[position];
  return f.title.empty() ? f.name : f.title;
}

}  // namespace zephyn::shell
