// build_values.h: the rules that turn definitions, patterns and catalog entries into variable values.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zephyn::builder {

// A directory as the variables show it: ending with "\" (a "/" at the end is kept as it is).
std::string directoryValue(std::string_view dir);

// The forum's own directory when it has one, else the configuration's, else the program's.
std::string resolveDirectory(std::string_view own, std::string_view configured, std::string_view programDir);

// A read-sections or scan-sections list as a section selection: no value for none ("[None]",
// "NONE" in any case, or empty), "" for "ALL", else "SEC:" and the list.
std::optional<std::string> sectionSelection(std::string_view list);

// The catalog scan operands of a search pattern.
std::string scanLibsValue(std::string_view libraries);  // "LIB:ALL" when none or "ALL"
// age > 0: "AGE:age"; age < 0: "AGE:" and the catalog's age in days when above 0, else "";
// age 0: "".
// The host takes ages up to kMostAgeDays; a larger one is that many days.
inline constexpr int kMostAgeDays = 9999;
std::string scanAgeValue(int age, std::optional<int> catalogAgeDays);
// A value of the search pattern file for a host command: besides the control characters every value loses,
// an "&" that would start a script variable becomes "+" and a ";" (which would start another host command
// on the same line) a blank.
std::string patternValue(std::string_view value);
std::string scanKeywordsValue(std::string_view keywords);  // "KEY:..." or "" when none

// Whether a name from a capture can stand as one script operand and one host command word:
// not empty, printable, no blank, no path or command separator, no "..".
bool isPlainHostName(std::string_view name);

// A capture's text with the "&" of every script variable token (such as "&PASSWORD") turned
// into "+", so the interpreter cannot put one of its values in its place.
std::string neutralizeScriptTokens(std::string_view text);

// mm-dd-yyyy and hh:mm:ss of the local time.
std::string dateText(std::chrono::system_clock::time_point t);
std::string timeText(std::chrono::system_clock::time_point t);

// Whole local days from the file's last write to now; no value when the file is missing.
std::optional<int> daysSinceWritten(const std::string& path, std::chrono::system_clock::time_point now);

}  // namespace zephyn::builder
