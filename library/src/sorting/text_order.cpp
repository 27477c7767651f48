// text_order.cpp: the text order shared by the table, forum, view and index sorts.
#include "sorting/text_order.h"

#include "frame.h"
#include "text.h"

#include <cstring>

namespace zphn {

int compareTexts(const char* a, size_t aLength, const char* b, size_t bLength, bool noCase) {
  const size_t n = aLength < bLength ? aLength : bLength;
  for (size_t i = 0; i < n; ++i) {
    // Unsigned, because a signed char would put bytes from 0x80 up before ASCII. Folding goes to
    // upper case, so "_" (0x5F) comes before "a" with case but after it without.
    unsigned char x = static_cast<unsigned char>(noCase ? asciiUpper(a[i]) : a[i]);
    unsigned char y = static_cast<unsigned char>(noCase ? asciiUpper(b[i]) : b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

int compareHostStrings(HostString a, HostString b, bool noCase) {
  const HostServices* h = host();
  // Without these host calls every pair counts as equal.
  if (!h || !h->StringText || !h->StringLength) return 0;
  const char* aText = h->StringText(a);
  const char* bText = h->StringText(b);
  // A null text gets length 0, so compareTexts never reads through the pointer.
  size_t aLength = aText ? h->StringLength(a) : 0;
  size_t bLength = bText ? h->StringLength(b) : 0;
  return compareTexts(aText, aLength, bText, bLength, noCase);
}

}  // namespace zphn
