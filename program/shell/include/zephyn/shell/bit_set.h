// bit_set.h: BitSet, a set of small non-negative numbers held in a text of bytes (view maintenance
// marks, message positions).
#pragma once

#include <string>

namespace zephyn::shell {

// Number n is bit n mod 8 of byte n div 8 (counted from 0 here; the first byte is position 1
// in the stored text). A number beyond the text's end is not in the set and setting or
// clearing it changes nothing; so does a negative number.
using BitSet = std::string;

BitSet newSet(long count);  // (count + 7) div 8 bytes of 0
bool isSet(const BitSet& set, long n);
void setBit(BitSet& set, long n);
void clearBit(BitSet& set, long n);
void toggleBit(BitSet& set, long n);

}  // namespace zephyn::shell
