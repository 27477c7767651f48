// build_values.cpp: directory, section selection, catalog scan and capture value rules of the builder.
#include "zephyn/builder/build_values.h"

#include "zephyn/text/ascii.h"

#include <array>
#include <ctime>
#include <sys/stat.h>

namespace zephyn::builder {

// An empty directory becomes "\" alone.
std::string directoryValue(std::string_view dir) {
  std::string value(dir);
  if (value.empty() || (value.back() != '\\' && value.back() != '/')) value += '\\';
  return value;
}

std::string resolveDirectory(std::string_view own, std::string_view configured, std::string_view programDir) {
  // A directory of blanks counts as not set. The program's directory, the last resort, is taken
  // untrimmed.
  std::string_view chosen = text::trimView(own);
  if (chosen.empty()) chosen = text::trimView(configured);
  if (chosen.empty()) chosen = programDir;
  return directoryValue(chosen);
}

std::optional<std::string> sectionSelection(std::string_view list) {
  std::string_view trimmed = text::trimView(list);
  if (trimmed.empty() || text::equalsNoCase(trimmed, "NONE") || text::equalsNoCase(trimmed, "[None]"))
    return std::nullopt;
  // The empty string means every section and differs from no value, which means none; callers must
  // test the optional, not the text. " 1,3 " gives "SEC:1,3".
  if (text::equalsNoCase(trimmed, "ALL")) return std::string();
  return "SEC:" + std::string(trimmed);
}

std::string scanLibsValue(std::string_view libraries) {
  std::string_view trimmed = text::trimView(libraries);
  if (trimmed.empty() || text::equalsNoCase(trimmed, "ALL")) return "LIB:ALL";
  return "LIB:" + std::string(trimmed);
}

std::string scanAgeValue(int age, std::optional<int> catalogAgeDays) {
  // An age of 12000 gives "AGE:9999".
  if (age > 0) return "AGE:" + std::to_string(std::min(age, kMostAgeDays));
  // A catalog written today has age 0 and gives no operand, as does one whose age is unknown.
  if (age < 0 && catalogAgeDays && *catalogAgeDays > 0) return "AGE:" + std::to_string(std::min(*catalogAgeDays, kMostAgeDays));
  return "";
}

// For example, "&NAME;X" becomes "+NAME X".
std::string patternValue(std::string_view value) {
  std::string out = neutralizeScriptTokens(value);
  for (char& c : out)
    if (c == ';') c = ' ';
  return out;
}

std::string scanKeywordsValue(std::string_view keywords) {
  std::string_view trimmed = text::trimView(keywords);
  if (trimmed.empty() || text::equalsNoCase(trimmed, "[None Specified]")) return "";
  return "KEY:" + std::string(trimmed);
}

bool isPlainHostName(std::string_view name) {
  // Two dots are refused anywhere in the name, so "A..B" fails while "A.B" passes.
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    // Also refuses bytes from 0x80 up, and so any accented letter.
    if (u <= ' ' || u >= 0x7f) return false;
    if (std::string_view(";/\\:[]&\"*?<>|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

// A token matches as a prefix in any letter case, so "&names" becomes "+names" while "AT&T" stays.
// Each "&" is tried by itself: "&&NAME" becomes "&+NAME". The length never changes.
std::string neutralizeScriptTokens(std::string_view text) {
  static constexpr std::array<std::string_view, 11> kTokens = {
      "ZEPHYNPATH", "CONTROLPATH", "MESSAGEPATH", "DOWNLOADPATH", "SCRIPTPATH", "NAME",
      "USERID",     "PASSWORD",    "FORUM",       "DATE",         "TIME"};
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '&') continue;
    std::string_view rest = std::string_view(out).substr(i + 1);
    for (std::string_view token : kTokens)
      if (rest.size() >= token.size() && text::equalsNoCase(rest.substr(0, token.size()), token)) {
        out[i] = '+';
        break;
      }
  }
  return out;
}

namespace {
std::tm localTime(std::chrono::system_clock::time_point t) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return parts;
}
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
// Reads the local calendar date as if it were UTC, where each day has 86400 seconds, so a clock
// change cannot shift the count. The time of day is dropped: 23:50 and 00:10 the next day are one
// day apart.
long dayNumber(const std::tm& parts) {
  std::tm noon = parts;
  noon.tm_hour = 12;
  noon.tm_min = noon.tm_sec = 0;
  noon.tm_isdst = -1;
  return static_cast<long>(timegm(&noon) / 86400);
}
}  // namespace

std::string dateText(std::chrono::system_clock::time_point t) {
  std::tm p = localTime(t);
  // tm_mon counts from 0 and tm_year from 1900.
  return twoDigits(p.tm_mon + 1) + "-" + twoDigits(p.tm_mday) + "-" + std::to_string(p.tm_year + 1900);
}

std::string timeText(std::chrono::system_clock::time_point t) {
  std::tm p = localTime(t);
  return twoDigits(p.tm_hour) + ":" + twoDigits(p.tm_min) + ":" + twoDigits(p.tm_sec);
}

std::optional<int> daysSinceWritten(const std::string& path, std::chrono::system_clock::time_point now) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  std::tm written = localTime(std::chrono::system_clock::from_time_t(st.st_mtime));
  // Negative when the file's date lies after now; scanAgeValue treats that like 0.
  return static_cast<int>(dayNumber(localTime(now)) - dayNumber(written));
}

}  // namespace zephyn::builder
