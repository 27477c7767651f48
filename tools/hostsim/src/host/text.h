// text.h: small text helpers of the simulated host: case, words, lists, wildcards, dates.
#pragma once

#include "zephyn/text/ascii.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace hostsim {

using zephyn::text::equalsNoCase;
using zephyn::text::findNoCase;
using zephyn::text::startsWithNoCase;
using zephyn::text::trim;
using zephyn::text::upperCase;
// A command word abbreviated to at least minimum letters ("REA" for READ).
bool abbreviates(const std::string& word, const std::string& full, size_t minimum);
std::vector<std::string> words(const std::string& s);
// An uploaded text file's lines appended to text: split at LF, CR and Ctrl-Z dropped, a last
// line without its line end kept.
void appendTextLines(const std::string& content, std::vector<std::string>& text);
// "1,3,5" (also "1-3") into numbers; bad items are skipped.
std::vector<long> numberList(const std::string& s);
// "*" and "?" wildcards, without regard to case.
bool wildcardMatch(const std::string& pattern, const std::string& name);

// Dates as the host shows them.
std::string dayMonthYear(const std::tm& t);          // 05-Mar-95
std::string clockTime(const std::tm& t);              // 14:22:10
std::tm localNow();
// Days since 1 Jan 1970 of a "dd-Mon-yy" date (years 70-99 are 19xx, 00-69 20xx); -1 when unreadable.
long dayNumber(const std::string& ddMonYy);
long todayNumber();

}  // namespace hostsim
