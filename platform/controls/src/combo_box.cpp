// combo_box.cpp: the combo box model's answers to the CB_ messages.
#include "zephyn/controls/combo_box.h"

#include "item_list.h"
#include "text_order.h"

#include <cstring>
#include <utility>

namespace zephyn::controls {

// A sorted box looks up the place in a statement of its own, because sortedPosition must read the
// text before it is moved into insert; an unsorted one passes -1 on.
int32_t ComboBoxModel::add(std::string text) {
  auto textOf = [this](int32_t i) { return std::string_view(items_[static_cast<size_t>(i)].text); };
  int32_t at = sorted_ ? detail::sortedPosition(count(), textOf, text) : -1;
  return insert(at, std::move(text));
}

// Uses the caller's index even in a sorted box; it is add that keeps the order. insertItem answers
// the index really used, or a negative one when it refuses, and listeners hear it once the item is
// in place.
int32_t ComboBoxModel::insert(int32_t index, std::string text) {
  index = detail::insertItem(items_, current_, index, Item{std::move(text), 0});
  if (index < 0) return kErr;
  notify(Change::Inserted, index);
  return index;
}

int32_t ComboBoxModel::remove(int32_t index) {
  if (!detail::removeItem(items_, current_, index)) return kErr;
  notify(Change::Removed, index);
  return count();
}

void ComboBoxModel::clear() {
  items_.clear();
  current_ = -1;
  notify(Change::Reset);
}

Answer ComboBoxModel::setData(int32_t index, uint32_t data) {
  if (!valid(index)) return kErr;
  items_[static_cast<size_t>(index)].data = data;
  return 0;
}

// An index outside the list clears the choice and answers kErr, so a deliberate -1 gets kErr too
// although it did its work.
Answer ComboBoxModel::setCurrent(int32_t index) {
  current_ = valid(index) ? index : -1;
  notify(Change::Selection, current_);
  return current_ < 0 ? kErr : current_;
}

int32_t ComboBoxModel::find(int32_t after, std::string_view prefix) const {
  auto textOf = [this](int32_t i) { return std::string_view(items_[static_cast<size_t>(i)].text); };
  return detail::findPrefix(count(), textOf, after, prefix);
}

Answer ComboBoxModel::send(uint16_t message, uint32_t wParam, Param lParam) {
  // A wParam of 0xFFFFFFFF becomes index -1. Message numbers overlap between controls: 0x0403 adds
  // here but deletes in a list box, so the cases must use the CB_ names.
  int32_t index = static_cast<int32_t>(wParam);
  switch (message) {
    case CB_ADDSTRING: return add(std::string(detail::textAt(lParam)));
    case CB_INSERTSTRING: return insert(index, std::string(detail::textAt(lParam)));
    case CB_DELETESTRING: return remove(index);
    case CB_RESETCONTENT: clear(); return 0;
    case CB_GETCOUNT: return count();
    case CB_GETCURSEL: return current_;
    case CB_SETCURSEL: return setCurrent(index);
    case CB_GETLBTEXT: {
      if (!valid(index)) return kErr;
      const std::string& t = items_[static_cast<size_t>(index)].text;
      // The buffer needs the text's length plus one byte for the NUL. A zero lParam copies nothing
      // and still gets the length.
      if (char* out = reinterpret_cast<char*>(lParam)) {
        std::memcpy(out, t.data(), t.size());
        out[t.size()] = '\0';
      }
      return static_cast<Answer>(t.size());
    }
    case CB_GETLBTEXTLEN: return valid(index) ? static_cast<Answer>(items_[static_cast<size_t>(index)].text.size()) : kErr;
    case CB_FINDSTRING: return find(index, detail::textAt(lParam));
    case CB_SELECTSTRING: {
      int32_t found = find(index, detail::textAt(lParam));
      // Without a match the current choice stays; passing -1 to setCurrent would clear it.
      return found < 0 ? kErr : setCurrent(found);
    }
    case CB_GETITEMDATA: return valid(index) ? static_cast<Answer>(items_[static_cast<size_t>(index)].data) : kErr;
    case CB_SETITEMDATA: return setData(index, static_cast<uint32_t>(lParam));
    default: return Control::send(message, wParam, lParam);
  }
}

}  // namespace zephyn::controls
