// keys.cpp: the bytes of typed keys and of clipboard text sent to the host.
#include "zephyn/terminal/keys.h"

namespace zephyn::terminal {

// Turns keys and text into the bytes for the host. keyBytes() settles Enter, Backspace, Tab and
// Escape first, alike for both emulations; the other keys listed have a sequence only under Ansi
// and give an empty string otherwise. clipboardBytes() reduces line ends to LF and leaves the
// encoding to typedBytes().
std::string keyBytes(Key key, Emulation emulation) {
  switch (key) {
    case Key::Enter: return "\r";
    case Key::Backspace: return "\b";
    case Key::Tab: return "\t";
    case Key::Escape: return "\x1b";
    default: break;
  }
  if (emulation != Emulation::Ansi) return "";
  switch (key) {
    case Key::Up: return "\x1b[A";
    case Key::Down: return "\x1b[B";
    case Key::Right: return "\x1b[C";
    case Key::Left: return "\x1b[D";
    case Key::Home: return "\x1b[H";
    case Key::End: return "\x1b[F";
    case Key::Insert: return "\x1b[2~";
    case Key::Delete: return "\x1b[3~";
    case Key::PageUp: return "\x1b[5~";
    case Key::PageDown: return "\x1b[6~";
    case Key::F1: return "\x1bOP";
    case Key::F2: return "\x1bOQ";
    case Key::F3: return "\x1bOR";
    case Key::F4: return "\x1bOS";
    case Key::F5: return "\x1b[15~";
    case Key::F6: return "\x1b[17~";
    case Key::F7: return "\x1b[18~";
    case Key::F8: return "\x1b[19~";
    case Key::F9: return "\x1b[20~";
    case Key::F10: return "\x1b[21~";
    case Key::F11: return "\x1b[23~";
    case Key::F12: return "\x1b[24~";
    default: return "";
  }
}

// A character below 256 becomes the one byte of its number; a higher one is dropped without a
// substitute, so the result can be shorter than the text.
std::string typedBytes(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c == U'\n') out += '\r';
    else if (c < 256) out += static_cast<char>(c);
  }
  return out;
}

std::string clipboardBytes(const std::u32string& text, bool withReturn) {
  std::u32string joined;
  joined.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Skipping the CR leaves its LF to stand for the pair; without this "a\r\nb" would send two
    // CRs.
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') continue;   // CR LF: one CR
    joined += text[i] == U'\r' ? U'\n' : text[i];
  }
  std::string out = typedBytes(joined);
  // Added whatever the text ends with: "a\n" gives two CRs, and empty text gives one.
  if (withReturn) out += '\r';
  return out;
}

}  // namespace zephyn::terminal
