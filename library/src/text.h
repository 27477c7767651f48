// text.h: the library's ASCII text helpers and the line scanner ScanFields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zphn {

// White space is TAB, LF, VT, FF, CR and blank; only a-z and A-Z have a case.
// (One test of a bit set: the scanner asks this of nearly every byte of a capture.)
inline bool isBlank(unsigned char c) { return c <= 0x20 && ((0x100003E00ull >> c) & 1); }
inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
inline bool sameLetter(char a, char b) { return asciiUpper(a) == asciiUpper(b); }

// Compares without regard to case; -1, 0 or 1 like strcmp.
int compareNoCase(const char* a, const char* b);
// Compares at most n bytes without regard to case.
int compareNoCase(const char* a, const char* b, size_t n);

char* SkipBlanks(char* text);
const char* SkipBlanks(const char* text);
void TrimRight(char* text);
char* Trim(char* text);
char* UpperCase(char* text);
char* CutAtChar(char* text, char c);

// The decimal value at the start of a text: white space skipped, an optional sign, the
// digits up to the first non-digit (0 without digits). The digits wrap in 32 bits, so an
// overlong number spills instead of overflowing.
int32_t DecimalValue(std::string_view text);

// 1-based positions; 0 when nothing is found or the start is out of range.
int FindChar(int start, const char* text, char c, int caseSensitive);
int FindText(int start, const char* text, const char* sub, int caseSensitive);

// Copies source into destination with every occurrence of find replaced (find must not be empty).
void ReplaceText(char* destination, const char* source, const char* find, const char* replacement,
                 int caseSensitive);

// Splits the line by the pattern into the field buffer; returns the number of fields.
int ScanFields(const char* pattern, char* line, char* fieldBuffer, char** fieldTable);

// The same scan, telling `done` about each field as soon as it is complete (before a
// later element can fail), for callers that hand fields out one by one.
using FieldDone = void (*)(void* context, int index, const char* field, size_t length);
int ScanFields(const char* pattern, char* line, char* fieldBuffer, char** fieldTable, FieldDone done,
               void* context);

}  // namespace zphn
