// wild_match.h: the two wildcard matchers behind WCARD, WCARDI and the pattern-list tests.
#pragma once

#include <cstdint>
#include <string_view>

namespace zphn {

// 1 when the whole subject matches the whole pattern ("*" any run, "?" one character),
// else 0. steps, when given, receives the number of matching steps taken.
int WildMatch(std::string_view pattern, std::string_view subject, uint64_t* steps = nullptr);
// The same with "a" to "z" equal to "A" to "Z".
int WildMatchNoCase(std::string_view pattern, std::string_view subject, uint64_t* steps = nullptr);

}  // namespace zphn
