// list_box.cpp: the list box model's answers to the LB_ messages.
#include "zephyn/controls/list_box.h"

#include "item_list.h"
#include "text_order.h"

#include <cstring>
#include <utility>

namespace zephyn::controls {

int32_t ListBoxModel::add(std::string text) {
  int32_t at = sorted_ ? detail::sortedPosition(items_, text) : -1;
  return insert(at, std::move(text));
}

int32_t ListBoxModel::insert(int32_t index, std::string text) {
  index = detail::insertItem(items_, current_, index, Item{std::move(text), 0, false});
  if (index < 0) return kErr;
  notify(Change::Inserted, index);
  return index;
}

int32_t ListBoxModel::remove(int32_t index) {
  if (!detail::removeItem(items_, current_, index)) return kErr;
  notify(Change::Removed, index);
  return count();
}

void ListBoxModel::clear() {
  items_.clear();
  current_ = -1;
  top_ = 0;
  notify(Change::Reset);
}

Answer ListBoxModel::setData(int32_t index, uint32_t data) {
  if (!valid(index)) return kErr;
  items_[static_cast<size_t>(index)].data = data;
  return 0;
}

Answer ListBoxModel::setSelected(int32_t index, bool selected) {
  if (mode_ == Selection::Single) return kErr;
  if (index == -1) {
    for (Item& item : items_) item.selected = selected;
    notify(Change::Selection, -1);
    return 0;
  }
  if (!valid(index)) return kErr;
  items_[static_cast<size_t>(index)].selected = selected;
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

int32_t ListBoxModel::selectedCount() const {
  if (mode_ == Selection::Single) return current_ >= 0 ? 1 : 0;
  int32_t n = 0;
  for (const Item& item : items_) n += item.selected ? 1 : 0;
  return n;
}

std::vector<int32_t> ListBoxModel::selectedIndexes() const {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < count(); ++i)
    if (mode_ == Selection::Single ? i == current_ : items_[static_cast<size_t>(i)].selected) out.push_back(i);
  return out;
}

int32_t ListBoxModel::find(int32_t after, const std::string& prefix) const {
  return detail::findPrefix(items_, after, prefix);
}

Answer ListBoxModel::copyText(int32_t index, Param buffer) const {
  if (!valid(index)) return kErr;
  const std::string& t = items_[static_cast<size_t>(index)].text;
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
    case LB_GETSEL:
      if (!valid(index)) return kErr;
      return isSelected(index) || (mode_ == Selection::Single && current_ == index) ? 1 : 0;
    case LB_GETCURSEL: return current_;
    case LB_GETTEXT: return copyText(index, lParam);
    case LB_GETTEXTLEN: return valid(index) ? static_cast<Answer>(items_[static_cast<size_t>(index)].text.size()) : kErr;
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
    case LB_GETITEMDATA: return valid(index) ? static_cast<Answer>(items_[static_cast<size_t>(index)].data) : kErr;
    case LB_SETITEMDATA: return setData(index, static_cast<uint32_t>(lParam));
    case LB_SETCARETINDEX:
      if (!valid(index)) return kErr;
      current_ = index;
      return 0;
    case LB_GETCARETINDEX: return current_ < 0 ? 0 : current_;
    default: return Control::send(message, wParam, lParam);
  }
}

}  // namespace zephyn::controls
