// scan_pattern.h: ScanFields patterns taken apart once (or at compile time), for loaders that scan every line with them.
#pragma once

#include "byte_copy.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace zphn {

/*
 * ScanFields reads its pattern again for every line: white space to skip, the "%" and
 * its letter, the terminator and its case. A loader that scans a whole capture with a
 * fixed pattern has it taken apart once, into elements, and the scan then walks only
 * the line: FixedScan<"pattern"> does so at compile time (each element's kind is then
 * known where it is scanned), ScanPattern at run time for any pattern.
 *
 * Both give exactly what ScanFields gives for the same pattern and line: the same count,
 * the same fields in the field buffer (each followed by a NUL), the same table entries,
 * the line trimmed in its buffer the same way. The line's length is passed: its NUL must
 * stand at line[length] and nowhere before.
 */
namespace scan_detail {

enum class Kind : uint8_t { Literal, Word, Number, Rest, Fail };

struct Element {
  Kind kind = Kind::Fail;
  // A literal: the two bytes that match it (its upper and lower case). A conversion:
  // those of its terminator, when it has one.
  uint8_t upper = 0, lower = 0;
  bool terminated = false;
  // A conversion: the bytes that end its run (its terminator; for a word white space, for
  // a number anything but a digit) and the line's closing NUL.
  std::array<bool, 256> stops{};
};

// The library's white space (TAB, LF, VT, FF, CR, blank) and case, usable at compile time.
constexpr bool blank(unsigned char c) { return c <= 0x20 && ((0x100003E00ull >> c) & 1); }
constexpr uint8_t upperOf(char c) {
  return static_cast<uint8_t>((c >= 'a' && c <= 'z') ? c - 'a' + 'A' : static_cast<unsigned char>(c));
}
constexpr uint8_t lowerOf(uint8_t upper) {
  return (upper >= 'A' && upper <= 'Z') ? static_cast<uint8_t>(upper | 0x20) : upper;
}
constexpr const char* skipBlanks(const char* p) {
  while (blank(static_cast<unsigned char>(*p))) ++p;
  return p;
}

// The pattern's elements in ScanFields' order: white space between them is skipped; a
// conversion's terminator is the character right after its letter, unless only white
// space follows; a "%" without a known letter fails the scan when it is reached (nothing
// after it is ever looked at). Calls add(element) for each; a pattern of n bytes has at
// most n elements.
template <typename Add>
constexpr void parse(const char* p, Add add) {
  for (;;) {
    p = skipBlanks(p);
    if (*p == '\0') return;
    Element e;
    if (*p != '%') {
      e.kind = Kind::Literal;
      e.upper = upperOf(*p);
      e.lower = lowerOf(e.upper);
      add(e);
      ++p;
      continue;
    }
    const char letter = p[1];
    if (letter != 's' && letter != 'd' && letter != '*') {
      add(e);  // Fail
      return;
    }
    p += 2;
    e.kind = letter == 's' ? Kind::Word : letter == 'd' ? Kind::Number : Kind::Rest;
    e.stops[0] = true;
    for (int c = 1; c < 256; ++c) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (e.kind == Kind::Word && blank(u)) e.stops[u] = true;
      if (e.kind == Kind::Number && !(u >= '0' && u <= '9')) e.stops[u] = true;
    }
    const char next = (blank(static_cast<unsigned char>(*p)) && *skipBlanks(p) == '\0') ? '\0' : *p;
    if (next != '\0') {
      e.terminated = true;
      e.upper = upperOf(next);
      e.lower = lowerOf(e.upper);
      e.stops[e.upper] = e.stops[e.lower] = true;
    }
    add(e);
  }
}

// Where a scan stands: the line from s to its end, the fields written so far.
struct ScanState {
  char* s;
  char* end;
  char* out;
  char** table;
  int count;
};

constexpr int kGoOn = -1;

inline char* copyRun(char* out, const char* from, const char* to) {
  copyBytes(out, from, static_cast<size_t>(to - from));
  return out + (to - from);
}

inline bool stopsAt(const Element& e, char c) { return e.stops[static_cast<unsigned char>(c)]; }

// One element against the line: kGoOn, or the scan's result. Inlined where the element is
// a constant, so that only its own kind's code is left.
[[gnu::always_inline]] inline int scanElement(const Element& e, ScanState& st) {
  char* s = st.s;
  while (blank(static_cast<unsigned char>(*s))) ++s;  // the NUL at end is no blank
  if (s == st.end) return st.count;
  char* stop = s;
  switch (e.kind) {
    case Kind::Literal:
      if (static_cast<uint8_t>(*s) != e.upper && static_cast<uint8_t>(*s) != e.lower) return 0;
      st.s = s + 1;
      return kGoOn;
    case Kind::Fail:
      return 0;
    case Kind::Rest:  // the line's rest (a title) at once; up to a terminator, a short run
      st.table[st.count++] = st.out;
      if (!e.terminated) {
        stop = st.end;
      } else {
        while (!stopsAt(e, *stop)) ++stop;
      }
      break;
    case Kind::Word:
      st.table[st.count++] = st.out;
      while (!stopsAt(e, *stop)) ++stop;
      break;
    case Kind::Number:
      st.table[st.count++] = st.out;
      if (*s == '-') *st.out++ = *s++;
      stop = s;
      while (!stopsAt(e, *stop)) ++stop;
      if (stop == s) return 0;  // no digit after the optional "-"
      break;
  }
  st.out = copyRun(st.out, s, stop);
  *st.out++ = '\0';
  st.s = stop;
  return stop == st.end ? st.count : kGoOn;
}

// Trims the line in its buffer as ScanFields does; the scan's start.
inline ScanState startScan(char* line, size_t length, char* fieldBuffer, char** fieldTable) {
  while (length > 0 && blank(static_cast<unsigned char>(line[length - 1]))) line[--length] = '\0';
  return ScanState{line, line + length, fieldBuffer, fieldTable, 0};
}

}  // namespace scan_detail

// A pattern as a template argument: FixedScan<"%s %d">.
template <size_t N>
struct PatternText {
  char text[N];
  consteval PatternText(const char (&pattern)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = pattern[i];
  }
};

template <PatternText Pattern>
class FixedScan {
  struct Elements {
    std::array<scan_detail::Element, sizeof(Pattern.text)> items{};
    size_t count = 0;
  };
  static constexpr Elements take() {
    Elements out;
    scan_detail::parse(Pattern.text, [&out](const scan_detail::Element& e) { out.items[out.count++] = e; });
    return out;
  }
  static constexpr Elements kElements = take();

  // Element I with its kind and bytes as constants, so that only its own code is left.
  template <size_t I>
  [[gnu::always_inline]] static bool step(scan_detail::ScanState& st, int& result) {
    static constexpr const scan_detail::Element& e = kElements.items[I];
    result = scan_detail::scanElement(e, st);
    return result == scan_detail::kGoOn;
  }

  template <size_t... I>
  static int scanAll(scan_detail::ScanState& st, std::index_sequence<I...>) {
    int result = scan_detail::kGoOn;
    static_cast<void>((step<I>(st, result) && ...));
    return result == scan_detail::kGoOn ? st.count : result;
  }

 public:
  static int scan(char* line, size_t length, char* fieldBuffer, char** fieldTable) {
    char* fieldsEnd = nullptr;
    return scan(line, length, fieldBuffer, fieldTable, &fieldsEnd);
  }
  // The same, telling where the fields end (just past the last one's NUL), so that the
  // caller knows every field's length without counting.
  static int scan(char* line, size_t length, char* fieldBuffer, char** fieldTable, char** fieldsEnd) {
    scan_detail::ScanState st = scan_detail::startScan(line, length, fieldBuffer, fieldTable);
    const int count = scanAll(st, std::make_index_sequence<kElements.count>{});
    *fieldsEnd = st.out;
    return count;
  }
};

// The same for a pattern known only at run time.
class ScanPattern {
 public:
  explicit ScanPattern(const char* pattern);
  int scan(char* line, size_t length, char* fieldBuffer, char** fieldTable) const;

 private:
  std::array<scan_detail::Element, 32> elements_{};
  size_t count_ = 0;
  const char* tooLong_ = nullptr;  // a pattern of more elements is left to ScanFields
};

}  // namespace zphn
