// text_util.h: the engine's text helpers: the shared ASCII ones, and numbers, words and replacements.
#pragma once

#include "zephyn/text/ascii.h"

#include <string>
#include <string_view>

namespace zephyn::online {

using text::containsNoCase;
using text::endsWithNoCase;
using text::equalsNoCase;
using text::findNoCase;
using text::isBlank;
using text::startsWithNoCase;
using text::trim;
using text::trimRight;
inline std::string upper(std::string_view s) { return text::upperCase(s); }

// Leading blanks, optional sign, digits; 0 when there are none.
long numericValue(std::string_view s);
// The first word (up to a blank) and the rest after the blanks that follow it.
std::string firstWord(std::string_view s, std::string* rest = nullptr);
// Every occurrence of `from` replaced, case ignored when `noCase`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to, bool noCase = false);
// "*" or "?": the name asks for a file dialog. (A name with blanks is written in double quotes.)
bool hasWildcard(std::string_view name);

// Very short passwords would mask ordinary words; they are kept out of texts where they are substituted.
constexpr size_t kShortestMaskedSecret = 4;
// `text` with every occurrence of `secret` shown as eight "*" (a secret shorter than the above is left).
std::string maskSecret(const std::string& text, const std::string& secret);

}  // namespace zephyn::online
