// read_file_test.cpp: whole-file reads tell a missing file from an unreadable one; lines split as scripts and worlds want.
#include "zephyn/files/join_path.h"
#include "zephyn/files/read_file.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zephyn::files {
namespace {

using testing::TempDir;
using testing::writeText;

// Checks whole-file reading, line splitting and path joining on files in temporary folders. The
// read test separates a file that cannot be opened from one that opens but fails on reading,
// through the error and the opened flag. The line test runs a table of texts, each in a fresh
// folder.
TEST(ReadWholeFile, TellsMissingFromUnreadableAndReadsEveryByte) {
  TempDir dir;
  // Both results start with the wrong values, so the checks show that a failed read resets them.
  std::string content = "left over";
  bool opened = true;
  EXPECT_EQ(readWholeFile(dir.file("missing"), content, &opened), std::errc::no_such_file_or_directory);
  EXPECT_FALSE(opened);
  EXPECT_EQ(content, "");
  std::filesystem::create_directory(dir.file("folder"));
  std::error_code e = readWholeFile(dir.file("folder"), content, &opened);
  EXPECT_TRUE(e);
  EXPECT_TRUE(opened) << "a folder opens but cannot be read";
  std::string bytes(200000, '\0');
  // Multiplying by 7 runs through all 256 byte values, zero, CR and LF included, so a read that
  // stops at or converts one of them fails.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  writeText(dir.file("big"), bytes);
  EXPECT_FALSE(readWholeFile(dir.file("big"), content));
  EXPECT_EQ(content, bytes);
}

TEST(ReadLines, SplitsAtLineFeedsAndAppends) {
  struct Case { const char* name; std::string text; std::vector<std::string> lines; };
  const Case cases[] = {
      {"empty", "", {}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"no final end", "a\nb", {"a", "b"}},
      {"blank lines kept", "a\n\n\nb\n", {"a", "", "", "b"}},
      {"lone CR inside stays", "a\rb\n", {"a\rb"}},
      {"lone CR at the end goes", "a\r", {"a"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeText(dir.file("t"), c.text);
    // The line already present must survive, which proves that readLines appends.
    std::vector<std::string> lines{"before"};
    ASSERT_TRUE(readLines(dir.file("t"), lines)) << c.name;
    std::vector<std::string> expected{"before"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(lines, expected) << c.name;
  }
  std::vector<std::string> none;
  EXPECT_FALSE(readLines("/nonexistent/zephyn/file", none));
  EXPECT_TRUE(none.empty());
}

TEST(JoinPath, AddsOneSeparatorOnlyWhenNeeded) {
  EXPECT_EQ(joinPath("", "a.ini"), "a.ini");
  EXPECT_EQ(joinPath("/home/x", "a.ini"), "/home/x/a.ini");
  EXPECT_EQ(joinPath("/home/x/", "a.ini"), "/home/x/a.ini");
  // A trailing backslash counts as a separator too, so no slash is added.
  EXPECT_EQ(joinPath("C:\\DATA\\", "a.ini"), "C:\\DATA\\a.ini");
}

}  // namespace
}  // namespace zephyn::files
