// sub_list.cpp: the marked entries and their total under SubList, from the list lines alone (no capture read per mark).
#include "zephyn/lists/sub_list.h"

#include "zephyn/lists/catalog_description.h"
#include "zephyn/lists/list_window.h"
#include "zephyn/report/report_writers.h"

#include <algorithm>

namespace zephyn::lists {

namespace {
// Sizes are summed up to this many K, so the bytes of the total still fit (a capture can say anything).
constexpr uint64_t kMostK = UINT64_MAX / 1024;
}  // namespace

bool hasSubList(ListMode mode) { return mode == ListMode::Catalog || mode == ListMode::Headers; }

uint64_t sizeInKOf(std::string_view sizeColumn) {
  uint64_t k = 0;
  size_t i = 0;
  while (i < sizeColumn.size() && sizeColumn[i] == ' ') ++i;
  for (; i < sizeColumn.size() && sizeColumn[i] >= '0' && sizeColumn[i] <= '9'; ++i) {
    uint64_t digit = static_cast<uint64_t>(sizeColumn[i] - '0');
    if (k > (kMostK - digit) / 10) return kMostK;  // not wrapped round to a small number
    k = k * 10 + digit;
  }
  return k;
}

std::array<std::string_view, 2> subListCells(const ListWindow& window, int32_t row) {
  std::string_view line = window.list().text(row);
  if (window.mode() == ListMode::Headers) return {columnOf(line, 2), columnOf(line, 0)};
  return {columnOf(line, 0), columnOf(line, 1)};
}

MarkedRows::MarkedRows(const PrimeList& list) : MarkedRows(list, list.markedRows()) {}

MarkedRows::MarkedRows(const PrimeList& list, std::vector<int32_t> rows) : list_(&list), found_(std::move(rows)) {
  size_ = found_.size();
  group_ = list.groups().size();
}

void MarkedRows::reorder(const PrimeList& list) {
  list_ = &list;
  found_.clear();
  group_ = 0;
  next_ = 0;
}

void MarkedRows::findUpTo(size_t end) const {
  if (!list_) return;
  const std::vector<PrimeList::Group>& groups = list_->groups();
  end = std::min(end, size_);
  while (found_.size() < end && group_ < groups.size()) {
    const PrimeList::Group& g = groups[group_];
    const int32_t count = g.list->count();
    for (; next_ < count && found_.size() < end; ++next_)
      if (g.list->isSelected(next_)) found_.push_back(g.first + next_);
    if (next_ >= count) {
      ++group_;
      next_ = 0;
    }
  }
}

int32_t MarkedRows::operator[](size_t k) const {
  if (k >= size_) return -1;
  findUpTo(k + 1);
  return k < found_.size() ? found_[k] : -1;
}

const std::vector<int32_t>& MarkedRows::all() const {
  findUpTo(size_);
  return found_;
}

void reorderSubList(const ListWindow& window, SubListContent& content) {
  if (hasSubList(window.mode())) content.rows.reorder(window.list());
}

namespace {

// The catalog's marked rows and the K their sizes add up to, in one walk over the marks.
MarkedRows markedFiles(const PrimeList& list, uint64_t& k) {
  std::vector<int32_t> rows;
  k = 0;
  list.forEachMarked([&](int32_t row, std::string_view text) {
    rows.push_back(row);
    k += std::min(sizeInKOf(columnOf(text, 1)), kMostK - k);
  });
  return MarkedRows(list, std::move(rows));
}

}  // namespace

SubListContent subListOf(const ListWindow& window) {
  SubListContent c;
  if (!hasSubList(window.mode())) return c;
  if (window.mode() == ListMode::Headers) {
    c.rows = MarkedRows(window.list());
    c.heading = "Marked Threads";
    c.titles = {"Thread#", "Subject"};
    c.total = report::groupedNumber(c.rows.size()) + " Thread(s)";
    return c;
  }
  uint64_t k = 0;
  c.rows = markedFiles(window.list(), k);
  c.heading = "Marked Files";
  c.titles = {"Name", "Size"};
  c.total = report::groupedNumber(c.rows.size()) + " File(s), " + report::groupedNumber(k) + "K";
  // The list holds sizes in K (rounded down, at least 1), so the time is an estimate like the size.
  std::string time = transferTime(k * 1024, window.transferRate());
  if (!time.empty()) c.total += ", XFerTime " + time;
  return c;
}

}  // namespace zephyn::lists
