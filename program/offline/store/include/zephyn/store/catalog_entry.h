// catalog_entry.h: library catalog entries read back from the catalog capture at their stored positions.
#pragma once

#include <cstdint>
#include <memory>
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
  bool operator==(const CatalogEntry&) const = default;
};

// How far an entry is read: the stages are library line 1, file line 2, title 3, keywords 4
// and description 5; a line of a later stage than the depth ends the entry.
inline constexpr int kCatalogDepthKeywords = 4;
inline constexpr int kCatalogDepthAll = 99;

// Reads the entry whose first line starts at the 1-based position of the capture (a native
// path). No value when the entry is unreadable: no library line (or short-form file line)
// there, a library number of 0, a file name without ".", or a position outside the file.
std::optional<CatalogEntry> readCatalogEntry(const std::string& catalogPath, uint32_t position, int depth);

// Reads entries of one catalog capture with the file kept open between them, for callers that
// walk many entries (a report of 100,000 selected files, a search, the downloads of a build).
// Each entry is read from the file as it is at that moment, as a read of its own would read it:
// nothing read for an earlier entry is taken for it. A capture that cannot be opened reads as one
// without entries.
class CatalogEntryReader {
 public:
  explicit CatalogEntryReader(const std::string& catalogPath);
  ~CatalogEntryReader();
  CatalogEntryReader(CatalogEntryReader&&) noexcept;
  CatalogEntryReader& operator=(CatalogEntryReader&&) noexcept;
  bool ok() const;

  // As readCatalogEntry.
  std::optional<CatalogEntry> read(uint32_t position, int depth);

  // The lines of the entry that starts at the position, for searching: its first line, the file
  // line after a library line, and the indented lines after that; a line that begins with "[" or
  // "<1BOF;" (the next entry or capture) or any other unindented line ends it. Joined with "\n";
  // empty when the position lies outside the file.
  std::string entryText(uint32_t position);

 private:
  class Lines;
  std::unique_ptr<Lines> lines_;
};

}  // namespace zephyn::store
