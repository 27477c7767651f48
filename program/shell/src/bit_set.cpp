// bit_set.cpp: the byte-text bit set.
#include "zephyn/shell/bit_set.h"

namespace zephyn::shell {

namespace {

// Keeps bit n in byte n / 8 of a byte string, lowest bit first, so bit 10 is mask 4 in byte 1.
// Every access tests inRange before it uses mask, so a negative or too large number reads as clear
// and changes nothing.
bool inRange(const BitSet& set, long n) { return n >= 0 && static_cast<unsigned long>(n / 8) < set.size(); }
unsigned char mask(long n) { return static_cast<unsigned char>(1u << (n % 8)); }

}  // namespace

// Rounds up to whole bytes: a count of 9 gives two bytes, so bits 9 to 15 are accepted as well.
BitSet newSet(long count) { return BitSet(count > 0 ? static_cast<size_t>((count + 7) / 8) : 0, '\0'); }

bool isSet(const BitSet& set, long n) {
  return inRange(set, n) && (static_cast<unsigned char>(set[static_cast<size_t>(n / 8)]) & mask(n));
}

void setBit(BitSet& set, long n) {
  if (inRange(set, n)) set[static_cast<size_t>(n / 8)] = static_cast<char>(static_cast<unsigned char>(set[static_cast<size_t>(n / 8)]) | mask(n));
}

void clearBit(BitSet& set, long n) {
  if (inRange(set, n)) set[static_cast<size_t>(n / 8)] = static_cast<char>(static_cast<unsigned char>(set[static_cast<size_t>(n / 8)]) & ~mask(n));
}

void toggleBit(BitSet& set, long n) {
  if (isSet(set, n)) clearBit(set, n);
  else setBit(set, n);
}

}  // namespace zephyn::shell
