// catalog_marks.h: library catalog entries as the catalog capture holds them, and the catalog window's
// download marks, for the sessions that download.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zephyn::e2e {

// A long-form entry of a file the simulated service's WRITERS library holds.
inline const std::string kStyleEntry =
    "[76701,250]   Lib: 1\r\nSTYLE.TXT/Asc  Bytes: 123, Count: 42, 02-Jan-95(15-Mar-95)\r\n\r\n"
    "   Title   : House style notes for contributors\r\n   Keywords: STYLE GUIDE EDITING\r\n\r\n";

// The download marks file: the 1-based catalog positions of the entries, 32 bits little-endian each.
inline std::string downloadMarks(std::initializer_list<uint32_t> positions) {
  std::string out;
  for (uint32_t p : positions)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((p >> (8 * i)) & 0xFF));
  return out;
}

}  // namespace zephyn::e2e
