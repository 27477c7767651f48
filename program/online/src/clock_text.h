// clock_text.h: the date and time texts the engine writes (log lines, markers, file names, variables).
#pragma once

#include <ctime>
#include <string>

namespace zephyn::online {

std::string dateMMDDYY(std::time_t t);       // 03/01/95
std::string timeHHMMSS(std::time_t t);       // 14:05:09
std::string timeHHMM(std::time_t t);         // 14:05
std::string dateDDMonYY(std::time_t t);      // 01-Mar-95
std::string dateYYMMDD(std::time_t t);       // 950301
std::string dateMMDDYYYY(std::time_t t);     // 03-01-1995 (the script's &DATE)
std::string yearMonthYYMM(std::time_t t);    // 9503
int monthOf(std::time_t t);
int yearOf(std::time_t t);                   // four digits
// Elapsed seconds as hh:mm:ss, or hh:mm without seconds.
std::string elapsedText(long seconds, bool withSeconds);

}  // namespace zephyn::online
