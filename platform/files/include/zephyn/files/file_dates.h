// file_dates.h: a file's last-write date and time in the file system's packed form (local time, years since 1980).
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

namespace zephyn::files {

// date: day (bits 0-4), month (5-8), years since 1980 (9-15); time: seconds / 2 (0-4),
// minutes (5-10), hours (11-15).
struct FatDateTime {
  uint16_t date = 0;
  uint16_t time = 0;
  friend bool operator==(const FatDateTime&, const FatDateTime&) = default;
};

// Local time to the packed words; times before 1980 give 1980-01-01 00:00:00, years after
// 2107 are held at 2107.
FatDateTime packFatDateTime(std::time_t seconds);
// The packed words as local time; out-of-range fields roll over as the calendar does.
std::time_t unpackFatDateTime(FatDateTime packed);

// The file's last-write time; no value (and the error) when it cannot be read.
std::optional<FatDateTime> fileDate(const std::string& path, std::error_code* error = nullptr);
// Sets the file's last-write time; the error, or a clear code on success.
std::error_code setFileDate(const std::string& path, FatDateTime packed);

}  // namespace zephyn::files
