// prime_list.cpp: rows across the runs of list box models, and marking them.
#include "zephyn/lists/prime_list.h"

#include <algorithm>

namespace zephyn::lists {

void PrimeList::clear() {
  groups_.clear();
  count_ = 0;
  grouped_ = false;
}

// Set before the test for an empty list, so the list counts as grouped even when no group has
// rows. The box is kept by pointer and must outlive its group.
void PrimeList::addGroup(std::string title, int32_t number, controls::ListBoxModel& list) {
  grouped_ = true;
  if (list.count() == 0) return;
  groups_.push_back({std::move(title), number, count_, &list});
  count_ += list.count();
}

// Unlike addGroup this keeps an empty box as a group, and clear has left grouped_ false.
void PrimeList::setSingle(controls::ListBoxModel& list) {
  clear();
  groups_.push_back({std::string(), 0, 0, &list});
  count_ = list.count();
}

// To be called when the boxes have changed, as first and count_ are stored values.
void PrimeList::recount() {
  count_ = 0;
  for (Group& g : groups_) {
    g.first = count_;
    count_ += g.list->count();
  }
}

// Finds the first group that starts after the row and steps back one. With groups starting at 0, 4
// and 9, row 5 stops at the third and gives index 1. The starts must ascend.
int32_t PrimeList::groupOf(int32_t row) const {
  if (row < 0 || row >= count_) return -1;
  auto after = std::upper_bound(groups_.begin(), groups_.end(), row,
                                [](int32_t r, const Group& g) { return r < g.first; });
  return static_cast<int32_t>(after - groups_.begin()) - 1;
}

// A row outside the list gives a null box, which text, data and marked turn into empty, 0 and
// false.
std::pair<controls::ListBoxModel*, int32_t> PrimeList::locate(int32_t row) const {
  int32_t g = groupOf(row);
  if (g < 0) return {nullptr, -1};
  return {groups_[static_cast<size_t>(g)].list, row - groups_[static_cast<size_t>(g)].first};
}

std::string_view PrimeList::text(int32_t row) const {
  auto [list, i] = locate(row);
  return list ? std::string_view(list->text(i)) : std::string_view();
}

uint32_t PrimeList::data(int32_t row) const {
  auto [list, i] = locate(row);
  return list ? list->data(i) : 0;
}

bool PrimeList::marked(int32_t row) const {
  auto [list, i] = locate(row);
  return list && list->isSelected(i);
}

void PrimeList::setMarked(int32_t row, bool on) { setMarkedRange(row, row + 1, on); }

// The end is exclusive and the range is cut to the list. With groups starting at 0, 4 and 9, rows
// 3 to 6 set item 3 of the first and items 0 and 1 of the second.
void PrimeList::setMarkedRange(int32_t first, int32_t end, bool on) {
  first = std::max(first, 0);
  end = std::min(end, count_);
  if (first >= end) return;
  for (const Group& g : groups_) {
    int32_t from = std::max(first, g.first), to = std::min(end, g.first + g.list->count());
    for (int32_t r = from; r < to; ++r) g.list->setSelected(r - g.first, on);
  }
  // Called once for the cut range, even if the marks were already so.
  if (onMarksChanged) onMarksChanged(first, end);
}

int32_t PrimeList::markedCount() const {
  int32_t n = 0;
  for (const Group& g : groups_) n += g.list->selectedCount();
  return n;
}

std::vector<int32_t> PrimeList::markedRows() const {
  std::vector<int32_t> rows;
  forEachMarked([&rows](int32_t row, std::string_view) { rows.push_back(row); });
  return rows;
}

int32_t PrimeList::groupEnd(int32_t group) const {
  if (group < 0 || group >= static_cast<int32_t>(groups_.size())) return 0;
  const Group& g = groups_[static_cast<size_t>(group)];
  return g.first + g.list->count();
}

// A column counts only if a tab follows it: in "a\tb" column 1 is empty, in "a\tb\t" it is "b".
// The result points into the line and is valid no longer than that.
std::string_view columnOf(std::string_view line, int column) {
  size_t start = 0;
  for (int k = 0; k < column; ++k) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) return {};
    start = tab + 1;
  }
  size_t end = line.find('\t', start);
  if (end == std::string_view::npos) return {};
  return line.substr(start, end - start);
}

}  // namespace zephyn::lists
