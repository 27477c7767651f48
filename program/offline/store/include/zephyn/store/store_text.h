// store_text.h: ASCII trimming, case folding and case-blind comparison for the offline store and its users.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::store::text {

// ASCII-only helpers that ignore the locale: trimming narrows a view without copying, and
// comparison and upper-casing fold letters through the same function. Bytes outside a-z, accented
// letters included, pass unchanged.
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The result points into the caller's characters, so it must not outlive them.
inline std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

inline char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

inline bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

inline std::string upperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = upper(c);
  return out;
}

}  // namespace zephyn::store::text
