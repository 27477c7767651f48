// dates.h: the library's own date helpers behind the date exports, for the capture readers.
#pragma once

#include <cstdint>

namespace zphn {

// 1 to 12 for the first three characters of a month name ("feb" too); 0 when none matches.
int monthNumber(const char* name);
// "Jan" to "Dec" for 1 to 12; "" otherwise.
const char* monthName(int month);

// The DateWord of a dd-Mon-yy, mm-dd-yy or mm-dd-yyyy text.
uint16_t dateWordDMonY(const char* text);
uint16_t dateWordMDY(const char* text);
uint16_t dateWordMDYY(const char* text);
// The TimeWord of an hh:mm:ss text, in 32 bits (an hour of 32 or more reaches the date half).
uint32_t timeValue(const char* text);

}  // namespace zphn
