// receive_filter.cpp: the receive translation table and the filter-file line form.
#include "zephyn/serial/receive_filter.h"

#include "zephyn/text/ascii.h"

#include <cctype>
#include <cstdlib>

namespace zephyn::serial {

// Translates received bytes through a table with one optional text per byte value. An entry
// without a text passes its byte through, while an empty text drops it. apply runs translate over
// a block and keeps nothing between calls, so a block may be split anywhere.
void ReceiveFilter::clearAll() {
  for (auto& e : table_) e.reset();
}

void ReceiveFilter::set(unsigned char byte, std::string replacement, bool active) {
  if (active)
    table_[byte] = std::move(replacement);
  else
    table_[byte].reset();
}

void ReceiveFilter::translate(unsigned char byte, std::string& out) const {
  const auto& e = table_[byte];
  if (e)
    out += *e;
  else
    out += static_cast<char>(byte);
}

std::string ReceiveFilter::apply(std::string_view bytes) const {
  std::string out;
  out.reserve(bytes.size() + 8);
  for (char c : bytes) translate(static_cast<unsigned char>(c), out);
  return out;
}

void ReceiveFilter::installStandard() {
  // Low bytes other than NUL, LF and CR get no entry below, so an earlier replacement would
  // survive without this.
  clearAll();
  // Each pass also handles the byte 128 higher: 193 becomes "A" (65), and 138 is dropped like LF
  // (10).
  for (int c = 0; c < 128; ++c) {
    if (c == 0 || c == 10) {
      set(static_cast<unsigned char>(c), "");
      set(static_cast<unsigned char>(c + 128), "");
    } else if (c == 13) {
      set(13, "\r\n");
      set(13 + 128, "\r\n");
    } else {
      set(static_cast<unsigned char>(c + 128), std::string(1, static_cast<char>(c)));
    }
  }
}

namespace {

// One side of a filter line; false when it names no character.
bool filterCharacter(const std::string& side, std::string& out) {
  if (side.empty()) return out.clear(), true;
  if (side.size() == 1) return out.assign(1, side[0]), true;
  if (side.size() == 2 && side[0] == '^') {
    char l = text::asciiUpper(side[1]);
    // The letter's distance from '@' is the control code: "^M" gives 77 - 64 = 13, and "^m" the
    // same after upper-casing.
    if (l >= '@' && l <= '_') return out.assign(1, static_cast<char>(l - '@')), true;
    if (side[1] == '^') return out.assign(1, '^'), true;
  }
  // At most three digits may follow; a lone "#" was already taken as itself above.
  if (side[0] == '#' && side.size() <= 4) {
    for (size_t i = 1; i < side.size(); ++i)
      if (!std::isdigit(static_cast<unsigned char>(side[i]))) return false;
    long n = std::strtol(side.c_str() + 1, nullptr, 10);
    if (n < 0 || n > 255) return false;
    return out.assign(1, static_cast<char>(n)), true;
  }
  return false;
}

}  // namespace

bool parseFilterLine(const std::string& line, unsigned char& byte, std::string& replacement) {
  auto eq = line.find('=', 1);   // the character itself may be "="
  if (eq == std::string::npos) return false;
  std::string from, to;
  // An empty left side passes filterCharacter, so the size check is what refuses it; an empty
  // right side is valid.
  if (!filterCharacter(text::trim(line.substr(0, eq)), from) || from.size() != 1) return false;
  if (!filterCharacter(text::trim(line.substr(eq + 1)), to)) return false;
  // The outputs are written only once both sides parse, so a refused line leaves the caller's
  // values alone.
  byte = static_cast<unsigned char>(from[0]);
  replacement = to;
  return true;
}

}  // namespace zephyn::serial
