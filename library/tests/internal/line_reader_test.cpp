// line_reader_test.cpp: pieces and offsets of the loaders' line reader, across its read blocks and at the file's end.
#include "line_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Piece {
  std::string text;
  uint64_t offset;
  bool operator==(const Piece&) const = default;
};

std::vector<Piece> readAll(const std::string& content, size_t limit) {
  // A name of this process's own: the test programs of every checkout share the folder.
  std::string path = std::string(::testing::TempDir()) + "zephyn-" + std::to_string(getpid()) + "-line_reader.txt";
  std::ofstream(path, std::ios::binary) << content;
  std::vector<Piece> pieces;
  {
    zphn::LineReader reader(path.c_str(), limit);
    EXPECT_TRUE(reader.ok());
    std::vector<char> buffer(limit + 1);
    uint64_t offset = 0;
    while (reader.next(buffer.data(), offset)) pieces.push_back({buffer.data(), offset});
  }
  std::remove(path.c_str());
  return pieces;
}

TEST(LineReader, PiecesEndAtLineEndsOrAtTheLimit) {
  EXPECT_EQ(readAll("ab\ncdefgh\n\nij", 4),
            (std::vector<Piece>{{"ab\n", 0}, {"cdef", 3}, {"gh\n", 7}, {"\n", 10}, {"ij", 11}}));
  EXPECT_EQ(readAll("abcd\n", 4), (std::vector<Piece>{{"abcd", 0}, {"\n", 4}}));
  EXPECT_TRUE(readAll("", 4).empty());
}

TEST(LineReader, OffsetsStayExactAcrossReadBlocks) {
  // Lines of 100 bytes straddle every 64 KB block boundary somewhere.
  std::string line(99, 'x');
  line += '\n';
  std::string content;
  for (int i = 0; i < 2000; ++i) content += line;
  std::vector<Piece> pieces = readAll(content, 127);
  ASSERT_EQ(pieces.size(), 2000u);
  for (size_t i = 0; i < pieces.size(); ++i) {
    ASSERT_EQ(pieces[i].offset, i * 100) << i;
    ASSERT_EQ(pieces[i].text, line) << i;
  }
}

TEST(LineReader, AByteOfZeroDoesNotShiftTheOffsets) {
  std::vector<Piece> pieces = readAll(std::string("a\0b\ncd\n", 7), 127);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].text, "a");  // the text stops at the zero, as the readers see it
  EXPECT_EQ(pieces[1], (Piece{"cd\n", 4}));
}

TEST(LineReader, MissingFileIsNotOk) {
  zphn::LineReader reader("/no/such/file", 127);
  EXPECT_FALSE(reader.ok());
  char piece[128];
  uint64_t offset = 0;
  EXPECT_FALSE(reader.next(piece, offset));
  EXPECT_FALSE(zphn::LineReader(nullptr, 127).ok());
  EXPECT_EQ(zphn::filePosition(0), 1u);
}

}  // namespace
