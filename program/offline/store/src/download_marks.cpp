// download_marks.cpp: reading and rewriting the download marks file (32-bit catalog positions).
#include "zephyn/store/download_marks.h"

#include "binary_file.h"

namespace zephyn::store {

// Converts between a list of 32-bit numbers and a file of 4-byte little-endian records, with an
// empty list stored as no file at all.
std::optional<std::vector<uint32_t>> readDownloadMarks(const std::string& path) {
  std::optional<std::string> bytes = readFileOrEmpty(path);
  if (!bytes) return std::nullopt;
  std::vector<uint32_t> positions;
  // Only whole records are read: 10 bytes give two positions, and the last 2 bytes are dropped.
  for (size_t at = 0; at + 4 <= bytes->size(); at += 4) positions.push_back(readLe32(bytes->data() + at));
  return positions;
}

std::error_code writeDownloadMarks(const std::string& path, const std::vector<uint32_t>& positions) {
  std::string bytes;
  for (uint32_t p : positions) appendLe32(bytes, p);
  return replaceOrDelete(path, bytes);
}

size_t downloadMarkCount(const std::string& path) { return fileLength(path) / 4; }

}  // namespace zephyn::store
