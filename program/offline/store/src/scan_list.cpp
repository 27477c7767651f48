// scan_list.cpp: reading and rewriting the plain-text scan list file.
#include "zephyn/store/scan_list.h"

#include "binary_file.h"
#include "zephyn/text/ascii.h"

#include <sys/stat.h>

namespace zephyn::store {

// Keeps a list of names as text, one per line; reading and writing both trim the names and skip
// blank ones. Reading tells a missing file (no value) from one without names (an empty list), but
// writing an empty list deletes the file, so it reads back as no value.
std::optional<std::vector<std::string>> readScanList(const std::string& path) {
  // readFileOrEmpty gives an empty string for a missing file, so absence has to be tested first.
  if (!hasScanList(path)) return std::nullopt;
  std::optional<std::string> bytes = readFileOrEmpty(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> names;
  size_t start = 0;
  while (start < bytes->size()) {
    size_t end = bytes->find('\n', start);
    if (end == std::string::npos) end = bytes->size();
    std::string_view name = text::trimView(std::string_view(*bytes).substr(start, end - start));
    if (!name.empty()) names.emplace_back(name);
    start = end + 1;
  }
  return names;
}

std::error_code writeScanList(const std::string& path, const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) {
    std::string_view trimmed = text::trimView(name);
    if (trimmed.empty()) continue;
    bytes.append(trimmed);
    bytes += "\r\n";
  }
  return replaceOrDelete(path, bytes);
}

bool hasScanList(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace zephyn::store
