// fast_find_test.cpp: the buffered search for texts and message tags and the scan of message starts.
#include "library_fixture.h"
#include "message_records.h"

#include <cstdio>
#include <string>
#include <vector>

namespace zephyn::testing {
namespace {

class FastFind : public LibraryTest {
 protected:
  // Opens a search on content written to a scratch file; closes it at the end of the test.
  FastFindContext& open(const std::string& content, uint16_t blockSize = ZPHN_FAST_FIND_BLOCK_SIZE) {
    path_ = writeFile("fastfind.txt", content);
    EXPECT_EQ(lib().FASTFINDOPEN(path_.c_str(), &context_, blockSize), 1);
    opened_ = true;
    return context_;
  }
  void TearDown() override {
    if (opened_) lib().FASTFINDCLOSE(&context_);
    LibraryTest::TearDown();
  }
  uint32_t find(uint32_t start, const char* text, int16_t caseSensitive = 0) {
    return lib().FASTFINDSTRING(&context_, start, text, caseSensitive);
  }

  std::string path_;
  FastFindContext context_{};
  bool opened_ = false;
};

// The first position at or after start (1-based) where text occurs, the way a plain
// search over the whole file sees it.
uint32_t plainFind(const std::string& content, uint32_t start, const std::string& text) {
  if (start == 0) start = 1;
  if (start >= content.size()) return 0;
  size_t at = content.find(text, start - 1);
  return at == std::string::npos ? 0 : static_cast<uint32_t>(at + 1);
}

std::string filler(size_t n) {
  std::string s;
  for (size_t i = 0; s.size() < n; ++i) s += "line " + std::to_string(i) + " of filler text\r\n";
  s.resize(n);
  return s;
}

TEST_F(FastFind, OpenFillsTheContextAndCloseEmptiesIt) {
  FastFindContext& c = open("abc\r\n#: 1 S1/x\r\n", 512);
  EXPECT_GT(c.handle, 0);
  EXPECT_EQ(c.blockSize, 512);
  EXPECT_EQ(c.fileSize, 16u);
  EXPECT_EQ(c.blockLength, 0);
  EXPECT_NE(c.memory, 0);
  EXPECT_EQ(lib().FASTFINDCLOSE(&c), 1);
  opened_ = false;
  EXPECT_EQ(c.handle, -1);
  EXPECT_EQ(c.blockSize, 0);
  EXPECT_EQ(c.fileSize, 0u);
  EXPECT_EQ(c.memory, 0);
  EXPECT_EQ(find(1, "abc"), 0u) << "a closed context finds nothing";
}

TEST_F(FastFind, OpenFailsWithoutFileOrBlock) {
  FastFindContext c{};
  EXPECT_EQ(lib().FASTFINDOPEN("/nonexistent/x.cap", &c, 32000), 0);
  std::string path = writeFile("fastfind-empty.txt", "abc");
  EXPECT_EQ(lib().FASTFINDOPEN(path.c_str(), &c, 0), 0) << "a block of 0 bytes can hold nothing";
  FastFindContext zeroed{};
  EXPECT_EQ(lib().FASTFINDSTRING(&zeroed, 1, "abc", 0), 0u) << "a zeroed context is not open";
}

TEST_F(FastFind, MatchAcrossTheFirstBlockBoundaryIsFound) {
  std::string content = filler(31997) + "\r\n#: 5 S1/x\r\n" + filler(100);
  open(content);
  EXPECT_EQ(find(1, "\r\n#:"), 31998u);  // begins three bytes before the block's end
  EXPECT_EQ(context_.blockStart, 31998u) << "found in the second block, which overlaps the first by 3 bytes";
}

TEST_F(FastFind, SearchFromTheBlocksLastPositionReadsThatBlock) {
  std::string content = filler(35000) + "NEEDLE" + filler(1000);
  open(content);
  EXPECT_EQ(find(32000, "needle"), 35001u);
}

TEST_F(FastFind, CaseIsIgnoredUnlessAsked) {
  open("xx Hello hello HELLO");
  EXPECT_EQ(find(1, "hello"), 4u);
  EXPECT_EQ(find(1, "hello", 1), 10u);
  EXPECT_EQ(find(1, "HELLO", 1), 16u);
  EXPECT_EQ(find(11, "hello"), 16u);
  EXPECT_EQ(find(1, "help"), 0u);
}

TEST_F(FastFind, EdgesOfTheFile) {
  open("#: 1 S1/first line\r\nabcX");
  EXPECT_EQ(find(24, "X"), 0u) << "a search from the last position finds nothing";
  EXPECT_EQ(find(23, "X"), 24u);
  EXPECT_EQ(find(25, "a"), 0u);
  EXPECT_EQ(find(1, ""), 0u) << "an empty text is never found";
  int16_t kind = 77;
  EXPECT_EQ(lib().FASTFINDMSG(&context_, 1, &kind), 0u) << "a header on the first line has no LF before it";
  EXPECT_EQ(kind, 77) << "kind is left alone when nothing is found";
}

// A damaged capture may hold NUL bytes; what follows them in the block is searched all the
// same (else the messages after one vanish from the index, and a purge would drop them).
TEST_F(FastFind, NulBytesHideNothing) {
  std::string content = "abc";
  content += '\0';
  content += "def #: ghi\r\n#: 1\r\nDate: x";
  content += std::string(3, '\0');
  content += "\r\n~D\tgone";
  open(content, 16);
  EXPECT_EQ(find(1, "#:"), 9u);
  EXPECT_EQ(find(1, "bc"), 2u);
  EXPECT_EQ(find(1, "date: X"), 23u);
  int16_t kind = 0;
  EXPECT_EQ(lib().FASTFINDMSG(&context_, 1, &kind), 16u);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(lib().FASTFINDMSG(&context_, 17, &kind), 22u);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(lib().FASTFINDMSG(&context_, 23, &kind), 34u);
  EXPECT_EQ(kind, 4);

  std::string path = writeFile("fastfind-nul.cap", "\r\n#: 1 S1/x\r\nbo" + std::string(1, '\0') + "dy\r\n#: 2 S1/x\r\n");
  uint32_t positions[4] = {};
  EXPECT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions, 4, 1, 0xFFFFFFFF), 2);
  EXPECT_EQ(positions[1], 21u);
}

TEST_F(FastFind, TextLongerThanTheBlockIsNeverFound) {
  open("0123456789abcdef", 8);
  EXPECT_EQ(find(1, "0123456789"), 0u);
  EXPECT_EQ(find(1, "9abc"), 10u);
}

TEST_F(FastFind, MessageTagsOfEveryKind) {
  std::string content = "\r\nnothing\r\n#: 1 S1/x\r\nDATE: 07-Feb-92\r\n~x\tReply\r\n~D\tgone\r\n#:no blank\r\n";
  open(content);
  struct Case {
    uint32_t start;
    uint32_t position;
    int16_t kind;
  } cases[] = {{1, 11, 1}, {12, 22, 2}, {23, 39, 3}, {40, 49, 4}, {50, 0, -1}};
  for (const Case& c : cases) {
    int16_t kind = -1;
    EXPECT_EQ(lib().FASTFINDMSG(&context_, c.start, &kind), c.position) << c.start;
    EXPECT_EQ(kind, c.kind) << c.start;
  }
}

TEST_F(FastFind, MailTagAcrossTheBlockBoundaryIsFound) {
  std::string content = filler(31996) + "\nDate: 07-Feb-92 10:00\r\n" + filler(50);
  open(content);
  int16_t kind = 0;
  EXPECT_EQ(lib().FASTFINDMSG(&context_, 1, &kind), 31997u);
  EXPECT_EQ(kind, 2);
}

// For every block size that holds the text, the block walk finds what a plain search
// finds, from every start, going forward and backward.
TEST_F(FastFind, EveryBlockSizeFindsWhatAPlainSearchFinds) {
  std::string content;
  for (int i = 0; i < 40; ++i) content += (i % 7 == 3) ? "ab\r\n#: x" : "abab";
  const std::string texts[] = {"\r\n#:", "ab", "b\r", "#: x", "abab\r"};
  for (uint16_t blockSize : {5, 6, 7, 8, 13, 64, 4096}) {
    std::string path = writeFile("fastfind-sizes.txt", content);
    FastFindContext c{};
    ASSERT_EQ(lib().FASTFINDOPEN(path.c_str(), &c, blockSize), 1);
    for (const std::string& text : texts) {
      for (uint32_t start = 0; start <= content.size() + 1; ++start) {
        uint32_t expected = text.size() > blockSize ? 0 : plainFind(content, start, text);
        ASSERT_EQ(lib().FASTFINDSTRING(&c, start, text.c_str(), 1), expected)
            << "block " << blockSize << " text " << text.size() << " start " << start;
      }
      for (uint32_t start = static_cast<uint32_t>(content.size()); start > 0; start -= 7) {
        uint32_t expected = text.size() > blockSize ? 0 : plainFind(content, start, text);
        ASSERT_EQ(lib().FASTFINDSTRING(&c, start, text.c_str(), 1), expected) << "backward " << start;
        if (start < 7) break;
      }
    }
    lib().FASTFINDCLOSE(&c);
  }
}

// Whatever the file's length and the block size, the tag search comes to an end, also
// when a full block ends right at the file's end.
TEST_F(FastFind, TagSearchEndsAtTheFileEndForEveryLengthAndBlockSize) {
  for (uint16_t blockSize : {4, 5, 6, 7, 8, 9, 10, 16}) {
    for (size_t length = 0; length < 40; ++length) {
      std::string content(length, 'x');
      if (length > 20) content.replace(15, 5, "\n#: 1");
      std::string path = writeFile("fastfind-tags.txt", content);
      FastFindContext c{};
      ASSERT_EQ(lib().FASTFINDOPEN(path.c_str(), &c, blockSize), 1);
      int16_t kind = 0;
      uint32_t expected = length > 20 ? 16 : 0;
      EXPECT_EQ(lib().FASTFINDMSG(&c, 1, &kind), expected) << "block " << blockSize << " length " << length;
      EXPECT_EQ(lib().FASTFINDMSG(&c, 17, &kind), 0u);
      lib().FASTFINDCLOSE(&c);
    }
  }
}

TEST_F(FastFind, ScanStoresTheFirstCharacterOfEachMessage) {
  std::string path = dataPath("messages/forum.cap");
  std::vector<uint32_t> positions(16, 0);
  int32_t n = lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions.data(), 16, 1, 0xFFFFFFFF);
  ASSERT_EQ(n, 6);  // the deleted message is not found
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  for (int i = 0; i < n; ++i) {
    char head[4] = {};
    std::fseek(f, static_cast<long>(positions[static_cast<size_t>(i)]) - 1, SEEK_SET);
    ASSERT_EQ(std::fread(head, 1, 3, f), 3u);
    EXPECT_STREQ(head, "#: ") << i;
  }
  std::fclose(f);
  EXPECT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions.data(), 2, 1, 0xFFFFFFFF), 2);
  EXPECT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions.data(), 6, positions[2], 0xFFFFFFFF), 3)
      << "a scan can go on from the last position stored";
}

TEST_F(FastFind, ScanLimits) {
  std::string path = dataPath("messages/forum.cap");
  uint32_t positions[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  EXPECT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions, 0, 1, 0xFFFFFFFF), 0);
  EXPECT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions, -5, 1, 0xFFFFFFFF), 0);
  EXPECT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions, 8, 1, 1), 0);
  EXPECT_EQ(positions[0], 7u) << "nothing stored";
  EXPECT_EQ(lib().W43SCANMSGS("/nonexistent/forum.cap", "\r\n#:", positions, 8, 1, 0xFFFFFFFF), 0);
  // end is the first position no longer taken
  uint32_t all[8];
  ASSERT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", all, 8, 1, 0xFFFFFFFF), 6);
  EXPECT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions, 8, 1, all[2] - 2), 2);
  EXPECT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions, 8, 1, all[2] - 1), 3);
}

// A line end before the tag may be a lone LF; the match then counts from the byte before
// the LF, as it counts from the CR of a CR LF, so start and end keep their meaning.
TEST_F(FastFind, ScanOverLoneLineFeeds) {
  struct Case {
    std::string content;
    uint32_t start, end;
    std::vector<uint32_t> positions;
  } cases[] = {
      {"\n#: a\n#: b\n", 1, 0xFFFFFFFF, {2, 7}},  // an LF that opens the file ends an empty first line
      {"\n#: a\n#: b\n", 0, 0xFFFFFFFF, {2, 7}},
      {"\n#: a\n#: b\n", 1, 1, {}},
      {"\n#: a\n#: b\n", 1, 2, {2}},
      {"\n#: a\n#: b\n", 2, 0xFFFFFFFF, {7}},
      {"\n#: a\n#: b\n", 5, 6, {7}},
      {"\n#: a\n#: b\n", 6, 0xFFFFFFFF, {}},
      {"x\n#: a\r\n#: b\n\n#:c", 1, 0xFFFFFFFF, {3, 9, 15}},
      {"\r\n#: a\r\n#: b", 1, 0xFFFFFFFF, {3, 9}},
      {"\r\n#: a\r\n#: b", 2, 0xFFFFFFFF, {9}},
      {"#: a\n#: b", 1, 0xFFFFFFFF, {6}},  // the first line has no line end before it
  };
  for (const Case& c : cases) {
    std::string path = writeFile("scan-lf.cap", c.content);
    std::vector<uint32_t> found(8);
    int32_t n = lib().W43SCANMSGS(path.c_str(), "\r\n#:", found.data(), 8, c.start, c.end);
    found.resize(static_cast<size_t>(n));
    EXPECT_EQ(found, c.positions) << c.content << " from " << c.start << " to " << c.end;
  }
}

// Positions stay 32-bit: a search and a scan past 3 GiB (a sparse file: nothing large is written).
TEST_F(FastFind, PositionsPastThreeGigabytes) {
  std::string path = scratchPath("fastfind-sparse.cap");
  const long offset = 3L * 1024 * 1024 * 1024;
  if (!writeSparseCapture(path, offset, "\r\n#: 7 S1/x\r\n07-Feb-92 10:00:00\r\nSb: Far away\r\n"))
    GTEST_SKIP() << "no sparse files here";
  FastFindContext c{};
  ASSERT_EQ(lib().FASTFINDOPEN(path.c_str(), &c, 32000), 1);
  EXPECT_EQ(lib().FASTFINDSTRING(&c, static_cast<uint32_t>(offset - 1000), "far away", 0),
            static_cast<uint32_t>(offset + 38));
  lib().FASTFINDCLOSE(&c);
  uint32_t positions[2];
  EXPECT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions, 2, static_cast<uint32_t>(offset - 1000), 0xFFFFFFFF),
            1);
  EXPECT_EQ(positions[0], static_cast<uint32_t>(offset + 3));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace zephyn::testing
