// wildcards.cpp: the wildcard exports, for one pattern or a list of patterns, with and without case.
#include "frame.h"
#include "sorting/wild_match.h"
#include "text.h"

#include <cstring>
#include <string_view>

namespace {

using Matcher = int (*)(std::string_view, std::string_view, uint64_t*);

// A missing text reads as an empty one.
std::string_view textOf(const char* text) { return text ? std::string_view(text) : std::string_view(); }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && zphn::isBlank(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && zphn::isBlank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Splits the list at any of the separator characters (a run of them counts as one,
// leading and trailing ones are ignored) and tests each trimmed pattern in turn. A
// list without any pattern is tested as one pattern, as it stands.
int matchList(const char* patterns, const char* subject, const char* separators, Matcher match) {
  std::string_view list = textOf(patterns), seps = textOf(separators), text = textOf(subject);
  bool anyPattern = false;
  size_t at = 0;
  while (at < list.size()) {
    size_t start = list.find_first_not_of(seps, at);
    if (start == std::string_view::npos) break;
    size_t end = list.find_first_of(seps, start);
    if (end == std::string_view::npos) end = list.size();
    anyPattern = true;
    if (match(trimmed(list.substr(start, end - start)), text, nullptr)) return 1;
    at = end;
  }
  return anyPattern ? 0 : match(list, text, nullptr);
}

}  // namespace

ZPHN_API int16_t WCARDLISTI(const char* patterns, const char* subject, const char* separators) {
  return static_cast<int16_t>(matchList(patterns, subject, separators, zphn::WildMatchNoCase));
}

ZPHN_API int16_t WCARDLIST(const char* patterns, const char* subject, const char* separators) {
  return static_cast<int16_t>(matchList(patterns, subject, separators, zphn::WildMatch));
}

ZPHN_API int16_t WCARDI(const char* pattern, const char* subject) {
  return static_cast<int16_t>(zphn::WildMatchNoCase(textOf(pattern), textOf(subject)));
}

ZPHN_API int16_t WCARD(const char* pattern, const char* subject) {
  return static_cast<int16_t>(zphn::WildMatch(textOf(pattern), textOf(subject)));
}
