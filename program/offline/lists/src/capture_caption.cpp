// capture_caption.cpp: a capture's date as dd-Mmm-yy and its age in calendar days, for the window captions.
#include "zephyn/lists/capture_caption.h"

#include <cstdio>
#include <sys/stat.h>

namespace zephyn::lists {

namespace {

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
long dayNumber(const std::tm& t) {
  long y = t.tm_year + 1900, m = t.tm_mon + 1, d = t.tm_mday;
  // January and February count as months 10 and 11 of the year before, so a leap day is the last
  // day of the shifted year.
  y -= m <= 2;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  // Day of that shifted year, from 0: 1 March gives (0 + 2) / 5 + 0 = 0, 1 January gives (1530 +
  // 2) / 5 + 0 = 306.
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::tm localDay(std::time_t when) {
  std::tm t{};
  localtime_r(&when, &t);
  return t;
}

}  // namespace

std::optional<CaptureAge> captureAge(const std::string& path, std::time_t today) {
  struct stat st {};
  // A missing path or a directory gives no age, and captionWithAge then returns the bare word.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm file = localDay(st.st_mtime);
  char date[16];
  std::snprintf(date, sizeof date, "%02d-%s-%02d", file.tm_mday, kMonths[file.tm_mon % 12], file.tm_year % 100);
  // Calendar days are subtracted, not seconds: 23:59 yesterday is already 1 day old at 00:01, and
  // a later file date gives a negative age.
  return CaptureAge{date, dayNumber(localDay(today)) - dayNumber(file)};
}

std::string captionWithAge(std::string_view word, const std::optional<CaptureAge>& age) {
  std::string caption(word);
  if (age) caption += ", " + age->date + ", " + std::to_string(age->days) + "Day(s) Old";
  return caption;
}

}  // namespace zephyn::lists
