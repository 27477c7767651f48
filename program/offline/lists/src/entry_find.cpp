// entry_find.cpp: reading an entry's lines back from a catalog capture and searching them.
#include "zephyn/lists/entry_find.h"

#include "zephyn/text/ascii.h"

namespace zephyn::lists {

namespace {

// An entry is a few short lines; a line longer than this is searched only in its first part,
// so a damaged capture with no line ends cannot make one entry take the whole file.
constexpr size_t kLongestLine = 4096;
constexpr int kMostLines = 200;

bool readLine(std::istream& in, std::string& line) {
  line.clear();
  char c;
  bool any = false;
  while (in.get(c)) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kLongestLine) line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

bool startsEntry(std::string_view line) { return (!line.empty() && line[0] == '[') || line.substr(0, 6) == "<1BOF;"; }

}  // namespace

std::string CaptureEntryReader::entryText(uint32_t position) {
  in_.clear();  // the last entry may have read to the end of the file
  if (!in_.is_open() || position == 0) return {};
  in_.seekg(static_cast<std::streamoff>(position - 1));
  std::string text, line;
  if (!in_ || !readLine(in_, line)) return {};
  text = line;
  bool fileLineDue = !line.empty() && line[0] == '[';  // a library line: its file line follows
  for (int n = 0; n < kMostLines && readLine(in_, line); ++n) {
    if (text::trimView(line).empty()) continue;
    bool indented = line[0] == ' ' || line[0] == '\t';
    if (startsEntry(line) || (!indented && !fileLineDue)) break;
    fileLineDue = false;
    text += '\n';
    text += line;
  }
  return text;
}

bool holdsText(std::string_view text, std::string_view needle, bool caseSensitive) {
  if (needle.empty()) return false;
  return caseSensitive ? text.find(needle) != std::string_view::npos
                       : text::findNoCase(text, needle) != std::string_view::npos;
}

std::string textNotFoundMessage(std::string_view text) {
  return "'" + std::string(text) + "'\n\nText Not Found!";
}

}  // namespace zephyn::lists
