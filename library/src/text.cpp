// text.cpp: the ASCII text helpers and ScanFields, the pattern scanner of every capture reader.
#include "text.h"

#include <cstring>

namespace zphn {

int compareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(asciiUpper(*a));
    unsigned char y = static_cast<unsigned char>(asciiUpper(*b));
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

int compareNoCase(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(asciiUpper(a[i]));
    unsigned char y = static_cast<unsigned char>(asciiUpper(b[i]));
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
  return 0;
}

const char* SkipBlanks(const char* text) {
  while (isBlank(static_cast<unsigned char>(*text))) ++text;  // a NUL is no blank
  return text;
}

char* SkipBlanks(char* text) { return const_cast<char*>(SkipBlanks(static_cast<const char*>(text))); }

void TrimRight(char* text) {
  size_t n = std::strlen(text);
  while (n > 0 && isBlank(static_cast<unsigned char>(text[n - 1]))) text[--n] = '\0';
}

char* Trim(char* text) {
  TrimRight(text);
  return SkipBlanks(text);
}

char* UpperCase(char* text) {
  for (char* p = text; *p; ++p) *p = asciiUpper(*p);
  return text;
}

char* CutAtChar(char* text, char c) {
  char* p = std::strchr(text, c);
  if (!p || c == '\0') return nullptr;
  *p = '\0';
  return text;
}

int32_t DecimalValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && isDigit(static_cast<unsigned char>(text[i])); ++i)
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

namespace {
bool sameChar(char a, char b, int caseSensitive) { return caseSensitive ? a == b : sameLetter(a, b); }

bool startsWith(const char* text, const char* sub, size_t subLength, int caseSensitive) {
  for (size_t i = 0; i < subLength; ++i)
    if (!sameChar(text[i], sub[i], caseSensitive)) return false;
  return true;
}
}  // namespace

int FindChar(int start, const char* text, char c, int caseSensitive) {
  int length = static_cast<int>(std::strlen(text));
  if (length == 0 || start < 1 || start > length) return 0;
  for (int i = start - 1; i < length; ++i)
    if (sameChar(text[i], c, caseSensitive)) return i + 1;
  return 0;
}

int FindText(int start, const char* text, const char* sub, int caseSensitive) {
  int length = static_cast<int>(std::strlen(text));
  int subLength = static_cast<int>(std::strlen(sub));
  if (length == 0 || subLength == 0 || subLength > length || start < 1 || start > length) return 0;
  for (int i = start - 1; i + subLength <= length; ++i)
    if (startsWith(text + i, sub, static_cast<size_t>(subLength), caseSensitive)) return i + 1;
  return 0;
}

void ReplaceText(char* destination, const char* source, const char* find, const char* replacement,
                 int caseSensitive) {
  size_t findLength = std::strlen(find);
  size_t replacementLength = std::strlen(replacement);
  size_t remaining = std::strlen(source);
  while (*source) {
    if (findLength == 0 || remaining < findLength) {
      std::memcpy(destination, source, remaining);
      destination += remaining;
      break;
    }
    if (startsWith(source, find, findLength, caseSensitive)) {
      std::memcpy(destination, replacement, replacementLength);
      destination += replacementLength;
      source += findLength;
      remaining -= findLength;
    } else {
      *destination++ = *source++;
      --remaining;
    }
  }
  *destination = '\0';
}

/*
 * ScanFields walks pattern and line once, never backing up. White space is skipped
 * in both before every element; a conversion runs up to its terminator (the pattern
 * character right after the conversion letter, matched without regard to case and
 * left for the next element) or the line's end. The count is the number of
 * conversions started; any mismatch returns 0.
 *
 * Every capture line of every loader goes through here. The line's end is known from
 * its trimming, so no loop tests for its NUL; a "%*" run (titles, names: the long ones)
 * is found with memchr when its terminator has no case and copied in one piece.
 */
namespace {
// A conversion's terminator as the two bytes that match it (its upper and lower case);
// none when the conversion ends the pattern. A blank matches only itself, not a TAB.
struct Terminator {
  int a = -1, b = -1;
  explicit Terminator(char t) {
    if (t == '\0') return;
    a = static_cast<unsigned char>(asciiUpper(t));
    b = (a >= 'A' && a <= 'Z') ? (a | 0x20) : a;
  }
  bool ends(char c) const {
    int u = static_cast<unsigned char>(c);
    return u == a || u == b;
  }
  // The first byte of [s, end) that ends a "%*" run, or end.
  char* find(char* s, char* end) const {
    if (a < 0) return end;
    if (a == b) {
      void* at = std::memchr(s, a, static_cast<size_t>(end - s));
      return at ? static_cast<char*>(at) : end;
    }
    while (s < end && !ends(*s)) ++s;
    return s;
  }
};

// The terminator of a conversion whose letter stands just before `next`: the pattern is
// trimmed, so white space with nothing after it is no terminator.
char terminatorAt(const char* next) {
  if (isBlank(static_cast<unsigned char>(*next)) && *SkipBlanks(next) == '\0') return '\0';
  return *next;
}

// Trims the line in its buffer as Trim does; returns its start and sets its end.
char* trimLine(char* line, char** end) {
  size_t n = std::strlen(line);
  while (n > 0 && isBlank(static_cast<unsigned char>(line[n - 1]))) line[--n] = '\0';
  *end = line + n;
  return SkipBlanks(line);
}
}  // namespace

int ScanFields(const char* pattern, char* line, char* fieldBuffer, char** fieldTable) {
  return ScanFields(pattern, line, fieldBuffer, fieldTable, nullptr, nullptr);
}

int ScanFields(const char* pattern, char* line, char* fieldBuffer, char** fieldTable, FieldDone done,
               void* context) {
  const char* p = pattern;
  char* end = nullptr;
  char* s = trimLine(line, &end);
  char* out = fieldBuffer;
  int count = 0;
  for (;;) {
    p = SkipBlanks(p);
    if (*p == '\0') return count;
    s = SkipBlanks(s);
    if (s == end) return count;
    if (*p != '%') {
      if (!sameLetter(*p, *s)) return 0;
      ++p;
      ++s;
      continue;
    }
    const char kind = p[1];
    if (kind != 's' && kind != 'd' && kind != '*') return 0;
    p += 2;
    const Terminator terminator(terminatorAt(p));
    char* const field = out;
    fieldTable[count++] = field;
    if (kind == '*') {  // often long: found at once, copied in one piece
      char* const stop = terminator.find(s, end);
      std::memcpy(out, s, static_cast<size_t>(stop - s));
      out += stop - s;
      s = stop;
    } else if (kind == 's') {
      while (s < end && !isBlank(static_cast<unsigned char>(*s)) && !terminator.ends(*s)) *out++ = *s++;
    } else {
      if (*s == '-') *out++ = *s++;
      char* const digits = s;
      while (s < end && isDigit(static_cast<unsigned char>(*s)) && !terminator.ends(*s)) *out++ = *s++;
      if (s == digits) return 0;  // no digit after the optional "-"
    }
    *out = '\0';
    if (done) done(context, count - 1, field, static_cast<size_t>(out - field));
    ++out;
    if (s == end) return count;
  }
}

}  // namespace zphn
