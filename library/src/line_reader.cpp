// line_reader.cpp: the buffered piecewise line reader of the capture loaders.
#include "line_reader.h"

#include <cstdlib>
#include <cstring>

namespace zphn {
namespace {
constexpr size_t kReadBlock = 64 * 1024;
}

// A limit of 0 is raised to 1, because next would otherwise take no byte and return empty pieces
// without end.
LineReader::LineReader(const char* path, size_t limit) : limit_(limit ? limit : 1) {
  if (!path) return;
  file_ = std::fopen(path, "r");
  if (!file_) return;
  data_ = static_cast<char*>(std::malloc(kReadBlock));
}

LineReader::~LineReader() {
  std::free(piece_);
  std::free(data_);
  if (file_) std::fclose(file_);
}

// Overwrites the whole block, so it is called only when at_ has reached size_; both start at 0,
// which makes the first read happen on the first call for a piece.
bool LineReader::fill() {
  if (!ok()) return false;
  size_ = std::fread(data_, 1, kReadBlock, file_);
  at_ = 0;
  blockHasNul_ = std::memchr(data_, '\0', size_) != nullptr;
  return size_ > 0;  // a read error ends the file like its end does
}

bool LineReader::next(char* piece, uint64_t& offset) {
  size_t length = 0;
  return next(piece, offset, length);
}

bool LineReader::next(char* piece, uint64_t& offset, size_t& pieceLength) {
  if (at_ == size_ && !fill()) return false;
  offset = offset_;
  size_t length = 0;
  bool nul = false;
  while (length < limit_) {
    if (at_ == size_ && !fill()) break;
    // The flag speaks for the whole block, not this piece, so it only decides whether the length
    // must be counted with strlen.
    nul = nul || blockHasNul_;
    size_t want = limit_ - length;
    size_t available = size_ - at_;
    size_t take = want < available ? want : available;
    const char* start = data_ + at_;
    const void* end = std::memchr(start, '\n', take);
    if (end) take = static_cast<size_t>(static_cast<const char*>(end) - start) + 1;
    std::memcpy(piece + length, start, take);
    length += take;
    at_ += take;
    offset_ += take;
    if (end) break;
  }
  piece[length] = '\0';
  pieceLength = nul ? std::strlen(piece) : length;
  return true;
}

char* LineReader::nextInPlace(uint64_t& offset, size_t& length) {
  if (at_ == size_ && !fill()) return nullptr;
  char* const start = data_ + at_;
  const size_t available = size_ - at_;
  // The search stops after limit_ bytes, so a line end further on leaves the piece to next(),
  // which cuts it at the limit.
  if (char* end = static_cast<char*>(std::memchr(start, '\n', available < limit_ ? available : limit_))) {
    const size_t take = static_cast<size_t>(end - start) + 1;
    offset = offset_;
    at_ += take;
    offset_ += take;
    *end = '\0';
    length = blockHasNul_ ? std::strlen(start) : take - 1;
    return start;
  }
  if (!piece_) piece_ = static_cast<char*>(std::malloc(limit_ + 1));
  if (!piece_ || !next(piece_, offset, length)) return nullptr;
  // next() keeps the "\n", so it is taken off here to match the pieces returned from inside the
  // block.
  if (length > 0 && piece_[length - 1] == '\n') piece_[--length] = '\0';
  return piece_;
}

}  // namespace zphn
