// byte_copy.h: copies of a few bytes (fields, columns) without a call or a slow string instruction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zphn {

// Loaders copy fields and columns of a few bytes each, hundreds of thousands of times per
// capture. Left to itself the compiler copies such runs a byte at a time with a string
// instruction, or calls the C library for three bytes; two overlapping copies of a fixed
// size cover any length up to twice that size and read nothing outside the run.
inline void copyBytes(char* to, const char* from, size_t n) {
  if (n >= 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else if (n > 0) {
    // 1 to 3 bytes: the first, the middle and the last (some of them the same).
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

}  // namespace zphn
