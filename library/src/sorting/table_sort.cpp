// table_sort.cpp: SORTTABLE, the in-place sort of a plain table of numbers or texts by its type.
#include "frame.h"
#include "sorting/quick_sort.h"
#include "sorting/text_order.h"
#include "text.h"

#include <cstring>

namespace {

// A 4-byte element as the sort moves it, whatever it holds.
struct Element4 {
  unsigned char bytes[4];
};
static_assert(sizeof(Element4) == 4);

template <typename T>
void sortNumbers(void* table, uint16_t count) {
  zphn::QuickSort(static_cast<T*>(table), count, [](const T& a, const T& b) { return a < b; });
}

void sortHostStrings(void* table, uint16_t count, bool noCase) {
  zphn::QuickSort(static_cast<HostString*>(table), count, [noCase](const HostString& a, const HostString& b) {
    return zphn::compareHostStrings(a, b, noCase) < 0;
  });
}

// Compares the texts that begin at two elements of the table. A text without a NUL runs
// on into the elements after it, and the table's end counts as its end, so no element
// is read beyond the table.
int compareInline(const unsigned char* a, const unsigned char* b, const unsigned char* end, bool noCase) {
  for (;; ++a, ++b) {
    int x = a < end ? (noCase ? zphn::asciiUpper(static_cast<char>(*a)) & 0xFF : *a) : 0;
    int y = b < end ? (noCase ? zphn::asciiUpper(static_cast<char>(*b)) & 0xFF : *b) : 0;
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

// The texts move with the elements, so an element's text can change during the sort;
// the sort stays within the table whatever the comparisons say.
void sortInlineTexts(void* table, uint16_t count, bool noCase) {
  Element4* items = static_cast<Element4*>(table);
  const unsigned char* end = items[0].bytes + 4 * static_cast<size_t>(count);
  zphn::QuickSort(items, count, [end, noCase](const Element4& a, const Element4& b) {
    return compareInline(a.bytes, b.bytes, end, noCase) < 0;
  });
}

}  // namespace

ZPHN_API int16_t SORTTABLE(void* table, uint16_t count, int16_t type) {
  if (!table || count < 2) return 0;
  switch (type) {
    case 0:
    case 1: sortNumbers<int16_t>(table, count); break;
    case 2: sortNumbers<int32_t>(table, count); break;
    case 3: sortNumbers<uint32_t>(table, count); break;
    case 4: sortHostStrings(table, count, false); break;
    case 5: sortHostStrings(table, count, true); break;
    case 6: sortInlineTexts(table, count, false); break;
    case 7: sortInlineTexts(table, count, true); break;
    default: break;
  }
  return 0;
}
