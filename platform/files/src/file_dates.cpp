// file_dates.cpp: reading and setting last-write times in the packed date and time words.
#include "zephyn/files/file_dates.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace zephyn::files {

// Converts between time_t and the packed words through local calendar fields, and reads or sets a
// file's last-write time with them. Seconds are stored halved, so an odd second is lost on a round
// trip: 12:30:45 comes back as 12:30:44.
FatDateTime packFatDateTime(std::time_t seconds) {
  std::tm local{};
  // tm_year counts from 1900, so 80 is 1980; (1 << 5) | 1 is month 1, day 1.
  if (!localtime_r(&seconds, &local) || local.tm_year < 80) return {(1 << 5) | 1, 0};
  // The year has seven bits, so 127 is the largest that fits; month, day and time are kept as they
  // are.
  int year = std::min(local.tm_year - 80, 127);
  return {static_cast<uint16_t>((year << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday),
          static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2))};
}

std::time_t unpackFatDateTime(FatDateTime packed) {
  std::tm local{};
  local.tm_year = (packed.date >> 9) + 80;
  local.tm_mon = ((packed.date >> 5) & 0x0F) - 1;
  local.tm_mday = packed.date & 0x1F;
  local.tm_hour = packed.time >> 11;
  local.tm_min = (packed.time >> 5) & 0x3F;
  local.tm_sec = (packed.time & 0x1F) * 2;
  // -1 leaves it to mktime to work out whether daylight saving applies on that date.
  local.tm_isdst = -1;
  // A date word of 0 gives month -1 and day 0, which mktime rolls back to 30 November 1979.
  return std::mktime(&local);
}

std::optional<FatDateTime> fileDate(const std::string& path, std::error_code* error) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (error) *error = std::error_code(errno, std::generic_category());
    return std::nullopt;
  }
  if (error) error->clear();
  return packFatDateTime(st.st_mtime);
}

std::error_code setFileDate(const std::string& path, FatDateTime packed) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // the access time stays
  times[1].tv_sec = unpackFatDateTime(packed);
  times[1].tv_nsec = 0;
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) return std::error_code(errno, std::generic_category());
  return {};
}

}  // namespace zephyn::files
