// catalog.cpp: the library catalog loader: file entries of a catalog capture into the list boxes of their libraries.
#include "frame.h"
#include "line_reader.h"
#include "list_line.h"
#include "scan_pattern.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zphn {
namespace {

/*
 * One pass over the capture, one piece of at most 127 bytes at a time. A line's kind is
 * told by its first byte before trimming: a blank starts a detail line (title, keywords),
 * "[" a library line, anything else a file line. A short-form entry is one file line; a
 * long-form entry is a library line, its file line and detail lines, so the loader walks
 * Idle -> AfterLibrary -> AfterFile -> (complete) -> Idle. An entry is complete when its
 * list line has all four columns; only then is it added.
 */
constexpr size_t kPieceLimit = 127;

// The line shapes, taken apart at compile time: every line of a catalog is scanned with one of them.
using LibraryLine = FixedScan<"[%*] Lib: %d">;
using ShortForm = FixedScan<"%s %d %dK %d-%*-%d %*">;
using LongForm = FixedScan<"%*/%* Bytes: %d, Count: %d, %*">;
using TitleLine = FixedScan<"Title : %*">;

enum class State { Idle, AfterLibrary, AfterFile };

struct Catalog {
  // The caller's tables.
  uint16_t libraryCount;
  const HostControl* controls;
  int16_t* libraryFlags;
  uint16_t markCount;
  const uint32_t* marks;
  // Entries come in ascending position, so ascending marks are walked once, front to back.
  bool marksAscending = false;
  uint16_t nextMark = 0;
  // The entry being read.
  State state = State::Idle;
  uint32_t position = 0;
  uint32_t library = 0;
  int32_t count = 0;
  // Work space: the fields of one piece and the list line being built.
  char fields[256] = {};
  char* table[10] = {};
  char* fieldsEnd = nullptr;  // just past the last field's NUL
  ListLine<512> listLine = {};
};

// A library number below the library count; the text is what "%d" matched.
bool validLibrary(const Catalog& c, const char* text, uint32_t& library) {
  long long value = numberOf(text);
  if (value < 0 || value >= c.libraryCount) return false;
  library = static_cast<uint32_t>(value);
  return true;
}

// The scans put the fields one after another, each followed by a NUL, so a field's length
// is the distance to the next one, or to the end of the fields.
size_t fieldLength(const Catalog& c, int i, int count) {
  const char* next = i + 1 < count ? c.table[i + 1] : c.fieldsEnd;
  return static_cast<size_t>(next - c.table[i] - 1);
}

// A name is a few bytes: a loop, not a call.
bool hasDot(const char* name, size_t length) {
  for (size_t i = 0; i < length; ++i)
    if (name[i] == '.') return true;
  return false;
}

bool marksAscend(const uint32_t* marks, uint16_t count) {
  for (uint16_t i = 1; i < count; ++i)
    if (marks[i] < marks[i - 1]) return false;
  return true;
}

// Whether the entry at the position is marked; positions only grow from one call to the
// next. Marks out of order (which the caller should not hand over) are searched as before.
bool isMarked(Catalog& c, uint32_t position) {
  if (c.markCount == 0 || !c.marks) return false;
  if (c.marksAscending) {
    while (c.nextMark < c.markCount && c.marks[c.nextMark] < position) ++c.nextMark;
    return c.nextMark < c.markCount && c.marks[c.nextMark] == position;
  }
  size_t low = 0, high = c.markCount;
  while (low < high) {
    size_t mid = low + (high - low) / 2;
    if (c.marks[mid] == position) return true;
    if (c.marks[mid] < position) low = mid + 1; else high = mid;
  }
  return false;
}

void addLibraryLine(Catalog& c) {
  if (!c.libraryFlags || c.libraryFlags[c.library] != 0) return;
  c.libraryFlags[c.library] = -1;
  char text[32];
  std::snprintf(text, sizeof text, "%02lu Library", static_cast<unsigned long>(c.library));
  HostControl combo = c.controls[c.libraryCount + 1];
  ZphnResult index = sendText(combo, ZPHN_CB_ADDSTRING, text);
  if (index >= 0) sendToControl(combo, ZPHN_CB_SETITEMDATA, static_cast<uint32_t>(index), c.library);
}

// The entry's list line goes to its library's list box with its position as item value.
// A list box that cannot take the line (an error answer) gets no item value or selection:
// index -1 would select every line of the list.
void completeEntry(Catalog& c) {
  HostControl list = c.controls[c.library];
  ZphnResult index = sendText(list, ZPHN_LB_ADDSTRING, c.listLine.text());
  if (index >= 0) {
    ++c.count;
    sendToControl(list, ZPHN_LB_SETITEMDATA, static_cast<uint32_t>(index), c.position);
    if (isMarked(c, c.position)) sendToControl(list, ZPHN_LB_SETSEL, 1, index);
  }
  addLibraryLine(c);
  c.listLine.clear();
  c.state = State::Idle;
}

// "[uploader] Lib: n": remembers the entry's start; false for another shape or number.
bool takeLibraryLine(Catalog& c, char* line, size_t length, uint32_t position) {
  uint32_t library = 0;
  if (LibraryLine::scan(line, length, c.fields, c.table, &c.fieldsEnd) != 2 || !validLibrary(c, c.table[1], library)) return false;
  c.position = position;
  c.library = library;
  c.state = State::AfterLibrary;
  return true;
}

// "NAME 3 45K 07-Feb-92 Title": a whole entry on one line.
bool takeShortForm(Catalog& c, char* line, size_t length, uint32_t position) {
  int n = ShortForm::scan(line, length, c.fields, c.table, &c.fieldsEnd);
  char** f = c.table;
  uint32_t library = 0;
  if ((n != 6 && n != 7) || !hasDot(f[0], fieldLength(c, 0, n)) || !validLibrary(c, f[1], library)) return false;
  c.position = position;
  c.library = library;
  // "%s\t%sK\t%s-%s-%s\t%.49s\t": the parts as captured, the title cut to 49 characters.
  ListLine<512>& out = c.listLine;
  out.clear();
  out.append(f[0], fieldLength(c, 0, n));
  out.append('\t');
  out.append(f[2], fieldLength(c, 2, n));
  out.append("K\t", 2);
  out.append(f[3], fieldLength(c, 3, n));
  out.append('-');
  out.append(f[4], fieldLength(c, 4, n));
  out.append('-');
  out.append(f[5], fieldLength(c, 5, n));
  out.append('\t');
  if (n == 7) out.append(f[6], std::min<size_t>(fieldLength(c, 6, n), 49));
  out.append('\t');
  completeEntry(c);
  return true;
}

// The date column of a long-form file line: the last date when the line gives one.
const char* longFormDate(char* text) {
  // Most dates have no ":" at all, so only those with one are searched for "Last:".
  if (std::strchr(text, ':'))
    if (int at = FindText(1, text, "Last:", 0)) return Trim(text + at - 1 + 5);
  size_t n = std::strlen(text);
  if (n == 0 || text[n - 1] != ')') return text;
  text[n - 1] = '\0';
  char* open = std::strchr(text, '(');
  return open ? open + 1 : text;
}

// "NAME/Type  Bytes: n, Count: n, date": the first three columns of a long-form entry.
bool takeLongForm(Catalog& c, char* line, size_t length) {
  if (LongForm::scan(line, length, c.fields, c.table, &c.fieldsEnd) != 5 ||
      !hasDot(c.table[0], fieldLength(c, 0, 5)))
    return false;
  // "%s\t%ldK\t%s\t": the size in whole K, at least 1.
  long long kilobytes = numberOf(c.table[2]) / 1024;
  c.listLine.clear();
  c.listLine.append(c.table[0], fieldLength(c, 0, 5));
  c.listLine.append('\t');
  c.listLine.appendNumber(kilobytes > 0 ? static_cast<unsigned long long>(kilobytes) : 1);
  c.listLine.append("K\t", 2);
  c.listLine.appendColumn(longFormDate(c.table[4]));
  c.state = State::AfterFile;
  return true;
}

// A detail line after the file line: the title, or the keywords line when it comes first.
void takeDetailLine(Catalog& c, char* line, size_t length) {
  if (compareNoCase(line, "Keywords:", 9) == 0) {
    c.listLine.append('\t');
    completeEntry(c);
  } else if (TitleLine::scan(line, length, c.fields, c.table, &c.fieldsEnd) == 1) {
    c.listLine.append(c.table[0], fieldLength(c, 0, 1));
    c.listLine.append('\t');
    completeEntry(c);
  }
}

// The line runs from line to its NUL at line[length].
void takeLine(Catalog& c, char first, char* line, size_t length, uint32_t position) {
  if (first == ' ') {
    if (c.state == State::AfterLibrary) c.state = State::Idle;
    else if (c.state == State::AfterFile) takeDetailLine(c, line, length);
  } else if (first == '[') {
    takeLibraryLine(c, line, length, position);  // a new library line replaces the remembered entry
  } else if (c.state == State::Idle) {
    takeShortForm(c, line, length, position);
  } else if (c.state == State::AfterLibrary) {
    takeLongForm(c, line, length);
  } else {
    c.state = State::Idle;  // a file line without its details: the entry is dropped
  }
}

int32_t loadCatalog(Catalog& c, const char* fileName) {
  if (!c.controls) return 0;
  LineReader reader(fileName, kPieceLimit);
  if (!reader.ok()) return 0;
  c.marksAscending = c.marks && marksAscend(c.marks, c.markCount);
  uint64_t offset = 0;
  size_t length = 0;
  while (char* piece = reader.nextInPlace(offset, length)) {
    // Past 4 GiB a position would wrap and name another entry (and its mark).
    if (offset > kLastPositionOffset) break;
    char* line = SkipBlanks(piece);  // the scans trim the end themselves
    if (*line == '\0') continue;
    takeLine(c, piece[0], line, length - static_cast<size_t>(line - piece), filePosition(offset));
  }
  return c.count;  // an entry still waiting for its details is not added
}

}  // namespace
}  // namespace zphn

ZPHN_API int32_t W20LOADCATALOG(const char* fileName, uint16_t libraryCount, const HostControl* controls,
                                int16_t* libraryFlags, uint16_t markCount, const uint32_t* marks) {
  zphn::Catalog catalog{libraryCount, controls, libraryFlags, markCount, marks};
  return zphn::loadCatalog(catalog, fileName);
}
