// line_scan.h: whether a text file holds a line that begins with a tag (the derived flags' file tests).
#pragma once

#include "zephyn/text/ascii.h"

#include <fstream>
#include <string>
#include <string_view>

namespace zephyn::shell::detail {

// Leading white space is skipped, as the capture readers skip it; a missing file holds no line.
inline bool hasLineStartingWith(const std::string& path, std::string_view tag) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    size_t b = 0;
    while (b < line.size() && text::isBlank(line[b])) ++b;
    if (line.compare(b, tag.size(), tag) == 0) return true;
  }
  return false;
}

}  // namespace zephyn::shell::detail
