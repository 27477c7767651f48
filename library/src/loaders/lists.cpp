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

int32_t loadForumList(const char* fileName, HostControl list) {
  sendToControl(list, ZPHN_LB_RESETCONTENT, 0, 0);
  LineReader reader(fileName, kPieceLimit);
  if (!reader.ok()) return 0;
  ListWork w;
  int separators = 0;
  int32_t count = 0;
  uint64_t offset = 0;
  while (reader.next(w.line, offset)) {
    char* line = Trim(w.line);
    if (isSeparatorLine(line)) ++separators;
    if (separators == 0) continue;
    if (separators >= 2) break;
    if (ScanFields("%*+ %s %s", line, w.fields, w.table) != 3) continue;
    addListLine(list, w, w.table[0], w.table[1], w.table[2]);
    ++count;
  }
  return count;
}

// Line breaks inside the notes were written as "^M" and "^J": a blank, and nothing.
// Neither replacement makes the text longer, so the notes fit the piece's size.
const char* joinNoteLines(ListWork& w, const char* notes) {
  ReplaceText(w.spaced, notes, "^M", " ", 0);
  ReplaceText(w.notes, w.spaced, "^J", "", 0);
  return w.notes;
}

int32_t loadKeyedList(const char* fileName, HostControl list) {
  sendToControl(list, ZPHN_LB_RESETCONTENT, 0, 0);
  LineReader reader(fileName, kPieceLimit);
  if (!reader.ok()) return 0;
  ListWork w;
  int32_t count = 0;
  uint64_t offset = 0;
  while (reader.next(w.line, offset)) {
    char* line = Trim(w.line);
    if (ScanFields("%s=%*@#@%s", line, w.fields, w.table) != 3) continue;
    addListLine(list, w, w.table[0], w.table[1], joinNoteLines(w, w.table[2]));
    ++count;
  }
  return count;
}

}  // namespace
}  // namespace zphn

ZPHN_API int32_t W07LOADLIST(const char* fileName, HostControl list) { return zphn::loadForumList(fileName, list); }

ZPHN_API int32_t W30LOADLIST(const char* fileName, HostControl list) { return zphn::loadKeyedList(fileName, list); }
