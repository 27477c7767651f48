// text_order.h: the order of two texts by their bytes, and of two host strings, with and without case.
#pragma once

#include "zphnprj.h"

#include <cstddef>

namespace zphn {

// Compares byte by byte as unsigned values over the shorter length (without regard to
// case: after upper-casing a to z); a text that is a prefix of the other comes first.
// -1, 0 or 1.
int compareTexts(const char* a, size_t aLength, const char* b, size_t bLength, bool noCase);

// The same for two host strings; a string the host does not know reads as empty.
int compareHostStrings(HostString a, HostString b, bool noCase);

}  // namespace zphn
