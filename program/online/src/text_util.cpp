// text_util.cpp: ASCII text helpers.
#include "text_util.h"

namespace zephyn::online {

namespace {
char up(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

std::string trimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && isBlank(s[e - 1])) --e;
  return std::string(s.substr(0, e));
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = up(c);
  return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (up(a[i]) != up(b[i])) return false;
  return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && equalsNoCase(s.substr(0, prefix.size()), prefix);
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && equalsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

size_t findNoCase(std::string_view hay, std::string_view needle, size_t from) {
  if (needle.empty()) return from <= hay.size() ? from : std::string::npos;
  for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
    size_t k = 0;
    while (k < needle.size() && up(hay[i + k]) == up(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return std::string::npos;
}

bool containsNoCase(std::string_view hay, std::string_view needle) {
  return findNoCase(hay, needle) != std::string::npos;
}

long numericValue(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  long n = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    if (n > 100000000L) break;   // far beyond any count the engine keeps
    n = n * 10 + (s[i] - '0');
  }
  return negative ? -n : n;
}

std::string firstWord(std::string_view s, std::string* rest) {
  size_t b = 0;
  while (b < s.size() && isBlank(s[b])) ++b;
  size_t e = b;
  while (e < s.size() && !isBlank(s[e])) ++e;
  // The word is copied out before *rest is written: callers pass the string that s views as rest too.
  std::string word(s.substr(b, e - b));
  if (rest) {
    size_t r = e;
    while (r < s.size() && isBlank(s[r])) ++r;
    *rest = std::string(s.substr(r));
  }
  return word;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to, bool noCase) {
  if (from.empty()) return std::string(text);
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t at = noCase ? findNoCase(text, from, pos) : text.find(from, pos);
    if (at == std::string::npos) break;
    out.append(text.substr(pos, at - pos));
    out.append(to);
    pos = at + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

bool hasWildcardOrBlank(std::string_view name) {
  return name.find_first_of("*? ") != std::string::npos;
}

}  // namespace zephyn::online
