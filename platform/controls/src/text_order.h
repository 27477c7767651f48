// text_order.h: the ASCII case-blind ordering and prefix test that sorted lists and FINDSTRING use.
#pragma once

#include "zephyn/text/ascii.h"

#include <string>

namespace zephyn::controls::detail {

using text::compareNoCase;
using text::startsWithNoCase;

// The first index after `after` (wrapping round) whose text starts with the prefix, or -1.
template <typename Items>
int32_t findPrefix(const Items& items, int32_t after, const std::string& prefix) {
  int32_t n = static_cast<int32_t>(items.size());
  if (n == 0) return -1;
  int32_t start = (after < -1 || after >= n) ? 0 : after + 1;
  for (int32_t k = 0; k < n; ++k) {
    int32_t i = (start + k) % n;
    if (startsWithNoCase(items[static_cast<size_t>(i)].text, prefix)) return i;
  }
  return -1;
}

// Where a sorted list inserts a text: after every item that is not greater.
template <typename Items>
int32_t sortedPosition(const Items& items, const std::string& text) {
  size_t lo = 0, hi = items.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (compareNoCase(items[mid].text, text) <= 0) lo = mid + 1; else hi = mid;
  }
  return static_cast<int32_t>(lo);
}

inline std::string textAt(Param lParam) {
  const char* p = reinterpret_cast<const char*>(lParam);
  return p ? std::string(p) : std::string();
}

}  // namespace zephyn::controls::detail
