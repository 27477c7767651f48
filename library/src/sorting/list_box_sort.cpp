// list_box_sort.cpp: LBSORT, the sort of a list box's items by one column, values and selections kept.
#include "frame.h"
#include "sorting/list_keys.h"
#include "sorting/quick_sort.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zphn::list_keys::KeyKind;

constexpr uint16_t kSetCurSel = 0x0407;  // LB_SETCURSEL: the selection of a single-selection list
constexpr uint32_t kTrue = 0xFFFF;

// What the list box holds, read once; texts lie one after another in one area, each
// with its terminating NUL, and are handed back from there when the list is refilled.
struct Items {
  std::vector<char> texts;
  std::vector<size_t> textAt;
  std::vector<uint32_t> values;
  std::vector<bool> selected;

  std::string_view text(size_t i) const { return std::string_view(texts.data() + textAt[i]); }
};

// Reads every item's value, selection and text. The text's length is asked first, so
// the area grows to fit texts of any length and any number of items.
void readItems(HostControl list, size_t count, Items* items) {
  items->textAt.resize(count);
  items->values.resize(count);
  items->selected.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = static_cast<uint32_t>(i);
    items->values[i] = static_cast<uint32_t>(zphn::sendToControl(list, ZPHN_LB_GETITEMDATA, index, 0));
    items->selected[i] = zphn::sendToControl(list, ZPHN_LB_GETSEL, index, 0) > 0;
    ZphnResult length = zphn::sendToControl(list, ZPHN_LB_GETTEXTLEN, index, 0);
    size_t at = items->texts.size();
    items->textAt[i] = at;
    items->texts.resize(at + (length > 0 ? static_cast<size_t>(length) : 0) + 1, '\0');
    if (length > 0)
      zphn::sendToControl(list, ZPHN_LB_GETTEXT, index, reinterpret_cast<ZphnParam>(items->texts.data() + at));
    items->texts.back() = '\0';
  }
}

std::string_view columnOf(std::string_view text, int column) {
  std::string_view found;
  return zphn::list_keys::findColumn(text, column, &found) ? found : std::string_view();
}

// Number keys are mapped so that unsigned order is the key's order; descending flips them.
std::vector<uint32_t> orderByNumber(const Items& items, int column, KeyKind kind, bool descending) {
  struct Entry {
    uint32_t key;
    uint32_t item;
  };
  const size_t count = items.textAt.size();
  std::vector<Entry> entries(count);
  for (size_t i = 0; i < count; ++i) {
    uint32_t key = zphn::list_keys::numberKey(kind, columnOf(items.text(i), column));
    entries[i] = Entry{descending ? ~key : key, static_cast<uint32_t>(i)};
  }
  zphn::QuickSort(entries.data(), count, [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<uint32_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = entries[i].item;
  return order;
}

// Text keys are upper-cased when built, so plain unsigned byte order is the order
// without regard to case.
std::vector<uint32_t> orderByText(const Items& items, int column, KeyKind kind, int width, bool descending) {
  const size_t count = items.textAt.size();
  std::vector<char> keys;
  std::vector<size_t> keyAt(count), keyLength(count);
  std::string key;
  for (size_t i = 0; i < count; ++i) {
    zphn::list_keys::textKey(kind, columnOf(items.text(i), column), width, &key);
    keyAt[i] = keys.size();
    keyLength[i] = key.size();
    keys.insert(keys.end(), key.begin(), key.end());
  }
  struct Entry {
    const char* key;
    uint32_t length;
    uint32_t item;
  };
  std::vector<Entry> entries(count);
  for (size_t i = 0; i < count; ++i)
    entries[i] = Entry{keys.data() + keyAt[i], static_cast<uint32_t>(keyLength[i]), static_cast<uint32_t>(i)};
  auto ascending = [](const Entry& a, const Entry& b) {
    int order = std::memcmp(a.key, b.key, a.length < b.length ? a.length : b.length);
    return order != 0 ? order < 0 : a.length < b.length;
  };
  if (descending)
    zphn::QuickSort(entries.data(), count, [&](const Entry& a, const Entry& b) { return ascending(b, a); });
  else
    zphn::QuickSort(entries.data(), count, ascending);
  std::vector<uint32_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = entries[i].item;
  return order;
}

std::vector<uint32_t> orderOf(const Items& items, int column, int16_t type, int width) {
  const KeyKind kind = zphn::list_keys::kindOf(type);
  if (kind == KeyKind::None) {
    std::vector<uint32_t> order(items.textAt.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    return order;
  }
  if (zphn::list_keys::isTextKind(kind)) return orderByText(items, column, kind, width, type < 0);
  return orderByNumber(items, column, kind, type < 0);
}

// Drawing is off while the list box is emptied and filled again; each item gets its
// value back and, when it was selected, its selection (a single-selection list takes
// its selection as the current item).
void refill(HostControl list, const Items& items, const std::vector<uint32_t>& order) {
  zphn::sendToControl(list, ZPHN_WM_SETREDRAW, 0, 0);
  zphn::sendToControl(list, ZPHN_LB_RESETCONTENT, 0, 0);
  for (uint32_t item : order) {
    ZphnResult index = zphn::sendText(list, ZPHN_LB_ADDSTRING, items.texts.data() + items.textAt[item]);
    if (index < 0) continue;
    const uint32_t at = static_cast<uint32_t>(index);
    zphn::sendToControl(list, ZPHN_LB_SETITEMDATA, at, static_cast<ZphnParam>(items.values[item]));
    if (items.selected[item] && zphn::sendToControl(list, ZPHN_LB_SETSEL, kTrue, index) == ZPHN_LB_ERR)
      zphn::sendToControl(list, kSetCurSel, at, 0);
  }
  zphn::sendToControl(list, ZPHN_WM_SETREDRAW, kTrue, 0);
}

}  // namespace

// Everything that can fail (memory) happens before the list box is touched; a list
// that cannot be read whole is left as it was.
ZPHN_API int16_t LBSORT(HostControl list, int16_t column, int16_t type, int16_t width) {
  ZphnResult count = zphn::sendToControl(list, ZPHN_LB_GETCOUNT, 0, 0);
  if (count <= 0) return 0;
  Items items;
  std::vector<uint32_t> order;
  try {
    readItems(list, static_cast<size_t>(count), &items);
    order = orderOf(items, column, type, width);
  } catch (...) {
    return 0;
  }
  refill(list, items, order);
  return 0;
}
