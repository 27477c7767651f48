// begin_markers.cpp: begin markers found with the library's search and read with ISFILEMARK.
#include "zephyn/review/begin_markers.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <cstdio>

namespace zephyn::review {
namespace {

using host::lib;

// A marker counts only when nothing but blanks and tabs precede it on its line. The walk goes back
// one byte at a time from the 1-based position and stops at a line feed (true), at other text
// (false) or at the start of the file (true, so position 1 passes at once).
bool atLineStart(std::FILE* f, uint32_t position) {
  long offset = static_cast<long>(position) - 1;
  while (offset > 0) {
    std::fseek(f, offset - 1, SEEK_SET);
    int c = std::fgetc(f);
    if (c == '\n') return true;
    if (c != ' ' && c != '\t') return false;
    --offset;
  }
  return true;
}

// The line from the position on, without its line end (at most 1024 characters).
std::string lineAt(std::FILE* f, uint32_t position) {
  std::fseek(f, static_cast<long>(position) - 1, SEEK_SET);
  std::string line;
  int c;
  while ((c = std::fgetc(f)) != EOF && c != '\n' && line.size() < 1024) line += static_cast<char>(c);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

// Each search resumes one byte after the last hit, so overlapping hits are found too and the
// positions come out ascending. A file that cannot be opened gives the same empty result as one
// without hits.
std::vector<uint32_t> findAll(const std::string& path, const std::string& text, bool caseSensitive) {
  std::vector<uint32_t> found;
  FastFindContext context{};
  if (text.empty() || !lib().FASTFINDOPEN(path.c_str(), &context, ZPHN_FAST_FIND_BLOCK_SIZE)) return found;
  for (uint32_t start = 1;;) {
    uint32_t p = lib().FASTFINDSTRING(&context, start, text.c_str(), caseSensitive ? 1 : 0);
    if (p == 0) break;
    found.push_back(p);
    start = p + 1;
  }
  lib().FASTFINDCLOSE(&context);
  return found;
}

std::vector<Marker> beginMarkers(const std::string& path) {
  std::vector<Marker> markers;
  std::vector<uint32_t> hits = findAll(path, "<1BOF;ZPHN", false);
  if (hits.empty()) return markers;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return markers;
  for (uint32_t p : hits) {
    if (!atLineStart(f, p)) continue;
    FileMark mark{};
    std::string line = lineAt(f, p);
    int16_t whole = lib().ISFILEMARK(line.c_str(), &mark);
    // The strings are taken out of the mark before the test of whole, so a mark that is then
    // dropped has given them up as well.
    Marker m{p, mark.when, line,
             host::takeString(mark.tag), host::takeString(mark.second), host::takeString(mark.date),
             host::takeString(mark.time), host::takeString(mark.fifth)};
    if (whole) markers.push_back(std::move(m));
  }
  std::fclose(f);
  return markers;
}

}  // namespace zephyn::review
