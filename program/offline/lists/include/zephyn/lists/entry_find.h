// entry_find.h: "&Find..." over the list's entries: an entry's lines read back from its capture, or its list line.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace zephyn::lists {

// Reads the lines of the catalog entry that starts at the 1-based position: its first line,
// the file line after a library line, and the indented lines after that; a line that begins
// with "[" or "<1BOF;" (the next entry or capture) or any other unindented line ends it. The
// lines are joined with "\n". Empty when the position lies outside the file.
class CaptureEntryReader {
 public:
  explicit CaptureEntryReader(const std::string& path) : in_(path, std::ios::binary) {}
  bool ok() const { return in_.is_open(); }
  std::string entryText(uint32_t position);

 private:
  std::ifstream in_;
};

// Whether the text holds the needle, with regard to case or without (ASCII).
bool holdsText(std::string_view text, std::string_view needle, bool caseSensitive);

// "'" + text + "'", two line ends and "Text Not Found!" (under the title "Find").
std::string textNotFoundMessage(std::string_view text);

}  // namespace zephyn::lists
