// dates.cpp: the packed date and time value, its three text forms, display texts and range tests.
#include "dates.h"

#include "frame.h"
#include "text.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace zphn {
namespace {

const char* const kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The numeric part at a 1-based position (parts are not range-checked: an out-of-range
// value spills like any other); 0 when the text is shorter than the position.
int32_t numericPart(const char* text, size_t position) {
  if (!text || std::strlen(text) < position) return 0;
  return DecimalValue(text + position - 1);
}

// year × 512 OR month × 32 OR day, kept to 16 bits.
uint16_t packDate(int32_t year, int32_t month, int32_t day) {
  uint32_t word = (static_cast<uint32_t>(year) << 9) | (static_cast<uint32_t>(month) << 5) |
                  static_cast<uint32_t>(day);
  return static_cast<uint16_t>(word);
}

// Fields of a value, for display.
struct Fields {
  int year, month, day, hour, minute, second;
};

Fields unpack(uint32_t value) {
  return {static_cast<int>(value >> 25),         static_cast<int>((value >> 21) & 0x0F),
          static_cast<int>((value >> 16) & 0x1F), static_cast<int>((value >> 11) & 0x1F),
          static_cast<int>((value >> 5) & 0x3F),  static_cast<int>((value & 0x1F) * 2)};
}

bool validDate(const Fields& f) { return f.day >= 1 && f.day <= 31 && f.month >= 1 && f.month <= 12; }

template <typename... Args>
HostString newFormatted(const char* format, Args... args) {
  char text[48];
  int n = std::snprintf(text, sizeof text, format, args...);
  return newHostString(text, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace

int monthNumber(const char* name) {
  if (!name) return 0;
  // Searched from December down, as the capture readers always did; names are unique anyway.
  for (int m = 12; m >= 1; --m)
    if (compareNoCase(name, kMonthNames[m - 1], 3) == 0) return m;
  return 0;
}

const char* monthName(int month) { return (month >= 1 && month <= 12) ? kMonthNames[month - 1] : ""; }

uint16_t dateWordDMonY(const char* text) {
  if (!text) return 0;
  int month = std::strlen(text) >= 4 ? monthNumber(text + 3) : 0;
  return packDate(numericPart(text, 8), month, numericPart(text, 1));
}

uint16_t dateWordMDY(const char* text) {
  return packDate(numericPart(text, 7), numericPart(text, 1), numericPart(text, 4));
}

uint16_t dateWordMDYY(const char* text) {
  return packDate(numericPart(text, 9), numericPart(text, 1), numericPart(text, 4));
}

uint32_t timeValue(const char* text) {
  uint32_t hour = static_cast<uint32_t>(numericPart(text, 1));
  uint32_t minute = static_cast<uint32_t>(numericPart(text, 4));
  uint32_t second = static_cast<uint32_t>(numericPart(text, 7) / 2);
  return (hour << 11) | (minute << 5) | second;
}

}  // namespace zphn

using zphn::unpack;

ZPHN_API uint32_t CONVERTDATE(const char* text) { return static_cast<uint32_t>(zphn::dateWordDMonY(text)) << 16; }
ZPHN_API uint32_t CONVERTMDY(const char* text) { return static_cast<uint32_t>(zphn::dateWordMDY(text)) << 16; }
ZPHN_API uint32_t CONVERTMDYY(const char* text) { return static_cast<uint32_t>(zphn::dateWordMDYY(text)) << 16; }
ZPHN_API uint32_t CONVERTTIME(const char* text) { return zphn::timeValue(text); }

ZPHN_API uint32_t TIMESTAMP(const char* date, const char* time) { return CONVERTDATE(date) | CONVERTTIME(time); }

ZPHN_API uint16_t CMPDT(const char* text) { return zphn::dateWordDMonY(text); }
ZPHN_API uint16_t CMPMDY(const char* text) { return zphn::dateWordMDY(text); }
ZPHN_API uint16_t CMPMDYY(const char* text) { return zphn::dateWordMDYY(text); }

ZPHN_API HostString DISPLAYDATE(uint32_t value) {
  zphn::Fields f = unpack(value);
  if (!zphn::validDate(f)) return zphn::newHostString("", 0);
  return zphn::newFormatted("%02d-%s-%02d", f.day, zphn::monthName(f.month), f.year);
}

ZPHN_API HostString DISPLAYMDY(uint32_t value) {
  zphn::Fields f = unpack(value);
  if (!zphn::validDate(f)) return zphn::newHostString("", 0);
  return zphn::newFormatted("%02d-%02d-%02d", f.month, f.day, f.year);
}

ZPHN_API HostString DISPLAYTIME(uint32_t value) {
  zphn::Fields f = unpack(value);
  return zphn::newFormatted("%02d:%02d:%02d", f.hour, f.minute, f.second);
}

// Low is tested first, so with low above high a value below low still gives -1.
ZPHN_API int16_t LCKDTRANGE(uint32_t value, uint32_t low, uint32_t high) {
  return value < low ? -1 : (value > high ? 1 : 0);
}

ZPHN_API int16_t SCKDTRANGE(uint16_t value, uint16_t low, uint16_t high) {
  return value < low ? -1 : (value > high ? 1 : 0);
}

// Hundredths of a second since local midnight, from the wall clock.
ZPHN_API uint32_t HUNDSECSINDAY(void) {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  if (std::tm* t = std::localtime(&seconds)) local = *t;
  auto hundredths = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  uint32_t secondsInDay = static_cast<uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  return secondsInDay * 100u + static_cast<uint32_t>(hundredths);
}

ZPHN_API uint32_t SECSINDAY(void) { return HUNDSECSINDAY() / 100u; }
