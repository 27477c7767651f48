// terminal_safe.cpp: control characters of shown text in caret form.
#include "terminal_safe.h"

namespace zephyn::app {

std::string terminalSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\t' || (u >= 0x20 && u != 0x7f)) {
      out += c;
    } else {
      out += '^';
      out += u == 0x7f ? '?' : static_cast<char>(u + 0x40);
    }
  }
  return out;
}

}  // namespace zephyn::app
