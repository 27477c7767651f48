// line_reader_test.cpp: pieces and offsets of the loaders' line reader, across its read blocks and at the file's end.
#include "line_reader.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Piece {
  std::string text;
  uint64_t offset;
  bool operator==(const Piece&) const = default;
};

enum class Read { Copied, InPlace };

// Every piece as the text the readers see (up to a NUL), with its offset; in place, the
// length handed back must be the text's.
std::vector<Piece> readAll(const std::string& content, size_t limit, Read how = Read::Copied) {
  zephyn::testing::TempDir dir;
  std::string path = dir.file("line_reader.txt");
  zephyn::testing::writeText(path, content);
  std::vector<Piece> pieces;
  {
    zphn::LineReader reader(path.c_str(), limit);
    EXPECT_TRUE(reader.ok());
    std::vector<char> buffer(limit + 1);
    uint64_t offset = 0;
    size_t length = 0;
    if (how == Read::Copied) {
      while (reader.next(buffer.data(), offset)) pieces.push_back({buffer.data(), offset});
    } else {
      while (char* piece = reader.nextInPlace(offset, length)) {
        EXPECT_EQ(length, std::strlen(piece));
        pieces.push_back({piece, offset});
      }
    }
  }
  return pieces;
}

// What nextInPlace must give: next()'s pieces without their final line end.
std::vector<Piece> withoutLineEnds(std::vector<Piece> pieces) {
  for (Piece& p : pieces)
    if (!p.text.empty() && p.text.back() == '\n') p.text.pop_back();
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

TEST(LineReader, PiecesInPlaceAreTheCopiedOnesWithoutTheirLineEnds) {
  EXPECT_EQ(readAll("ab\ncdefgh\n\nij", 4, Read::InPlace),
            (std::vector<Piece>{{"ab", 0}, {"cdef", 3}, {"gh", 7}, {"", 10}, {"ij", 11}}));
  // Random files: lines of any length (cut at the limit), zero bytes, lines across the
  // read blocks, with and without a line end at the file's end.
  std::mt19937 random(64);
  for (int file = 0; file < 12; ++file) {
    std::string content;
    const size_t size = file < 4 ? random() % 300 : 64 * 1024 * (1 + file % 3) + random() % 5000;
    while (content.size() < size) {
      const unsigned kind = random() % 20;
      content += kind == 0 ? '\n' : kind == 1 ? '\0' : kind < 4 ? '\r' : static_cast<char>('a' + random() % 26);
      if (random() % 40 == 0) content += std::string(random() % 300, 'x') + "\n";
    }
    for (size_t limit : {1, 4, 127}) {
      ASSERT_EQ(readAll(content, limit, Read::InPlace), withoutLineEnds(readAll(content, limit)))
          << "file " << file << " limit " << limit;
    }
  }
}

TEST(LineReader, MissingFileIsNotOk) {
  zphn::LineReader reader("/no/such/file", 127);
  EXPECT_FALSE(reader.ok());
  char piece[128];
  uint64_t offset = 0;
  EXPECT_FALSE(reader.next(piece, offset));
  size_t length = 0;
  EXPECT_EQ(reader.nextInPlace(offset, length), nullptr);
  EXPECT_FALSE(zphn::LineReader(nullptr, 127).ok());
  EXPECT_EQ(zphn::filePosition(0), 1u);
}

}  // namespace
