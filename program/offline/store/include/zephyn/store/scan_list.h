// scan_list.h: a forum's scan list file, the names of the search patterns picked for the next catalog scan.
#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zephyn::store {

// The names in file order, each line trimmed, empty lines skipped. No value when the file is
// missing or cannot be read.
std::optional<std::vector<std::string>> readScanList(const std::string& path);

// Rewrites the file whole, one name a line (CR LF); with no names the file is deleted.
std::error_code writeScanList(const std::string& path, const std::vector<std::string>& names);

// Whether the file exists (the builder scans the catalog only when it does).
bool hasScanList(const std::string& path);

}  // namespace zephyn::store
