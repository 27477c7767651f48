// list_box.cpp: the list box model's answers to the LB_ messages, its rows over one text area, its reorder.
#include "zephyn/controls/list_box.h"

#include "item_list.h"
#include "text_order.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace zephyn::controls {
namespace {
// Texts of removed rows are dropped from the area once they are more than half of it
// (and worth the copy), so removing rows one by one never costs more than it saved.
constexpr size_t kCompactFrom = 64 * 1024;
// A mark set or cleared ahead of more marked rows than this forgets the marked rows rather than
// move them: marking a library row by row would otherwise move them once per row.
constexpr ptrdiff_t kMarksMovedAtMost = 256;
}  // namespace

const ListBoxModel::Row& ListBoxModel::row(int32_t index) const {
  if (!valid(index)) throw std::out_of_range("list box index");
  return rows_[static_cast<size_t>(index)];
}

std::string_view ListBoxModel::text(int32_t index) const { return textOf(row(index)); }

bool ListBoxModel::isSelected(int32_t index) const {
  if (!valid(index)) return false;
  return mode_ == Selection::Single ? index == current_ : rows_[static_cast<size_t>(index)].selected;
}

int32_t ListBoxModel::sortedPosition(std::string_view text) const {
  return detail::sortedPosition(count(), [this](int32_t i) { return textOf(rows_[static_cast<size_t>(i)]); }, text);
}

int32_t ListBoxModel::add(std::string_view text) {
  return insert(sorted_ ? sortedPosition(text) : -1, text);
}

int32_t ListBoxModel::insert(int32_t index, std::string_view text) {
  if (index < -1 || index > count()) return kErr;
  // Offsets into the area are 32-bit: a text they cannot reach is refused as by a full list box.
  // Memory that cannot be had is refused the same way, the list left as it was.
  if (text.size() > std::numeric_limits<uint32_t>::max() - texts_.size()) return kErrSpace;
  size_t at = 0;
  try {
    at = texts_.append(text);
  } catch (const std::bad_alloc&) {
    return kErrSpace;
  }
  try {
    index = detail::insertItem(rows_, current_, index, Row{static_cast<uint32_t>(at), static_cast<uint32_t>(text.size()), 0, false});
  } catch (const std::bad_alloc&) {
    unusedBytes_ += text.size();  // the text stays in the area, unused
    return kErrSpace;
  }
  noteInserted(index);
  notify(Change::Inserted, index);
  return index;
}

int32_t ListBoxModel::remove(int32_t index) {
  if (!valid(index)) return kErr;
  unusedBytes_ += rows_[static_cast<size_t>(index)].length;
  const bool wasSelected = rows_[static_cast<size_t>(index)].selected;
  detail::removeItem(rows_, current_, index);
  noteRemoved(index, wasSelected);
  if (unusedBytes_ >= kCompactFrom && unusedBytes_ > texts_.size() / 2) compactTexts();
  notify(Change::Removed, index);
  return count();
}

void ListBoxModel::compactTexts() {
  TextArea kept;
  kept.reserve(texts_.size() - unusedBytes_);
  for (Row& r : rows_) r.at = static_cast<uint32_t>(kept.append(textOf(r)));
  texts_.swap(kept);
  unusedBytes_ = 0;
}

// Emptied, not freed: the next fill (a reload, a sort's refill) reuses the room.
void ListBoxModel::clear() {
  texts_.clear();
  rows_.clear();
  unusedBytes_ = 0;
  current_ = -1;
  top_ = 0;
  selected_ = 0;
  marked_.clear();
  markedKnown_ = true;
  notify(Change::Reset);
}

Answer ListBoxModel::setData(int32_t index, uint32_t data) {
  if (!valid(index)) return kErr;
  rows_[static_cast<size_t>(index)].data = data;
  notify(Change::ItemChanged, index);
  return 0;
}

Answer ListBoxModel::setSelected(int32_t index, bool selected) {
  if (mode_ == Selection::Single) return kErr;
  if (index == -1) {
    for (Row& r : rows_) r.selected = selected;
    selected_ = selected ? count() : 0;
    marked_.clear();
    markedKnown_ = !selected || rows_.empty();  // every row is found when first asked for
    notify(Change::Selection, -1);
    return 0;
  }
  if (!valid(index)) return kErr;
  noteMark(index, selected);
  current_ = index;
  notify(Change::Selection, index);
  return 0;
}

Answer ListBoxModel::setCurrent(int32_t index) {
  if (mode_ == Selection::Multiple) return kErr;
  if (index != -1 && !valid(index)) {
    current_ = -1;
    notify(Change::Selection, -1);
    return kErr;
  }
  current_ = index;
  notify(Change::Selection, index);
  return index == -1 ? kErr : index;
}

// One row's mark: the count follows it, and the marked rows when they are known.
void ListBoxModel::noteMark(int32_t index, bool on) {
  Row& r = rows_[static_cast<size_t>(index)];
  if (r.selected == on) return;
  r.selected = on;
  selected_ += on ? 1 : -1;
  if (!markedKnown_) return;
  auto at = std::lower_bound(marked_.begin(), marked_.end(), index);
  if (marked_.end() - at > kMarksMovedAtMost) return forgetMarkedRows();
  if (!on) {
    if (at != marked_.end() && *at == index) marked_.erase(at);
    return;
  }
  try {
    marked_.insert(at, index);
  } catch (const std::bad_alloc&) {
    forgetMarkedRows();
  }
}

// Found again when next asked for.
void ListBoxModel::forgetMarkedRows() {
  marked_.clear();
  markedKnown_ = false;
}

// The marked rows at or after a new row move down one.
void ListBoxModel::noteInserted(int32_t index) {
  if (!markedKnown_) return;
  for (auto at = std::lower_bound(marked_.begin(), marked_.end(), index); at != marked_.end(); ++at) ++*at;
}

void ListBoxModel::noteRemoved(int32_t index, bool wasSelected) {
  if (wasSelected) --selected_;
  if (!markedKnown_) return;
  auto at = std::lower_bound(marked_.begin(), marked_.end(), index);
  if (at != marked_.end() && *at == index) at = marked_.erase(at);
  for (; at != marked_.end(); ++at) --*at;
}

void ListBoxModel::findMarkedRows() const {
  marked_.clear();
  marked_.reserve(static_cast<size_t>(selected_));
  for (size_t i = 0; i < rows_.size() && marked_.size() < static_cast<size_t>(selected_); ++i)
    if (rows_[i].selected) marked_.push_back(static_cast<int32_t>(i));
  markedKnown_ = true;
}

int32_t ListBoxModel::selectedCount() const {
  if (mode_ == Selection::Single) return current_ >= 0 ? 1 : 0;
  return selected_;
}

std::vector<int32_t> ListBoxModel::selectedIndexes() const {
  if (mode_ == Selection::Single) {
    std::vector<int32_t> out;
    if (valid(current_)) out.push_back(current_);
    return out;
  }
  if (!markedKnown_) findMarkedRows();
  return marked_;
}

int32_t ListBoxModel::find(int32_t after, std::string_view prefix) const {
  return detail::findPrefix(count(), [this](int32_t i) { return textOf(rows_[static_cast<size_t>(i)]); }, after,
                            prefix);
}

// Everything that can fail (memory for the work space) comes before the first change.
bool ListBoxModel::reorder(const uint32_t* order, size_t n) {
  try {
    return reorderRows(order, n);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool ListBoxModel::reorderRows(const uint32_t* order, size_t n) {
  if (n != rows_.size() || (n > 0 && !order)) return false;
  spareMarked_.clear();
  spareMarked_.reserve(static_cast<size_t>(selected_));  // the marks' new rows are noted as the rows move
  if (sorted_) return takesEveryRowOnce(order, n) && reorderSortedRows(order, n);
  // One pass: each row is checked (a byte per row marks those taken) and copied to its new
  // place in the work space; the list itself changes only once the whole order has passed.
  // A refill leaves the caret on the last selected item it added, or on none: in a multiple
  // selection the last selected row in the new order, in a single one the current row.
  takenRows_.assign(n, 0);
  spareRows_.resize(n);
  const bool single = mode_ == Selection::Single;
  int32_t caret = -1;
  for (size_t k = 0; k < n; ++k) {
    const uint32_t from = order[k];
    if (!takeRow(from)) return false;
    const Row& r = rows_[from];
    spareRows_[k] = r;
    if (r.selected) spareMarked_.push_back(static_cast<int32_t>(k));
    if (single ? static_cast<int64_t>(from) == current_ : r.selected) caret = static_cast<int32_t>(k);
  }
  current_ = caret;
  rows_.swap(spareRows_);
  keepReorderedMarks();
  top_ = 0;
  notify(Change::Reset);
  return true;
}

// Each old index once: a byte per row marks those taken (takenRows_ holds one per row).
bool ListBoxModel::takeRow(uint32_t from) {
  if (from >= takenRows_.size() || takenRows_[from]) return false;
  takenRows_[from] = 1;
  return true;
}

bool ListBoxModel::takesEveryRowOnce(const uint32_t* order, size_t n) {
  takenRows_.assign(n, 0);
  for (size_t k = 0; k < n; ++k)
    if (!takeRow(order[k])) return false;
  return true;
}

// A sorted list takes each text after every one that is not greater, so refilling it in any
// order leaves that order's stable sort by text; the caret is the refill's last selected item.
bool ListBoxModel::reorderSortedRows(const uint32_t* order, size_t n) {
  int64_t caretItem = -1;
  for (size_t k = 0; k < n; ++k)
    if (isSelected(static_cast<int32_t>(order[k]))) caretItem = order[k];
  std::vector<uint32_t> sortedOrder(order, order + n);
  std::stable_sort(sortedOrder.begin(), sortedOrder.end(), [this](uint32_t a, uint32_t b) {
    return detail::compareNoCase(textOf(rows_[a]), textOf(rows_[b])) < 0;
  });
  current_ = -1;
  spareRows_.resize(n);
  for (size_t k = 0; k < n; ++k) {
    spareRows_[k] = rows_[sortedOrder[k]];
    if (spareRows_[k].selected) spareMarked_.push_back(static_cast<int32_t>(k));
    if (sortedOrder[k] == caretItem) current_ = static_cast<int32_t>(k);
  }
  rows_.swap(spareRows_);
  keepReorderedMarks();
  top_ = 0;
  notify(Change::Reset);
  return true;
}

void ListBoxModel::keepReorderedMarks() {
  marked_.swap(spareMarked_);
  markedKnown_ = true;
}

Answer ListBoxModel::visitTexts(Param lParam) const {
  const TextVisit* visit = reinterpret_cast<const TextVisit*>(lParam);
  if (!visit || !visit->visit) return kErr;
  for (size_t i = 0; i < rows_.size(); ++i) {
    std::string_view t = textOf(rows_[i]);
    visit->visit(visit->context, static_cast<uint32_t>(i), t.data(), t.size());
  }
  return count();
}

// Runs of a few hundred: the run's texts fit in a page of the stack, and the call per run
// costs nothing against the items it hands over.
Answer ListBoxModel::visitTextRuns(Param lParam) const {
  const TextRunVisit* visit = reinterpret_cast<const TextRunVisit*>(lParam);
  if (!visit || !visit->visit) return kErr;
  constexpr size_t kRun = 256;
  TextSpan run[kRun];
  for (size_t first = 0; first < rows_.size(); first += kRun) {
    const size_t n = std::min(kRun, rows_.size() - first);
    for (size_t k = 0; k < n; ++k) {
      std::string_view t = textOf(rows_[first + k]);
      run[k] = TextSpan{t.data(), t.size()};
    }
    visit->visit(visit->context, static_cast<uint32_t>(first), static_cast<uint32_t>(n), run);
  }
  return count();
}

Answer ListBoxModel::reorderMessage(uint32_t n, Param lParam) {
  return reorder(reinterpret_cast<const uint32_t*>(lParam), n) ? count() : kErr;
}

Answer ListBoxModel::copyText(int32_t index, Param buffer) const {
  if (!valid(index)) return kErr;
  std::string_view t = textOf(rows_[static_cast<size_t>(index)]);
  if (char* out = reinterpret_cast<char*>(buffer)) {
    std::memcpy(out, t.data(), t.size());
    out[t.size()] = '\0';
  }
  return static_cast<Answer>(t.size());
}

Answer ListBoxModel::send(uint16_t message, uint32_t wParam, Param lParam) {
  int32_t index = static_cast<int32_t>(wParam);  // -1 arrives as all bits set
  switch (message) {
    case LB_ADDSTRING: return add(detail::textAt(lParam));
    case LB_INSERTSTRING: return insert(index, detail::textAt(lParam));
    case LB_DELETESTRING: return remove(index);
    case LB_RESETCONTENT: clear(); return 0;
    case LB_SETSEL: return setSelected(static_cast<int32_t>(lParam), wParam != 0);
    case LB_SETCURSEL: return setCurrent(index);
    case LB_GETSEL: return valid(index) ? (isSelected(index) ? 1 : 0) : kErr;
    case LB_GETCURSEL: return current_;
    case LB_GETTEXT: return copyText(index, lParam);
    case LB_GETTEXTLEN: return valid(index) ? static_cast<Answer>(rows_[static_cast<size_t>(index)].length) : kErr;
    case LB_GETCOUNT: return count();
    case LB_FINDSTRING: return find(index, detail::textAt(lParam));
    case LB_SELECTSTRING: {
      int32_t found = find(index, detail::textAt(lParam));
      if (found < 0) return kErr;
      if (mode_ == Selection::Single) setCurrent(found); else setSelected(found, true);
      return found;
    }
    case LB_GETSELCOUNT: return mode_ == Selection::Single ? kErr : selectedCount();
    case LB_GETSELITEMS: {
      if (mode_ == Selection::Single) return kErr;
      auto selected = selectedIndexes();
      int16_t* out = reinterpret_cast<int16_t*>(lParam);
      int32_t n = 0;
      for (; n < static_cast<int32_t>(selected.size()) && n < index; ++n) out[n] = static_cast<int16_t>(selected[n]);
      return n;
    }
    case LB_GETTOPINDEX: return top_;
    case LB_SETTOPINDEX:
      if (!valid(index)) return kErr;
      top_ = index;
      return 0;
    case LB_GETITEMDATA: return valid(index) ? static_cast<Answer>(rows_[static_cast<size_t>(index)].data) : kErr;
    case LB_SETITEMDATA: return setData(index, static_cast<uint32_t>(lParam));
    case LB_SETCARETINDEX:
      if (!valid(index)) return kErr;
      current_ = index;
      return 0;
    case LB_GETCARETINDEX: return current_ < 0 ? 0 : current_;
    case LB_VISITTEXTS: return visitTexts(lParam);
    case LB_VISITRUNS: return visitTextRuns(lParam);
    case LB_REORDER: return reorderMessage(wParam, lParam);
    default: return Control::send(message, wParam, lParam);
  }
}

}  // namespace zephyn::controls
