// dates_test.cpp: the date and time exports through the host binding: conversions, display texts, range tests.
#include "library_fixture.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace zephyn::testing {
namespace {

using Dates = LibraryTest;

constexpr uint32_t packed(uint32_t year, uint32_t month, uint32_t day, uint32_t hour = 0, uint32_t minute = 0,
                          uint32_t second = 0) {
  return (year << 25) | (month << 21) | (day << 16) | (hour << 11) | (minute << 5) | (second / 2);
}

struct DateCase {
  const char* text;
  uint32_t expected;
};

TEST_F(Dates, DayMonthNameYearTexts) {
  const DateCase cases[] = {
      {"07-Feb-92", packed(92, 2, 7)},
      {"07-feb-92", packed(92, 2, 7)},  // month names without regard to case
      {"07-FEB-92", packed(92, 2, 7)},
      {"31-Dec-99", packed(99, 12, 31)},
      {"01-Jan-00", packed(0, 1, 1)},
      {"07-Fbr-92", packed(92, 0, 7)},    // unknown month name gives month 0
      {" 7-Sep-05", packed(5, 9, 7)},     // blanks before a part are skipped
      {"40-Feb-92", packed(92, 3, 8)},    // day 40 spills into the month field
      {"01-Jan-200", packed(72, 1, 1)},   // a year above 127 loses its high bits
      {"07-Feb", packed(0, 2, 7)},        // shorter than the year's position: year 0
      {"07", packed(0, 0, 7)},
      {"", 0},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(lib().CONVERTDATE(c.text), c.expected) << c.text;
    EXPECT_EQ(lib().CMPDT(c.text), c.expected >> 16) << c.text;
  }
  EXPECT_EQ(lib().CONVERTDATE(nullptr), 0u);
}

TEST_F(Dates, NumericDateTexts) {
  EXPECT_EQ(lib().CONVERTMDY("02-07-92"), packed(92, 2, 7));
  EXPECT_EQ(lib().CONVERTMDYY("02-07-1992"), packed(92, 2, 7));
  EXPECT_EQ(lib().CONVERTMDYY("02-07-1992"), lib().CONVERTMDY("02-07-92"));
  EXPECT_EQ(lib().CONVERTMDYY("12-31-2099"), packed(99, 12, 31));
  EXPECT_EQ(lib().CMPMDY("02-07-92"), packed(92, 2, 7) >> 16);
  EXPECT_EQ(lib().CMPMDYY("02-07-1992"), packed(92, 2, 7) >> 16);
  EXPECT_EQ(lib().CONVERTMDY("02-07"), packed(0, 2, 7));
  EXPECT_EQ(lib().CONVERTMDY("13-07-92"), packed(92, 13, 7));  // not range-checked: month 13 fits 4 bits
}

TEST_F(Dates, TimeTexts) {
  uint32_t t = lib().CONVERTTIME("14:05:39");
  EXPECT_EQ(t & 0x1F, 19u);  // seconds halved, rounded down
  EXPECT_EQ(t, packed(0, 0, 0, 14, 5, 38));
  EXPECT_EQ(lib().CONVERTTIME("14:05"), packed(0, 0, 0, 14, 5, 0));
  EXPECT_EQ(lib().CONVERTTIME("00:00:00"), 0u);
  EXPECT_EQ(lib().CONVERTTIME("32:00:00"), 0x10000u);  // an hour of 32 reaches the date half
  EXPECT_EQ(lib().CONVERTTIME(""), 0u);
}

TEST_F(Dates, TimestampCombinesDateAndTimeWithoutACenturyRule) {
  EXPECT_EQ(lib().TIMESTAMP("07-Feb-92", "14:05:38"), packed(92, 2, 7, 14, 5, 38));
  EXPECT_GT(lib().TIMESTAMP("31-Dec-99", "23:59:58"), lib().TIMESTAMP("01-Jan-00", "00:00:00"));
  EXPECT_LT(lib().TIMESTAMP("07-Feb-92", "09:00:00"), lib().TIMESTAMP("07-Feb-92", "10:00:00"));
  EXPECT_LT(lib().TIMESTAMP("07-Feb-92", "23:59:58"), lib().TIMESTAMP("08-Feb-92", "00:00:00"));
}

struct DisplayCase {
  uint32_t value;
  const char* date;
  const char* mdy;
  const char* time;
};

TEST_F(Dates, DisplayTexts) {
  const DisplayCase cases[] = {
      {packed(92, 2, 7, 14, 5, 38), "07-Feb-92", "02-07-92", "14:05:38"},
      {packed(5, 12, 31, 23, 59, 58), "31-Dec-05", "12-31-05", "23:59:58"},
      {packed(105, 1, 1), "01-Jan-105", "01-01-105", "00:00:00"},  // a year above 99 shows three digits
      {0, "", "", "00:00:00"},
      {packed(92, 0, 7), "", "", "00:00:00"},   // month 0
      {packed(92, 13, 7), "", "", "00:00:00"},  // month 13
      {packed(92, 2, 0), "", "", "00:00:00"},   // day 0
      {0x0000FFFFu, "", "", "31:63:62"},        // the time is shown without a check
  };
  for (const DisplayCase& c : cases) {
    host::OwnedString date(lib().DISPLAYDATE(c.value));
    host::OwnedString mdy(lib().DISPLAYMDY(c.value));
    host::OwnedString time(lib().DISPLAYTIME(c.value));
    EXPECT_NE(date.get(), 0u);  // an empty result is still a new string
    EXPECT_EQ(date.str(), c.date) << std::hex << c.value;
    EXPECT_EQ(mdy.str(), c.mdy) << std::hex << c.value;
    EXPECT_EQ(time.str(), c.time) << std::hex << c.value;
  }
}

TEST_F(Dates, UnknownMonthNameDisplaysEmpty) {
  host::OwnedString shown(lib().DISPLAYDATE(lib().CONVERTDATE("07-Fbr-92")));
  EXPECT_EQ(shown.str(), "");
  host::OwnedString seconds(lib().DISPLAYTIME(lib().CONVERTTIME("14:05:39")));
  EXPECT_EQ(seconds.str(), "14:05:38");
}

TEST_F(Dates, RangeTests) {
  EXPECT_EQ(lib().LCKDTRANGE(5, 5, 5), 0);
  EXPECT_EQ(lib().LCKDTRANGE(4, 5, 9), -1);
  EXPECT_EQ(lib().LCKDTRANGE(10, 5, 9), 1);
  EXPECT_EQ(lib().LCKDTRANGE(9, 5, 9), 0);
  EXPECT_EQ(lib().LCKDTRANGE(0x80000000u, 1, 0x7FFFFFFFu), 1);  // unsigned comparison
  EXPECT_EQ(lib().LCKDTRANGE(3, 9, 5), -1);                      // low is tested first
  EXPECT_EQ(lib().LCKDTRANGE(7, 9, 5), -1);
  EXPECT_EQ(lib().LCKDTRANGE(10, 9, 5), 1);
  EXPECT_EQ(lib().SCKDTRANGE(5, 5, 5), 0);
  EXPECT_EQ(lib().SCKDTRANGE(0x8000, 1, 0x7FFF), 1);
  EXPECT_EQ(lib().SCKDTRANGE(0, 1, 0x7FFF), -1);
  EXPECT_EQ(lib().SCKDTRANGE(lib().CMPDT("15-Feb-92"), lib().CMPDT("01-Feb-92"), lib().CMPDT("29-Feb-92")), 0);
  EXPECT_EQ(lib().SCKDTRANGE(lib().CMPDT("01-Mar-92"), lib().CMPDT("01-Feb-92"), lib().CMPDT("29-Feb-92")), 1);
}

TEST_F(Dates, ClockCountsSinceLocalMidnight) {
  // The wall clock read as the library reads it: std::time() may lag the precise clock by a tick, and a
  // reading taken just after a second turned over would then seem to come before the library's.
  auto sinceMidnight = [] {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local = *std::localtime(&now);
    return local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
  };
  // The library's readings lie between the two taken around them, however long this thread waited in
  // between; distances go forward on the day's circle, so a call just after midnight still compares.
  long before = sinceMidnight();
  uint32_t hundredths = lib().HUNDSECSINDAY();
  uint32_t seconds = lib().SECSINDAY();
  long after = sinceMidnight();
  EXPECT_LT(hundredths, 8640100u);
  auto forward = [](long from, long to) { return ((to - from) % 86400 + 86400) % 86400; };
  long span = forward(before, after);
  EXPECT_LE(forward(before, static_cast<long>(hundredths / 100)), span) << before << " " << hundredths << " " << after;
  EXPECT_LE(forward(static_cast<long>(hundredths / 100), static_cast<long>(seconds)), span);
  EXPECT_LE(forward(static_cast<long>(seconds), after), span);
}

}  // namespace
}  // namespace zephyn::testing
