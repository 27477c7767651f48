// list_box_sort.cpp: LBSORT, the sort of a list box's items by one column, values and selections kept.
#include "frame.h"
#include "sorting/list_keys.h"
#include "sorting/quick_sort.h"
#include "sorting/radix_sort.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using zphn::list_keys::KeyKind;

constexpr uint16_t kSetCurSel = 0x0407;  // LB_SETCURSEL: the selection of a single-selection list
constexpr uint32_t kTrue = 0xFFFF;
constexpr size_t kRadixFrom = 4096;  // below this the quicksort is cheaper than the buckets

// A block of bytes that is written before it is read, so it is not cleared first.
struct TextArea {
  std::unique_ptr<char[]> bytes;
  size_t size = 0;
  void take(size_t n) {
    bytes = std::make_unique_for_overwrite<char[]>(n);
    size = n;
  }
  char* data() const { return bytes.get(); }
};

// What the list box holds, read once; texts lie one after another in one area, each
// with its terminating NUL, and are handed back from there when the list is refilled.
struct Items {
  TextArea texts;
  std::vector<size_t> textAt;
  std::vector<size_t> textLength;
  std::vector<uint32_t> values;
  std::vector<bool> selected;

  size_t count() const { return textAt.size(); }
  std::string_view text(size_t i) const { return std::string_view(texts.data() + textAt[i], textLength[i]); }
};

// Reads every item's value, selection and text. The lengths are asked first, so the
// text area is taken once, whole, for texts of any length and any number of items.
void readItems(HostControl list, size_t count, Items* items) {
  items->textAt.resize(count);
  items->textLength.resize(count);
  items->values.resize(count);
  items->selected.resize(count);
  size_t total = 0;
  for (size_t i = 0; i < count; ++i) {
    ZphnResult length = zphn::sendToControl(list, ZPHN_LB_GETTEXTLEN, static_cast<uint32_t>(i), 0);
    items->textAt[i] = total;
    items->textLength[i] = length > 0 ? static_cast<size_t>(length) : 0;
    total += items->textLength[i] + 1;
  }
  items->texts.take(total);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = static_cast<uint32_t>(i);
    items->values[i] = static_cast<uint32_t>(zphn::sendToControl(list, ZPHN_LB_GETITEMDATA, index, 0));
    items->selected[i] = zphn::sendToControl(list, ZPHN_LB_GETSEL, index, 0) > 0;
    char* at = items->texts.data() + items->textAt[i];
    if (items->textLength[i] > 0) {
      ZphnResult copied = zphn::sendToControl(list, ZPHN_LB_GETTEXT, index, reinterpret_cast<ZphnParam>(at));
      if (copied >= 0 && static_cast<size_t>(copied) < items->textLength[i]) items->textLength[i] = static_cast<size_t>(copied);
    }
    at[items->textLength[i]] = '\0';
  }
}

// Column k of the text; nothing when the text has no such column.
std::optional<std::string_view> columnOf(std::string_view text, int column) {
  std::string_view found;
  if (!zphn::list_keys::findColumn(text, column, &found)) return std::nullopt;
  return found;
}

// Number keys are mapped so that unsigned order is the key's order; descending flips
// them. Long lists go by radix: the same order, in time linear in the count.
std::vector<uint32_t> orderByNumber(const Items& items, int column, KeyKind kind, bool descending) {
  struct Entry {
    uint32_t key;
    uint32_t item;
  };
  const size_t count = items.count();
  std::vector<Entry> entries(count);
  for (size_t i = 0; i < count; ++i) {
    uint32_t key = zphn::list_keys::numberKey(kind, columnOf(items.text(i), column).value_or(std::string_view()));
    entries[i] = Entry{descending ? ~key : key, static_cast<uint32_t>(i)};
  }
  if (count >= kRadixFrom)
    zphn::RadixSort(entries, [](const Entry& e) { return e.key; });
  else
    zphn::QuickSort(entries.data(), count, [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<uint32_t> order(count);
  for (size_t i = 0; i < count; ++i) order[i] = entries[i].item;
  return order;
}

// Text keys are upper-cased when built, so plain unsigned byte order is the order
// without regard to case.
std::vector<uint32_t> orderByText(const Items& items, int column, KeyKind kind, int width, bool descending) {
  const size_t count = items.count();
  std::vector<char> keys;
  std::vector<size_t> keyAt(count), keyLength(count);
  std::string key;
  for (size_t i = 0; i < count; ++i) {
    // A missing column gives the empty key, also where an empty column gives blanks.
    std::optional<std::string_view> text = columnOf(items.text(i), column);
    if (text) zphn::list_keys::textKey(kind, *text, width, &key); else key.clear();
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
    std::vector<uint32_t> order(items.count());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    return order;
  }
  if (zphn::list_keys::isTextKind(kind)) return orderByText(items, column, kind, width, type < 0);
  return orderByNumber(items, column, kind, type < 0);
}

// The texts in their new order, one after another. Gathering them in a tight loop lets
// the reads of scattered texts overlap; the refill then reads them front to back.
struct SortedTexts {
  TextArea area;
  std::vector<size_t> at;
};

void gatherTexts(const Items& items, const std::vector<uint32_t>& order, SortedTexts* sorted) {
  sorted->area.take(items.texts.size);
  sorted->at.resize(order.size());
  size_t next = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    const size_t item = order[k], length = items.textLength[item];
    std::memcpy(sorted->area.data() + next, items.texts.data() + items.textAt[item], length);
    sorted->area.data()[next + length] = '\0';
    sorted->at[k] = next;
    next += length + 1;
  }
}

// Drawing is off while the list box is emptied and filled again; each item gets its
// value back and, when it was selected, its selection (a single-selection list takes
// its selection as the current item).
void refill(HostControl list, const Items& items, const std::vector<uint32_t>& order, const SortedTexts& texts) {
  zphn::sendToControl(list, ZPHN_WM_SETREDRAW, 0, 0);
  zphn::sendToControl(list, ZPHN_LB_RESETCONTENT, 0, 0);
  for (size_t k = 0; k < order.size(); ++k) {
    const uint32_t item = order[k];
    ZphnResult index = zphn::sendText(list, ZPHN_LB_ADDSTRING, texts.area.data() + texts.at[k]);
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
  SortedTexts texts;
  try {
    readItems(list, static_cast<size_t>(count), &items);
    order = orderOf(items, column, type, width);
    gatherTexts(items, order, &texts);
  } catch (...) {
    return 0;
  }
  refill(list, items, order, texts);
  return 0;
}
