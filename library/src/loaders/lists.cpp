// lists.cpp: the forum list and keyed list loaders: one three-column list line per line of the expected shape.
#include "frame.h"
#include "line_reader.h"
#include "text.h"

#include <cstdio>
#include <cstring>

namespace zphn {
namespace {

// A read takes at most 511 bytes, the line end included, as the lists were always read.
constexpr size_t kPieceLimit = 511;
// Room for a whole piece's fields and for three fields with their TABs.
constexpr size_t kBufferSize = 1024;

struct ListWork {
  char line[kPieceLimit + 1];
  char fields[kBufferSize];
  char* table[5];
  char listLine[kBufferSize];
  char spaced[kPieceLimit + 1];  // the notes on their way to one line
  char notes[kPieceLimit + 1];
};

bool isSeparatorLine(const char* trimmed) { return std::strncmp(trimmed, "-----", 5) == 0; }

// Adds "%s\t%s\t%s\t" of three texts to the list box.
void addListLine(HostControl list, ListWork& w, const char* a, const char* b, const char* c) {
  std::snprintf(w.listLine, sizeof w.listLine, "%s\t%s\t%s\t", a, b, c);
  sendText(list, ZPHN_LB_ADDSTRING, w.listLine);
}

// What a loader's look at one line gives.
enum class Line { Skipped, Added, LastOne };

// Empties the list box, then hands each trimmed piece of the file to take(work, line)
// until the file ends or take answers LastOne; returns the number of lines added.
template <typename Take>
int32_t loadList(const char* fileName, HostControl list, Take take) {
  sendToControl(list, ZPHN_LB_RESETCONTENT, 0, 0);  // even when the file cannot be read
  LineReader reader(fileName, kPieceLimit);
  if (!reader.ok()) return 0;
  ListWork w;
  int32_t count = 0;
  uint64_t offset = 0;
  while (reader.next(w.line, offset)) {
    Line seen = take(w, Trim(w.line));
    if (seen == Line::LastOne) break;
    if (seen == Line::Added) ++count;
  }
  return count;
}

// The forum lines stand between the first two separator lines; the first separator goes
// through the scan too (and, having no "+" and two words, adds nothing).
int32_t loadForumList(const char* fileName, HostControl list) {
  int separators = 0;
  return loadList(fileName, list, [&](ListWork& w, char* line) {
    if (isSeparatorLine(line)) ++separators;
    if (separators == 0) return Line::Skipped;
    if (separators >= 2) return Line::LastOne;
    if (ScanFields("%*+ %s %s", line, w.fields, w.table) != 3) return Line::Skipped;
    addListLine(list, w, w.table[0], w.table[1], w.table[2]);
    return Line::Added;
  });
}

// Line breaks inside the notes were written as "^M" and "^J": a blank, and nothing.
// Neither replacement makes the text longer, so the notes fit the piece's size.
const char* joinNoteLines(ListWork& w, const char* notes) {
  ReplaceText(w.spaced, notes, "^M", " ", 0);
  ReplaceText(w.notes, w.spaced, "^J", "", 0);
  return w.notes;
}

int32_t loadKeyedList(const char* fileName, HostControl list) {
  return loadList(fileName, list, [&](ListWork& w, char* line) {
    if (ScanFields("%s=%*@#@%s", line, w.fields, w.table) != 3) return Line::Skipped;
    addListLine(list, w, w.table[0], w.table[1], joinNoteLines(w, w.table[2]));
    return Line::Added;
  });
}

}  // namespace
}  // namespace zphn

ZPHN_API int32_t W07LOADLIST(const char* fileName, HostControl list) { return zphn::loadForumList(fileName, list); }

ZPHN_API int32_t W30LOADLIST(const char* fileName, HostControl list) { return zphn::loadKeyedList(fileName, list); }
