// clock_text.cpp: local-time date and time texts.
#include "clock_text.h"

#include <cstdio>

namespace zephyn::online {

namespace {

// Renders a time_t as local date and time text. Each date or time function breaks the value down
// once through one shared conversion, so the fields of a text come from the same instant, then
// joins them as zero-padded pairs. Elapsed time is plain arithmetic on seconds and involves no
// time zone.
std::tm local(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// The remainder keeps the last two digits, which also shortens a year: tm_year counts from 1900,
// so 2005 arrives as 105 and gives "05".
std::string two(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n % 100);
  return b;
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string dateMMDDYY(std::time_t t) {
  std::tm tm = local(t);
  return two(tm.tm_mon + 1) + "/" + two(tm.tm_mday) + "/" + two(tm.tm_year);
}

std::string timeHHMMSS(std::time_t t) {
  std::tm tm = local(t);
  return two(tm.tm_hour) + ":" + two(tm.tm_min) + ":" + two(tm.tm_sec);
}

std::string timeHHMM(std::time_t t) {
  std::tm tm = local(t);
  return two(tm.tm_hour) + ":" + two(tm.tm_min);
}

std::string dateDDMonYY(std::time_t t) {
  std::tm tm = local(t);
  return two(tm.tm_mday) + "-" + kMonths[tm.tm_mon] + "-" + two(tm.tm_year);
}

std::string dateYYMMDD(std::time_t t) {
  std::tm tm = local(t);
  return two(tm.tm_year) + two(tm.tm_mon + 1) + two(tm.tm_mday);
}

std::string dateMMDDYYYY(std::time_t t) {
  std::tm tm = local(t);
  return two(tm.tm_mon + 1) + "-" + two(tm.tm_mday) + "-" + std::to_string(tm.tm_year + 1900);
}

std::string yearMonthYYMM(std::time_t t) {
  std::tm tm = local(t);
  return two(tm.tm_year) + two(tm.tm_mon + 1);
}

int monthOf(std::time_t t) { return local(t).tm_mon + 1; }
int yearOf(std::time_t t) { return local(t).tm_year + 1900; }

// Hours do not wrap at a day, and negative input counts as zero: 3725 gives "01:02:05", or "01:02"
// without seconds, cut off rather than rounded.
std::string elapsedText(long seconds, bool withSeconds) {
  if (seconds < 0) seconds = 0;
  char b[32];
  if (withSeconds)
    std::snprintf(b, sizeof b, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  else
    std::snprintf(b, sizeof b, "%02ld:%02ld", seconds / 3600, seconds / 60 % 60);
  return b;
}

}  // namespace zephyn::online
