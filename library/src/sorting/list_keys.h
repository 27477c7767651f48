// list_keys.h: the sort keys LBSORT builds from one column of a list line, by key kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zphn::list_keys {

enum class KeyKind { Text, Int16, Uint16, Int32, Uint32, Date, MonthDayYear, FileType, None };

// The key kind of a sort type (its absolute value); kinds without a key give None.
KeyKind kindOf(int16_t type);
inline bool isTextKind(KeyKind kind) { return kind == KeyKind::Text || kind == KeyKind::FileType; }

// Column k (from 0) of a line of TAB-terminated columns; false when the line has fewer
// than k + 1 of them (text after the last TAB is never a column).
bool findColumn(std::string_view line, int column, std::string_view* found);

// A number key mapped to an unsigned 32-bit value that orders as the kind compares
// (signed keys are offset so that the most negative comes first). A missing column
// gives the key of 0.
uint32_t numberKey(KeyKind kind, std::string_view column);

// The text key, upper-cased so that plain byte order is the order without regard to
// case: the column cut to width - 1 characters, or for FileType the extension (three
// characters, blank-filled) and the name, cut to width - 4.
void textKey(KeyKind kind, std::string_view column, int width, std::string* key);

}  // namespace zphn::list_keys
