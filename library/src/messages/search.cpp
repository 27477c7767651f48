// search.cpp: the buffered search over a file's raw bytes for a text or a message tag, and the scan of message starts.
#include "frame.h"
#include "messages/capture_shapes.h"
#include "messages/search_table.h"
#include "text.h"

#include <algorithm>
#include <cstring>

namespace zphn::search {
namespace {

constexpr size_t kNotFound = static_cast<size_t>(-1);

// --- finding a text in a block ---

// How often a byte turns up in captured text, roughly: the search waits on the rarest
// byte of the sought text and checks the rest only where that byte occurs.
int commonness(unsigned char c) {
  if (c == ' ') return 255;
  if (c == '\r' || c == '\n') return 200;
  if (c >= 'a' && c <= 'z') return std::strchr("etaoinsrhl", c) ? 190 : 150;
  if (c >= 'A' && c <= 'Z') return 100;
  if (isDigit(c)) return 90;
  if (c == '.' || c == ',' || c == '\t') return 70;
  if (c == '-' || c == ':' || c == '\'' || c == '"') return 60;
  if (c >= 0x80) return 10;
  return 30;
}

bool isLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
unsigned char lowerLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

class TextMatcher {
 public:
  TextMatcher(const char* text, bool caseSensitive)
      : text_(reinterpret_cast<const unsigned char*>(text)), length_(std::strlen(text)), exact_(caseSensitive) {
    int best = 1000;
    for (size_t i = 0; i < length_; ++i) {
      unsigned char c = exact_ ? text_[i] : lowerLetter(text_[i]);
      int rank = commonness(c);
      if (rank < best) best = rank, anchor_ = i;
    }
    anchorByte_ = text_[anchor_];
    twoCases_ = !exact_ && isLetter(anchorByte_);
  }

  size_t minLength() const { return length_; }
  size_t overlap() const { return length_; }

  // The first index at or after from where the whole text lies before end.
  size_t find(const char* block, size_t from, size_t end) const {
    if (length_ == 0 || end < length_ || from > end - length_) return kNotFound;
    const unsigned char* base = reinterpret_cast<const unsigned char*>(block);
    const unsigned char* p = base + from + anchor_;
    const unsigned char* last = base + (end - length_) + anchor_;  // last anchor place
    while (p <= last) {
      p = nextAnchor(p, last);
      if (!p) return kNotFound;
      const unsigned char* candidate = p - anchor_;
      if (matchesAt(candidate)) return static_cast<size_t>(candidate - base);
      ++p;
    }
    return kNotFound;
  }

 private:
  const unsigned char* nextAnchor(const unsigned char* p, const unsigned char* last) const {
    size_t span = static_cast<size_t>(last - p) + 1;
    if (!twoCases_) return static_cast<const unsigned char*>(std::memchr(p, anchorByte_, span));
    const void* lower = std::memchr(p, lowerLetter(anchorByte_), span);
    const void* upper = std::memchr(p, asciiUpper(static_cast<char>(anchorByte_)), span);
    if (!lower) return static_cast<const unsigned char*>(upper);
    if (!upper) return static_cast<const unsigned char*>(lower);
    return static_cast<const unsigned char*>(std::min(lower, upper));
  }

  bool matchesAt(const unsigned char* s) const {
    if (exact_) return std::memcmp(s, text_, length_) == 0;
    for (size_t i = 0; i < length_; ++i)
      if (lowerLetter(s[i]) != lowerLetter(text_[i])) return false;
    return true;
  }

  const unsigned char* text_;
  size_t length_;
  bool exact_;
  size_t anchor_ = 0;
  unsigned char anchorByte_ = 0;
  bool twoCases_ = false;
};

// --- finding a message tag in a block ---

struct Tag {
  const char* text;
  size_t length;
  int16_t kind;
};
constexpr Tag kTags[] = {{"\n#: ", 4, 1}, {"\nDate: ", 7, 2}, {"\n~X\t", 4, 3}, {"\n~D\t", 4, 4}};

class TagMatcher {
 public:
  size_t minLength() const { return 4; }
  size_t overlap() const { return 7; }
  int16_t kind() const { return kind_; }

  // Every tag begins with LF, so the first LF that starts any tag is the nearest match.
  size_t find(const char* block, size_t from, size_t end) {
    const char* p = block + from;
    const char* stop = block + end;
    while (p < stop) {
      p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(stop - p)));
      if (!p) return kNotFound;
      for (const Tag& tag : kTags) {
        if (static_cast<size_t>(stop - p) >= tag.length && compareNoCase(p, tag.text, tag.length) == 0) {
          kind_ = tag.kind;
          return static_cast<size_t>(p - block);
        }
      }
      ++p;
    }
    return kNotFound;
  }

 private:
  int16_t kind_ = 0;
};

// --- the block walk shared by both searches ---

struct OpenSearch {
  FastFindContext* context;
  std::FILE* file;
  Block* block;
};

bool openSearch(FastFindContext* context, OpenSearch& search) {
  if (!context) return false;
  search.context = context;
  search.file = findFile(context->handle);
  search.block = findBlock(context->memory);
  return search.file && search.block && search.block->blockSize == context->blockSize && context->blockSize > 0;
}

bool blockInMemory(const OpenSearch& s) {
  const Block& b = *s.block;
  return b.valid && b.length > 0 && s.context->blockLength == b.length && s.context->blockStart == b.start;
}

// Reads the block that begins at position p; false when fewer than minLength bytes come.
bool readBlock(OpenSearch& s, uint32_t p, size_t minLength) {
  FastFindContext& c = *s.context;
  Block& b = *s.block;
  if (p == 0 || p > c.fileSize) return false;
  uint64_t available = static_cast<uint64_t>(c.fileSize) - p + 1;
  if (available < minLength) return false;
  size_t want = static_cast<size_t>(std::min<uint64_t>(available, b.blockSize));
  size_t got = 0;
  if (std::fseek(s.file, static_cast<long>(p - 1), SEEK_SET) == 0) got = std::fread(b.bytes.get(), 1, want, s.file);
  b.bytes[got] = '\0';
  b.start = p;
  b.length = static_cast<uint32_t>(got);
  b.shortRead = got < want;
  b.valid = true;
  c.blockStart = p;
  c.blockLength = static_cast<uint16_t>(got);
  return got >= minLength;
}

// Nothing lies behind the block: it reaches the file's end (or the file ended early).
bool isLastBlock(const OpenSearch& s) {
  const Block& b = *s.block;
  return b.shortRead || static_cast<uint64_t>(b.start) + b.length > s.context->fileSize;
}

/*
 * The block walk. The block that holds start is searched from start, each further
 * block from its first byte (or from start, when the overlap reaches back before it);
 * consecutive blocks overlap by the longest sought length less one, so that a match
 * across a block boundary is found in the second block. Blocks are searched as bytes,
 * not as text ending at a NUL: a NUL in a damaged capture must not hide the messages
 * behind it up to the block's end.
 * The walk ends with the block that reaches the file's end. A block shorter than the
 * overlap (a block size below the longest tag) still moves on by at least one byte.
 */
template <typename Matcher>
uint32_t findFrom(FastFindContext* context, uint32_t start, Matcher& matcher) {
  OpenSearch s{};
  if (!openSearch(context, s)) return 0;
  if (start == 0) start = 1;
  if (start >= context->fileSize) return 0;
  size_t from;
  if (blockInMemory(s) && start >= s.block->start && start - s.block->start < s.block->length) {
    from = start - s.block->start;
  } else {
    uint32_t first = ((start - 1) / context->blockSize) * context->blockSize + 1;
    if (!readBlock(s, first, matcher.minLength())) return 0;
    from = start - first;
  }
  for (;;) {
    size_t index = matcher.find(s.block->bytes.get(), from, s.block->length);
    if (index != kNotFound) return s.block->start + static_cast<uint32_t>(index);
    if (isLastBlock(s)) return 0;
    size_t length = s.block->length;
    size_t step = length > matcher.overlap() - 1 ? length - (matcher.overlap() - 1) : length - (matcher.minLength() - 1);
    if (!readBlock(s, s.block->start + static_cast<uint32_t>(step), matcher.minLength())) return 0;
    from = start > s.block->start ? start - s.block->start : 0;  // never a match before start
  }
}

uint32_t fileLength(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  long end = std::ftell(file);
  if (end < 0) return 0;
  return static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(end), capture::kMaxFileLength));
}

}  // namespace
}  // namespace zphn::search

using namespace zphn;

ZPHN_API int16_t FASTFINDOPEN(const char* fileName, FastFindContext* context, uint16_t blockSize) {
  if (!fileName || !*fileName || !context || blockSize == 0) return 0;
  std::FILE* file = std::fopen(fileName, "rb");
  if (!file) return 0;
  std::setvbuf(file, nullptr, _IONBF, 0);  // blocks go straight into the block buffer
  uint32_t size = search::fileLength(file);
  int16_t handle = search::addFile(file);
  if (handle == 0) {
    std::fclose(file);
    return 0;
  }
  uint16_t memory = search::addBlock(blockSize);
  if (memory == 0) {
    search::closeFile(handle);
    return 0;
  }
  *context = FastFindContext{handle, blockSize, size, 0, 0, memory};
  return 1;
}

ZPHN_API uint32_t FASTFINDSTRING(FastFindContext* context, uint32_t start, const char* text, int16_t caseSensitive) {
  if (!text || !*text) return 0;
  search::TextMatcher matcher(text, caseSensitive != 0);
  return search::findFrom(context, start, matcher);
}

ZPHN_API uint32_t FASTFINDMSG(FastFindContext* context, uint32_t start, int16_t* kind) {
  search::TagMatcher matcher;
  uint32_t found = search::findFrom(context, start, matcher);
  if (found && kind) *kind = matcher.kind();
  return found;
}

ZPHN_API int16_t FASTFINDCLOSE(FastFindContext* context) {
  if (!context) return 1;
  search::closeFile(context->handle);
  search::freeBlock(context->memory);
  *context = FastFindContext{-1, 0, 0, 0, 0, 0};
  return 1;
}

/*
 * A search text that begins with CR LF stands for "a line end, then the tag". Captures
 * whose lines end in a lone LF are read by every line reader, so the CR may be any byte
 * (or none, before an LF that opens the file): the text from its LF on is sought, and
 * the match counts from the byte before that LF. In a file of CR LF line ends that byte
 * is always the CR, so the positions stored, and the start and end rules, are those of
 * the plain search.
 */
ZPHN_API int32_t W43SCANMSGS(const char* fileName, const char* text, uint32_t* positions, int32_t maxCount,
                             uint32_t start, uint32_t end) {
  if (maxCount <= 0 || !positions || !text) return 0;
  bool afterLineEnd = text[0] == '\r' && text[1] == '\n' && text[2] != '\0';
  const char* sought = afterLineEnd ? text + 1 : text;
  FastFindContext context;
  if (!FASTFINDOPEN(fileName, &context, ZPHN_FAST_FIND_BLOCK_SIZE)) return 0;
  int32_t stored = 0;
  while (stored < maxCount) {
    uint32_t from = afterLineEnd && start > 1 ? start + 1 : start;
    if (from < start) break;  // past the largest position
    uint32_t found = FASTFINDSTRING(&context, from, sought, 0);
    if (found == 0) break;
    uint32_t p = afterLineEnd ? std::max<uint32_t>(found - 1, 1) : found;
    if (p >= end || found > 0xFFFFFFFDu) break;
    uint32_t message = afterLineEnd ? found + 1 : found + 2;  // the message's first character
    positions[stored++] = message;
    start = message;
  }
  FASTFINDCLOSE(&context);
  return stored;
}
