// text_util.h: the small ASCII text helpers the engine uses everywhere (trim, case-blind search, numbers).
#pragma once

#include <string>
#include <string_view>

namespace zephyn::online {

bool isBlank(char c);   // TAB, LF, VT, FF, CR, blank
std::string trim(std::string_view s);
std::string trimRight(std::string_view s);
std::string upper(std::string_view s);
bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view s, std::string_view prefix);
bool endsWithNoCase(std::string_view s, std::string_view suffix);
// Position of `needle` in `hay`, ASCII case ignored; npos when absent. An empty needle is found at 0.
size_t findNoCase(std::string_view hay, std::string_view needle, size_t from = 0);
bool containsNoCase(std::string_view hay, std::string_view needle);
// Leading blanks, optional sign, digits; 0 when there are none.
long numericValue(std::string_view s);
// The first word (up to a blank) and the rest after the blanks that follow it.
std::string firstWord(std::string_view s, std::string* rest = nullptr);
// Every occurrence of `from` replaced, case ignored when `noCase`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to, bool noCase = false);
bool hasWildcardOrBlank(std::string_view name);   // "*", "?" or a blank: the name asks for a file dialog

}  // namespace zephyn::online
