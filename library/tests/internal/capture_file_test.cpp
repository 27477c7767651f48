// capture_file_test.cpp: line reading of captures: line ends, line limits, the file's end, seeking.
#include "messages/capture_shapes.h"
#include "messages/outgoing.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zphn::capture {
namespace {

// The captures are written into the test program's own scratch folder, removed when it ends.
std::string writeFile(const std::string& name, const std::string& content) {
  // The folder is static, so every call shares it and a reused name means the same path. The text
  // is written again on each call before the path is handed out.
  static zephyn::testing::TempDir dir;
  std::string path = dir.file(name);
  zephyn::testing::writeText(path, content);
  return path;
}

// Reads a whole capture back through readLine, one entry per call that succeeds, so a line cut at
// the limit shows up as several entries.
std::vector<std::string> readAll(const std::string& content, size_t limit) {
  CaptureFile file;
  EXPECT_TRUE(file.open(writeFile("capture-lines.txt", content).c_str()));
  std::vector<std::string> lines;
  // The extra byte holds the terminating NUL, because the limit passed to readLine counts text
  // bytes only.
  std::vector<char> line(limit + 1);
  while (file.readLine(line.data(), limit)) lines.emplace_back(line.data());
  // The loop stops on the first false. This check makes sure the end of the file was the reason.
  EXPECT_TRUE(file.atEnd());
  return lines;
}

using Lines = std::vector<std::string>;

TEST(CaptureFile, LineEndsAndLimits) {
  struct Case {
    std::string content;
    size_t limit;
    Lines lines;
  } cases[] = {
      {"a\r\nb\nc", 10, {"a", "b", "c"}},           // CR LF, a lone LF, no end on the last line
      {"a\rb\r\r\n", 10, {"a\rb\r"}},               // a CR that ends nothing is text
      {"\r\n\r\n", 10, {"", ""}},
      {"", 10, {}},
      {"abcde\r\nf", 5, {"abcde", "f"}},            // a line of exactly the limit is one line
      {"abcdefgh\r\n", 3, {"abc", "def", "gh"}},    // a longer one comes in pieces
      {"abc\r", 3, {"abc", "\r"}},
  };
  for (const Case& c : cases) EXPECT_EQ(readAll(c.content, c.limit), c.lines) << c.content;
}

TEST(CaptureFile, LineEndAcrossTheReadBuffer) {
  // 65535 bytes of text put the CR at offset 65535, the last byte of a 64 KB block, and the LF at
  // 65536, the first byte of the next. The limit of 70000 keeps the long line in one piece.
  std::string first(64 * 1024 - 1, 'x');
  std::string content = first + "\r\nnext\r\n";
  EXPECT_EQ(readAll(content, 70000), (Lines{first, "next"}));
}

TEST(CaptureFile, EndIsSeenOnlyByAReadThatRunsIntoIt) {
  CaptureFile file;
  ASSERT_TRUE(file.open(writeFile("capture-end.txt", "one\r\ntwo").c_str()));
  // Three letters, CR LF and three letters make 8 bytes; the length counts line ends too.
  EXPECT_EQ(file.length(), 8u);
  char line[16];
  ASSERT_TRUE(file.readLine(line, 15));
  // The first read stops at the LF at offset 4, so it has not met the end yet.
  EXPECT_FALSE(file.atEnd());
  ASSERT_TRUE(file.readLine(line, 15));
  EXPECT_STREQ(line, "two");
  EXPECT_TRUE(file.atEnd()) << "the last line had no line end";
  // Seeking must clear the end state. Offset 2 is the "e" of "one", so the next read returns just
  // the rest of that line.
  file.seek(2);
  EXPECT_FALSE(file.atEnd());
  ASSERT_TRUE(file.readLine(line, 15));
  EXPECT_STREQ(line, "e");
  // A position beyond the 8 bytes shows up as a failed read.
  file.seek(100);
  EXPECT_FALSE(file.readLine(line, 15));
}

TEST(CaptureFile, MissingFile) {
  CaptureFile file;
  EXPECT_FALSE(file.open("/nonexistent/capture.txt"));
  EXPECT_FALSE(file.open(""));
}

TEST(CaptureShapes, TokensAndValues) {
  char text[] = "\t\t~X\t a \t\tb\t \t";
  // Leading tabs are skipped and a run of tabs separates only once. Blanks around "a" are trimmed,
  // the lone blank before the last tab becomes the empty fourth field, and that last tab adds no
  // fifth.
  std::vector<char*> fields = splitFields(text, "\t", 13);
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_STREQ(fields[0], "~X");
  EXPECT_STREQ(fields[1], "a");
  EXPECT_STREQ(fields[2], "b");
  EXPECT_STREQ(fields[3], "") << "a blank field is a field";
  EXPECT_EQ(fieldValue("  -12abc"), -12);
  EXPECT_EQ(fieldValue("+7"), 7);
  EXPECT_EQ(fieldValue("x12"), 0);
  // 4294967297 is 2^32 + 1, so its low 32 bits are 1.
  EXPECT_EQ(fieldValue("4294967297"), 1) << "kept to 32 bits";
}

TEST(CaptureShapes, EndLinesOfAForumBody) {
  struct Case {
    const char* line;
    bool ends;
  } cases[] = {
      {"#: 12 S1/x", true},         {"#:12", false},
      {"~D\tx", true},              {"~D x", false},
      {"There are 3 Replies.", true}, {"There is 1 Reply.", true},
      {"There are no Replies.", true}, {"There is no reply.", false},
      {"THERE IS 1 Reply.", true},  {"There were 2 Replies.", false},
      {"Message ! Read Thr New: ", true}, {"Messages ! Read Thr New:", true},
      {"message ! read thr new:", false}, {"Message ! Next", false},
      {"Body text", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isForumEndLine(c.line), c.ends) << c.line;
}

TEST(ThreadPrefix, PointsAtTheSubjectProper) {
  const char* text = "  #123-Topic";
  // Two blanks, "#", three digits and "-" make 7 characters. Comparing pointers shows that the
  // result points into the caller's text and is no copy.
  EXPECT_EQ(zphn::StripThreadPrefix(text), text + 7);
  // After "#12 " is dropped, the "#" that follows goes as well.
  EXPECT_STREQ(zphn::StripThreadPrefix("#12 #x"), "x");
  EXPECT_STREQ(zphn::StripThreadPrefix("#-"), "");
}

}  // namespace
}  // namespace zphn::capture
