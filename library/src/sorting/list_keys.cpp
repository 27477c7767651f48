// list_keys.cpp: columns of list lines and the number, date, text and file type keys made from them.
#include "sorting/list_keys.h"

#include "dates.h"
#include "text.h"

#include <algorithm>
#include <cstring>

namespace zphn::list_keys {

KeyKind kindOf(int16_t type) {
  // The sign only carries the direction, so it is dropped here; widening to 32 bits first keeps
  // -32768 from overflowing when negated. Types without a case, such as 8 and 9, give None.
  switch (type < 0 ? -static_cast<int32_t>(type) : type) {
    case 0:
    case 1: return KeyKind::Text;
    case 2: return KeyKind::Int16;
    case 3: return KeyKind::Uint16;
    case 4: return KeyKind::Int32;
    case 5: return KeyKind::Uint32;
    case 6: return KeyKind::Date;
    case 7: return KeyKind::MonthDayYear;
    case 10: return KeyKind::FileType;
    default: return KeyKind::None;
  }
}

// A column counts only when a TAB ends it: in "a\tb" column 0 is "a" and column 1 is not found. On
// false, *found is left untouched.
bool findColumn(std::string_view line, int column, std::string_view* found) {
  if (column < 0) return false;
  size_t start = 0;
  for (int k = 0;; ++k) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) return false;
    if (k == column) {
      *found = line.substr(start, tab - start);
      return true;
    }
    start = tab + 1;
  }
}

namespace {

// The date readers want a NUL-terminated text; a date column is short.
uint16_t dateWordOf(std::string_view column, uint16_t (*reader)(const char*)) {
  char buffer[32];
  // At most 31 characters are copied, leaving room for the NUL.
  size_t n = std::min(column.size(), sizeof buffer - 1);
  std::memcpy(buffer, column.data(), n);
  buffer[n] = '\0';
  return reader(buffer);
}

// The limit bounds the whole key, including what earlier calls appended.
void appendUpper(std::string_view text, size_t limit, std::string* key) {
  for (size_t i = 0; i < text.size() && key->size() < limit; ++i) key->push_back(asciiUpper(text[i]));
}

}  // namespace

uint32_t numberKey(KeyKind kind, std::string_view column) {
  auto value = [column] { return static_cast<uint32_t>(DecimalValue(column)); };
  switch (kind) {
    // Flipping the sign bit makes unsigned order match signed order: -1 becomes 0x7FFF and 0
    // becomes 0x8000.
    case KeyKind::Int16: return static_cast<uint16_t>(value()) ^ 0x8000u;
    case KeyKind::Uint16: return static_cast<uint16_t>(value());
    case KeyKind::Int32: return value() ^ 0x80000000u;
    case KeyKind::Uint32: return value();
    // An empty or missing column skips the reader and gets key 0, the lowest.
    case KeyKind::Date: return column.empty() ? 0 : dateWordOf(column, dateWordDMonY);
    case KeyKind::MonthDayYear: return column.empty() ? 0 : dateWordOf(column, dateWordMDY);
    default: return 0;
  }
}

void textKey(KeyKind kind, std::string_view column, int width, std::string* key) {
  key->clear();
  if (kind != KeyKind::FileType) {
    appendUpper(column, width > 1 ? static_cast<size_t>(width - 1) : 0, key);
    return;
  }
  // Extension and name share this limit: at width 12 it is 8, so "readme.c" becomes "C  READM".
  const size_t limit = width > 4 ? static_cast<size_t>(width - 4) : 0;
  // The first dot splits, so "a.tar.gz" has the extension "tar".
  size_t dot = column.find('.');
  std::string_view name = column, extension;
  if (dot != std::string_view::npos) {
    name = column.substr(0, dot);
    extension = column.substr(dot + 1, 3);
  }
  // Padding the extension to three places keeps names aligned, so files group by extension first.
  appendUpper(extension, limit, key);
  while (key->size() < std::min<size_t>(3, limit)) key->push_back(' ');
  appendUpper(name, limit, key);
}

}  // namespace zphn::list_keys
