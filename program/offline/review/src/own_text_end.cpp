// own_text_end.cpp: the capture's lines after a forum message's header matched with the body the loader gave.
#include "own_text_end.h"

#include "zephyn/text/ascii.h"

#include <fstream>
#include <string_view>
#include <vector>

namespace zephyn::review {

namespace {

// As the loader trims a line it reads: at the right only.
std::string_view trimmedRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && text::isBlank(s[e - 1])) --e;
  return s.substr(0, e);
}

// The body's lines that hold text, as the loader keeps them (each trimmed at the right).
std::vector<std::string_view> textLines(std::string_view body) {
  std::vector<std::string_view> lines;
  for (size_t from = 0; from < body.size();) {
    size_t end = body.find("\r\n", from);
    if (end == std::string_view::npos) end = body.size();
    std::string_view line = trimmedRight(body.substr(from, end - from));
    if (!line.empty()) lines.push_back(line);
    from = end + 2;
  }
  return lines;
}

}  // namespace

uint32_t ownTextEnd(const std::string& path, uint32_t position, const std::string& body, uint32_t limit) {
  std::ifstream file(path, std::ios::binary);
  if (position == 0 || !file.seekg(position - 1)) return 0;
  const std::vector<std::string_view> expected = textLines(body);
  size_t next = 0;
  bool inHeader = true;
  uint64_t lineStart = position;  // 1-based
  for (std::string raw; lineStart <= limit && std::getline(file, raw); lineStart += raw.size() + 1) {
    // The loader reads a line as a C string: a NUL (line noise) ends it there.
    std::string_view line = trimmedRight(std::string_view(raw).substr(0, raw.find('\0')));
    if (inHeader) {
      inHeader = !text::startsWithNoCase(text::trimView(line), "To:");
      continue;
    }
    if (line.empty()) continue;
    if (next < expected.size() && line == expected[next]) {
      ++next;
      continue;
    }
    return static_cast<uint32_t>(lineStart);
  }
  return 0;
}

}  // namespace zephyn::review
