// download_marks.h: a forum's download marks file, one 32-bit catalog position per marked file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zephyn::store {

// The 1-based positions, little-endian, in the order they were written. A missing file holds
// no marks; no value when the file exists but cannot be read. Bytes after the last whole
// record are ignored.
std::optional<std::vector<uint32_t>> readDownloadMarks(const std::string& path);

// Rewrites the file whole with the positions; with none the file is deleted.
std::error_code writeDownloadMarks(const std::string& path, const std::vector<uint32_t>& positions);

// The number of marks: the file's length / 4 (0 when it is missing).
size_t downloadMarkCount(const std::string& path);

}  // namespace zephyn::store
