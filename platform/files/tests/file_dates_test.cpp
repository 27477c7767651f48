// file_dates_test.cpp: last-write times in the packed form, both ways, and their limits.
#include "zephyn/files/file_dates.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace zephyn::files;

// Checks the conversion between time_t and packed date and time words, then the same words stored
// on and read back from a real file. The date word holds years since 1980 from bit 9, the month
// from bit 5 and the day below; the time word holds hours from bit 11, minutes from bit 5 and
// two-second units.
TEST(FileDates, PackedWordsRoundTrip) {
  FatDateTime packed{(12 << 9) | (2 << 5) | 7, (14 << 11) | (5 << 5) | 19};  // 07-Feb-1992 14:05:38
  EXPECT_EQ(packFatDateTime(unpackFatDateTime(packed)), packed);
  std::tm local{};
  std::time_t t = unpackFatDateTime(packed);
  localtime_r(&t, &local);
  EXPECT_EQ(local.tm_year, 92);
  EXPECT_EQ(local.tm_mon, 1);
  EXPECT_EQ(local.tm_sec, 38);
}

TEST(FileDates, TimesOutsideTheRangeAreHeldAtItsEnds) {
  EXPECT_EQ(packFatDateTime(0), (FatDateTime{(1 << 5) | 1, 0}));  // 1970 is before 1980
  // 2200 is 220 years after 1980, but the seven year bits end at 127, which is 2107.
  std::tm late{};
  late.tm_year = 2200 - 1900;
  late.tm_mon = 5;
  late.tm_mday = 1;
  late.tm_isdst = -1;
  EXPECT_EQ(packFatDateTime(std::mktime(&late)).date >> 9, 127);
}

TEST(FileDates, SetAndReadAFilesDate) {
  zephyn::testing::TempDir dir;
  std::string path = dir.file("dated");
  zephyn::testing::writeText(path, "x");
  // 31-Dec-2024 23:59:58, as 29 units make 58 seconds; a slip of one unit forward would change the
  // year.
  FatDateTime packed{(44 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29};
  EXPECT_FALSE(setFileDate(path, packed));
  std::error_code error;
  EXPECT_EQ(fileDate(path, &error), packed);
  EXPECT_FALSE(error);
  fs::remove(path);
  EXPECT_FALSE(fileDate(path, &error).has_value());
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(setFileDate(path, packed), std::errc::no_such_file_or_directory);
}

}  // namespace
