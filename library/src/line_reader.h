// line_reader.h: reading a capture as text line by line, in pieces of a fixed longest length, with byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace zphn {

// Reads like fgets with a buffer of limit + 1 bytes: each piece ends after a line end or
// after limit bytes, so a longer line comes in pieces, each examined as a line of its own.
// Offsets are counted in 64 bits (captures may pass 4 GB); interfaces keep 32-bit positions.
// The file is opened for reading only and closed when the reader goes.
class LineReader {
 public:
  LineReader(const char* path, size_t limit);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // False when the file could not be opened or the read buffer could not be had.
  bool ok() const { return file_ != nullptr && data_ != nullptr; }
  // The next piece into piece (limit + 1 bytes), NUL-terminated, and the offset of its first
  // byte; false when no byte is left.
  bool next(char* piece, uint64_t& offset);
  // The same, with the piece's length as a text: up to its first NUL, for a capture may
  // hold NUL bytes.
  bool next(char* piece, uint64_t& offset, size_t& length);
  // The next piece where it lies, without a copy: NUL-terminated and writable until the
  // next call; null when no byte is left. The pieces and offsets are next()'s, except that
  // a piece never holds its final "\n": one that ends with its line end inside the read
  // block stays there, the "\n" giving way to the NUL; any other is copied into a buffer of
  // the reader's own.
  char* nextInPlace(uint64_t& offset, size_t& length);

 private:
  bool fill();

  std::FILE* file_ = nullptr;
  char* data_ = nullptr;
  char* piece_ = nullptr;  // nextInPlace's pieces that are not left in the block
  size_t size_ = 0;      // bytes in data_
  bool blockHasNul_ = false;  // whether data_ holds a NUL byte: rare, so pieces are counted only then
  size_t at_ = 0;        // next byte of data_
  uint64_t offset_ = 0;  // offset of data_[at_] in the file
  size_t limit_;
};

// The 1-based file position of a byte offset, as list items and marks hold it.
inline uint32_t filePosition(uint64_t offset) { return static_cast<uint32_t>(offset + 1); }
// The last offset whose position fits those 32 bits (a file is listed up to 4 GiB - 1).
constexpr uint64_t kLastPositionOffset = 0xFFFFFFFEu;

}  // namespace zphn
