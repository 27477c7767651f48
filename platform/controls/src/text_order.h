// text_order.h: the ASCII case-blind ordering and prefix test that sorted lists and FINDSTRING use.
#pragma once

#include "zephyn/controls/messages.h"
#include "zephyn/text/ascii.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace zephyn::controls::detail {

using text::compareNoCase;
using text::startsWithNoCase;

// The first index after `after` (wrapping round) whose text starts with the prefix, or -1;
// textOf(i) gives item i's text.
template <typename TextOf>
int32_t findPrefix(int32_t n, TextOf textOf, int32_t after, std::string_view prefix) {
  if (n == 0) return -1;
  int32_t start = (after < -1 || after >= n) ? 0 : after + 1;
  for (int32_t k = 0; k < n; ++k) {
    int32_t i = (start + k) % n;
    if (startsWithNoCase(textOf(i), prefix)) return i;
  }
  return -1;
}

// Where a sorted list inserts a text: after every item that is not greater.
template <typename TextOf>
int32_t sortedPosition(int32_t n, TextOf textOf, std::string_view text) {
  int32_t lo = 0, hi = n;
  while (lo < hi) {
    int32_t mid = lo + (hi - lo) / 2;
    if (compareNoCase(textOf(mid), text) <= 0) lo = mid + 1; else hi = mid;
  }
  return lo;
}

// The text an lParam points to; none for a null pointer.
inline std::string_view textAt(Param lParam) {
  const char* p = reinterpret_cast<const char*>(lParam);
  return p ? std::string_view(p, std::strlen(p)) : std::string_view();
}

}  // namespace zephyn::controls::detail
