// marks_files_test.cpp: download marks and thread selection files: record layout, counts, rewrites, deletion.
#include "temp_dir.h"
#include "zephyn/store/download_marks.h"
#include "zephyn/store/thread_selections.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zephyn::testing {
namespace {

// Checks two small binary files in a temp folder by writing a list, comparing the raw bytes, then
// reading and counting them again. Download marks take 4 bytes a record and thread marks 6. In
// both, a broken tail is skipped and writing an empty list removes the file.
TEST(DownloadMarks, ThreeMarksMakeTwelveBytesInListOrder) {
  TempDir dir;
  const std::string path = dir.file("GARDEN.LXR");
  ASSERT_FALSE(store::writeDownloadMarks(path, {342, 1, 0x80000001u}));
  // 342 is 0x156, so low byte first it is 56 01 00 00. The length 12 is needed because the literal
  // holds zero bytes.
  EXPECT_EQ(readText(path), std::string("\x56\x01\x00\x00\x01\x00\x00\x00\x01\x00\x00\x80", 12));
  EXPECT_EQ(store::downloadMarkCount(path), 3u);
  EXPECT_EQ(store::readDownloadMarks(path), (std::vector<uint32_t>{342, 1, 0x80000001u}));
}

TEST(DownloadMarks, MissingShortAndEmptiedFiles) {
  TempDir dir;
  const std::string path = dir.file("GARDEN.LXR");
  EXPECT_EQ(store::readDownloadMarks(path), std::vector<uint32_t>{});
  EXPECT_EQ(store::downloadMarkCount(path), 0u);
  writeText(path, std::string("\x05\x00\x00\x00\x07\x00", 6));  // a partial record at the end is ignored
  EXPECT_EQ(store::readDownloadMarks(path), std::vector<uint32_t>{5});
  EXPECT_EQ(store::downloadMarkCount(path), 1u);
  ASSERT_FALSE(store::writeDownloadMarks(path, {}));
  EXPECT_FALSE(std::filesystem::exists(path));
  // A folder at the path exists but cannot be read as marks, so the answer is nullopt, not the
  // empty list of an absent file.
  std::filesystem::create_directory(path);
  EXPECT_EQ(store::readDownloadMarks(path), std::nullopt);
}

TEST(ThreadMarks, RecordsAreSectionAndThreadAndAPartialRecordIsIgnored) {
  TempDir dir;
  const std::string path = dir.file("WRITERS.MXS");
  ASSERT_FALSE(store::writeThreadMarks(path, {{4, 123456}, {-1, 0xFFFFFFFFu}}));
  std::string bytes = readText(path);
  // No padding between the fields: 4 is 04 00, and 123456 (0x1E240) is 40 E2 01 00.
  EXPECT_EQ(bytes, std::string("\x04\x00\x40\xE2\x01\x00\xFF\xFF\xFF\xFF\xFF\xFF", 12));
  writeText(path, bytes + "X");  // 13 bytes: two records
  EXPECT_EQ(store::threadMarkCount(path), 2u);
  EXPECT_EQ(store::readThreadMarks(path), (std::vector<store::ThreadMark>{{4, 123456}, {-1, 0xFFFFFFFFu}}));
  ASSERT_FALSE(store::writeThreadMarks(path, {}));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(store::readThreadMarks(path), std::vector<store::ThreadMark>{});
}

TEST(ThreadMarks, SelectionFileNameReplacesTheSecondLetterOfTheExtension) {
  EXPECT_EQ(store::threadMarksFileFor("/m/WRITERS.MQS"), "/m/WRITERS.MXS");
  // The inserted X is a capital even in a lower-case extension.
  EXPECT_EQ(store::threadMarksFileFor("C:\\M\\X.mqs"), "C:\\M\\X.mXs");
  EXPECT_EQ(store::threadMarksFileFor("/m/WRITERS.M"), std::nullopt);
  // The dot belongs to the folder, so the name has no extension.
  EXPECT_EQ(store::threadMarksFileFor("/m.d/WRITERS"), std::nullopt);
}

}  // namespace
}  // namespace zephyn::testing
