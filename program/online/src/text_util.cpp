// text_util.cpp: the engine's own text helpers: numbers, first words, replacements.
#include "text_util.h"

namespace zephyn::online {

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

bool hasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string::npos;
}

std::string maskSecret(const std::string& text, const std::string& secret) {
  if (secret.size() < kShortestMaskedSecret || text.find(secret) == std::string::npos) return text;
  return replaceAll(text, secret, std::string(8, '*'));
}

}  // namespace zephyn::online
