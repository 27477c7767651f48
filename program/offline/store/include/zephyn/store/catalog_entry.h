// catalog_entry.h: one library catalog entry read back from the catalog capture at its stored position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zephyn::store {

struct CatalogEntry {
  int library = 0;
  std::string uploader;  // the user ID between the brackets of the library line
  std::string fileName;
  std::string fileType;  // long form only, as in "GRAPH.ZIP/Bin"
  uint64_t size = 0;     // bytes (the short form gives K, times 1024)
  uint32_t count = 0;    // downloads, long form only
  std::string date;      // the date field as captured (long form: it may hold a later date in parentheses)
  std::string title;
  std::string keywords;
  std::string description;
};

// How far an entry is read: the stages are library line 1, file line 2, title 3, keywords 4
// and description 5; a line of a later stage than the depth ends the entry.
inline constexpr int kCatalogDepthKeywords = 4;
inline constexpr int kCatalogDepthAll = 99;

// Reads the entry whose first line starts at the 1-based position of the capture (a native
// path). No value when the entry is unreadable: no library line (or short-form file line)
// there, a library number of 0, a file name without ".", or a position outside the file.
std::optional<CatalogEntry> readCatalogEntry(const std::string& catalogPath, uint32_t position, int depth);

}  // namespace zephyn::store
