// text.cpp: case folding, word splitting, wildcard matching and the host's date forms.
#include "host/text.h"

#include <cstdlib>
#include <cstring>

namespace hostsim {

namespace {
const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days from 1 Jan 1970 to a calendar date, counted in 400-year eras of 146097 days. January and
// February count as months 10 and 11 of the year before, so a leap day comes last and needs no
// special case. For 1 Jan 1970, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 +
// 135080 - 719468 gives 0.
long daysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}
}  // namespace

bool abbreviates(const std::string& word, const std::string& full, size_t minimum) {
  return word.size() >= minimum && word.size() <= full.size() && equalsNoCase(word, full.substr(0, word.size()));
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    // Blanks at the end of s leave start at s.size(), so this test keeps an empty word out of the
    // result.
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

void appendTextLines(const std::string& content, std::vector<std::string>& text) {
  std::string current;
  for (char c : content) {
    if (c == '\n') {
      text.push_back(current);
      current.clear();
    } else if (c != '\r' && c != 0x1A) {
      current.push_back(c);
    }
  }
  // Empty lines inside the content are kept, but a final LF adds none: "A\n\nB\n" gives "A", ""
  // and "B".
  if (!current.empty()) text.push_back(current);
}

std::vector<long> numberList(const std::string& s) {
  std::vector<long> out;
  size_t i = 0;
  while (i < s.size()) {
    size_t comma = s.find(',', i);
    std::string item = trim(s.substr(i, comma == std::string::npos ? std::string::npos : comma - i));
    // The search starts at 1 so that a leading minus sign belongs to the number and does not mark
    // a range.
    auto dash = item.find('-', 1);
    char* end = nullptr;
    long a = std::strtol(item.c_str(), &end, 10);
    if (!item.empty() && end != item.c_str()) {
      // "2-4" gives 2, 3 and 4, while "4-2" gives nothing. No range grows the list past 10000
      // entries, which bounds the work for input such as "1-999999999".
      if (dash != std::string::npos && *end == '-') {
        long b = std::strtol(item.c_str() + dash + 1, nullptr, 10);
        for (long n = a; n <= b && out.size() < 10000; ++n) out.push_back(n);
      } else if (*end == '\0') {
        out.push_back(a);
      }
    }
    if (comma == std::string::npos) break;
    i = comma + 1;
  }
  return out;
}

bool wildcardMatch(const std::string& pattern, const std::string& name) {
  // Iterative match with one back-track point per "*": linear enough for file names.
  size_t p = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || zephyn::text::asciiUpper(pattern[p]) == zephyn::text::asciiUpper(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string::npos) {
      // The last "*" takes one more character and the match restarts just after it. With "*.ZIP"
      // and "A.B.ZIP", the first "." fits but "Z" meets "B", so the star grows until it covers
      // "A.B".
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string dayMonthYear(const std::tm& t) {
  char buf[16];
  // tm_year counts from 1900, so 2005 is 105 and prints as 05.
  std::snprintf(buf, sizeof buf, "%02d-%s-%02d", t.tm_mday, kMonths[t.tm_mon % 12], t.tm_year % 100);
  return buf;
}

std::string clockTime(const std::tm& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

std::tm localNow() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return t;
}

long dayNumber(const std::string& s) {
  if (s.size() < 9 || s[2] != '-' || s[6] != '-') return -1;
  int day = std::atoi(s.substr(0, 2).c_str());
  int year = std::atoi(s.substr(7, 2).c_str());
  int month = -1;
  for (int i = 0; i < 12; ++i)
    if (equalsNoCase(s.substr(3, 3), kMonths[i])) month = i + 1;
  if (month < 0 || day < 1 || day > 31) return -1;
  return daysFromCivil(year < 70 ? 2000 + year : 1900 + year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

// Takes the local date, so the number changes at local midnight and compares directly with
// dayNumber().
long todayNumber() {
  std::tm t = localNow();
  return daysFromCivil(t.tm_year + 1900, static_cast<unsigned>(t.tm_mon + 1), static_cast<unsigned>(t.tm_mday));
}

}  // namespace hostsim
