// catalog.cpp: the library catalog loader: file entries of a catalog capture into the list boxes of their libraries.
#include "frame.h"
#include "line_reader.h"
#include "text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

enum class State { Idle, AfterLibrary, AfterFile };

struct Catalog {
  // The caller's tables.
  uint16_t libraryCount;
  const HostControl* controls;
  int16_t* libraryFlags;
  uint16_t markCount;
  const uint32_t* marks;
  // The entry being read.
  State state = State::Idle;
  uint32_t position = 0;
  uint32_t library = 0;
  int32_t count = 0;
  // Work space: the fields of one piece and the list line being built.
  char fields[256] = {};
  char* table[10] = {};
  char listLine[512] = {};
  size_t listLength = 0;
};

// A library number below the library count; the text is what "%d" matched.
bool validLibrary(const Catalog& c, const char* text, uint32_t& library) {
  errno = 0;
  long value = std::strtol(text, nullptr, 10);
  if (errno == ERANGE || value < 0 || value >= c.libraryCount) return false;
  library = static_cast<uint32_t>(value);
  return true;
}

bool hasDot(const char* name) { return std::strchr(name, '.') != nullptr; }

template <typename... Args>
void setListLine(Catalog& c, const char* format, Args... args) {
  int n = std::snprintf(c.listLine, sizeof c.listLine, format, args...);
  c.listLength = n < 0 ? 0 : (static_cast<size_t>(n) < sizeof c.listLine ? static_cast<size_t>(n) : sizeof c.listLine - 1);
}

void appendColumn(Catalog& c, const char* text) {
  int n = std::snprintf(c.listLine + c.listLength, sizeof c.listLine - c.listLength, "%s\t", text);
  size_t room = sizeof c.listLine - c.listLength - 1;
  c.listLength += n < 0 ? 0 : (static_cast<size_t>(n) < room ? static_cast<size_t>(n) : room);
}

bool isMarked(const Catalog& c, uint32_t position) {
  if (c.markCount == 0 || !c.marks) return false;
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
  std::snprintf(text, sizeof text, "%02ld Library", static_cast<long>(c.library));
  HostControl combo = c.controls[c.libraryCount + 1];
  ZphnResult index = sendText(combo, ZPHN_CB_ADDSTRING, text);
  if (index >= 0) sendToControl(combo, ZPHN_CB_SETITEMDATA, static_cast<uint32_t>(index), c.library);
}

// The entry's list line goes to its library's list box with its position as item value.
// A list box that cannot take the line (an error answer) gets no item value or selection:
// index -1 would select every line of the list.
void completeEntry(Catalog& c) {
  HostControl list = c.controls[c.library];
  ZphnResult index = sendText(list, ZPHN_LB_ADDSTRING, c.listLine);
  if (index >= 0) {
    ++c.count;
    sendToControl(list, ZPHN_LB_SETITEMDATA, static_cast<uint32_t>(index), c.position);
    if (isMarked(c, c.position)) sendToControl(list, ZPHN_LB_SETSEL, 1, index);
  }
  addLibraryLine(c);
  c.listLength = 0;
  c.listLine[0] = '\0';
  c.state = State::Idle;
}

// "[uploader] Lib: n": remembers the entry's start; false for another shape or number.
bool takeLibraryLine(Catalog& c, char* line, uint32_t position) {
  uint32_t library = 0;
  if (ScanFields("[%*] Lib: %d", line, c.fields, c.table) != 2 || !validLibrary(c, c.table[1], library)) return false;
  c.position = position;
  c.library = library;
  c.state = State::AfterLibrary;
  return true;
}

// "NAME 3 45K 07-Feb-92 Title": a whole entry on one line.
bool takeShortForm(Catalog& c, char* line, uint32_t position) {
  int n = ScanFields("%s %d %dK %d-%*-%d %*", line, c.fields, c.table);
  char** f = c.table;
  uint32_t library = 0;
  if ((n != 6 && n != 7) || !hasDot(f[0]) || !validLibrary(c, f[1], library)) return false;
  c.position = position;
  c.library = library;
  if (n == 7) setListLine(c, "%s\t%sK\t%s-%s-%s\t%.49s\t", f[0], f[2], f[3], f[4], f[5], f[6]);
  else setListLine(c, "%s\t%sK\t%s-%s-%s\t\t", f[0], f[2], f[3], f[4], f[5]);
  completeEntry(c);
  return true;
}

// The date column of a long-form file line: the last date when the line gives one.
const char* longFormDate(char* text) {
  if (int at = FindText(1, text, "Last:", 0)) return Trim(text + at - 1 + 5);
  size_t n = std::strlen(text);
  if (n == 0 || text[n - 1] != ')') return text;
  text[n - 1] = '\0';
  char* open = std::strchr(text, '(');
  return open ? open + 1 : text;
}

// "NAME/Type  Bytes: n, Count: n, date": the first three columns of a long-form entry.
bool takeLongForm(Catalog& c, char* line) {
  if (ScanFields("%*/%* Bytes: %d, Count: %d, %*", line, c.fields, c.table) != 5 || !hasDot(c.table[0])) return false;
  long long bytes = std::strtoll(c.table[2], nullptr, 10);
  long long kilobytes = bytes / 1024;
  if (kilobytes == 0) kilobytes = 1;
  setListLine(c, "%s\t%lldK\t%s\t", c.table[0], kilobytes, longFormDate(c.table[4]));
  c.state = State::AfterFile;
  return true;
}

// A detail line after the file line: the title, or the keywords line when it comes first.
void takeDetailLine(Catalog& c, char* line) {
  if (compareNoCase(line, "Keywords:", 9) == 0) {
    appendColumn(c, "");
    completeEntry(c);
  } else if (ScanFields("Title : %*", line, c.fields, c.table) == 1) {
    appendColumn(c, c.table[0]);
    completeEntry(c);
  }
}

void takeLine(Catalog& c, char first, char* line, uint32_t position) {
  if (first == ' ') {
    if (c.state == State::AfterLibrary) c.state = State::Idle;
    else if (c.state == State::AfterFile) takeDetailLine(c, line);
  } else if (first == '[') {
    takeLibraryLine(c, line, position);  // a new library line replaces the remembered entry
  } else if (c.state == State::Idle) {
    takeShortForm(c, line, position);
  } else if (c.state == State::AfterLibrary) {
    takeLongForm(c, line);
  } else {
    c.state = State::Idle;  // a file line without its details: the entry is dropped
  }
}

int32_t loadCatalog(Catalog& c, const char* fileName) {
  if (!c.controls) return 0;
  LineReader reader(fileName, kPieceLimit);
  if (!reader.ok()) return 0;
  char piece[kPieceLimit + 1];
  uint64_t offset = 0;
  while (reader.next(piece, offset)) {
    char* line = Trim(piece);
    if (*line == '\0') continue;
    takeLine(c, piece[0], line, filePosition(offset));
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
