// begin_markers.h: the begin marker lines of a capture (one per captured activity), with their five fields.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zephyn::review {

struct Marker {
  uint32_t position = 0;  // 1-based position of the line's first character
  uint32_t when = 0;
  std::string line;  // the line as it stands in the file
  std::string tag, activity, date, time, forum;
};

// Every whole begin marker of the file that stands at a line start, in file order.
std::vector<Marker> beginMarkers(const std::string& path);

// Every position of text in the file, in file order.
std::vector<uint32_t> findAll(const std::string& path, const std::string& text, bool caseSensitive);

}  // namespace zephyn::review
