// list_line.h: a list line built column by column in a fixed buffer, cut at its end, never overrun.
#pragma once

#include "byte_copy.h"

#include <cstddef>
#include <cstring>

namespace zphn {

// Appending copies bytes without formatting: a loader adds a line per entry, and tens of
// thousands of entries go through here on every load of a catalog.
template <size_t Size>
class ListLine {
 public:
  void clear() { length_ = 0; }
  void append(const char* text, size_t n) {
    size_t room = Size - 1 - length_;
    if (n > room) n = room;
    copyBytes(text_ + length_, text, n);
    length_ += n;
  }
  void append(const char* text) { append(text, std::strlen(text)); }
  void append(char c) {
    if (length_ < Size - 1) text_[length_++] = c;
  }
  // The text and the TAB that ends its column.
  void appendColumn(const char* text) {
    append(text);
    append('\t');
  }
  void appendNumber(unsigned long long value) {
    char digits[24];
    size_t n = 0;
    do {
      digits[sizeof digits - 1 - n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value);
    append(digits + sizeof digits - n, n);
  }
  // The line as a text: its NUL is written here, once, not after every append.
  const char* text() {
    text_[length_] = '\0';
    return text_;
  }
  size_t length() const { return length_; }

 private:
  char text_[Size] = {};
  size_t length_ = 0;
};

// The value of what "%d" matched: an optional "-" and digits, held at 10^15 at most.
inline long long numberOf(const char* text) {
  bool negative = *text == '-';
  if (negative) ++text;
  long long v = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    if (v < 1000000000000000LL) v = v * 10 + (*text - '0');
  return negative ? -v : v;
}

}  // namespace zphn
