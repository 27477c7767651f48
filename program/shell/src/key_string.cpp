// key_string.cpp: reads the key-string notation ("%FE", "^C", "{ENTER}", "~") into keystrokes.
#include "zephyn/shell/key_string.h"

#include "zephyn/text/ascii.h"

#include <array>
#include <cstdlib>

namespace zephyn::shell {

namespace {

// Turns key-string notation into a list of keystrokes, and builds such a string for a script file
// name. parseKeyString walks the text once, collecting modifier signs until a key uses them up,
// and hands braces to readBraced. Text that cannot be read as a braced key is typed literally
// instead of being refused. scriptKeys braces the characters that have a meaning, so that
// parseKeyString gives the name back unchanged.
constexpr std::array<std::string_view, 43> kNamedKeys = {
    "BACKSPACE", "BS", "BKSP", "BREAK", "CAPSLOCK", "CLEAR", "DEL", "DELETE", "DOWN", "END", "ENTER",
    "ESC", "ESCAPE", "HELP", "HOME", "INS", "INSERT", "LEFT", "NUMLOCK", "PGDN", "PGUP", "PRTSC",
    "RIGHT", "SCROLLLOCK", "TAB", "UP", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",
    "F11", "F12", "F13", "F14", "F15", "F16", "SPACE"};

bool isNamedKey(const std::string& name) {
  for (std::string_view k : kNamedKeys)
    if (k == name) return true;
  return false;
}

struct Modifiers {
  bool alt = false, ctrl = false, shift = false;
};

void push(std::vector<KeyStroke>& out, KeyStroke k, const Modifiers& m) {
  k.alt = k.alt || m.alt;
  k.ctrl = k.ctrl || m.ctrl;
  k.shift = k.shift || m.shift;
  out.push_back(std::move(k));
}

void pushText(std::vector<KeyStroke>& out, std::string_view text, const Modifiers& m) {
  for (char c : text) push(out, KeyStroke{c, {}}, m);
}

// "{...}" at `i` (the "{"): returns the position after it, or npos when it is not closed.
size_t readBraced(std::string_view keys, size_t i, const Modifiers& m, std::vector<KeyStroke>& out) {
  // "{}}" is the closing brace itself.
  size_t close = keys.find('}', i + 2);
  // In "{}}" the second brace is the key and the third closes it. A bare "{}" yields an empty
  // name, which is rejected further down.
  if (i + 1 < keys.size() && keys[i + 1] == '}') close = i + 2 < keys.size() && keys[i + 2] == '}' ? i + 2 : i + 1;
  if (close == std::string_view::npos || close >= keys.size()) return std::string_view::npos;
  std::string_view inner = keys.substr(i + 1, close - i - 1);
  std::string_view name = inner;
  long count = 1;
  // A blank in first place is not a separator, so "{ }" is the space key itself. "{LEFT 3}" splits
  // into the name LEFT and the count 3.
  if (const size_t blank = inner.find(' '); blank != std::string_view::npos && blank > 0) {
    name = inner.substr(0, blank);
    char* end = nullptr;
    const std::string number(inner.substr(blank + 1));
    count = std::strtol(number.c_str(), &end, 10);
    if (end == number.c_str() || *end != 0 || count < 0) return std::string_view::npos;
    // The cap bounds how many keystrokes one pair of braces can produce.
    if (count > 256) count = 256;
  }
  const std::string upperName = text::upperCase(name);
  for (long n = 0; n < count; ++n) {
    if (name.size() == 1) push(out, KeyStroke{name[0], {}}, m);
    else if (isNamedKey(upperName)) push(out, KeyStroke{0, upperName}, m);
    else return std::string_view::npos;
  }
  return close + 1;
}

}  // namespace

std::vector<KeyStroke> parseKeyString(std::string_view keys) {
  std::vector<KeyStroke> out;
  Modifiers pending;
  Modifiers group;
  bool inGroup = false;
  for (size_t i = 0; i < keys.size();) {
    const char c = keys[i];
    // Signs add up: in "%(F+E)" the F gets Alt from the group, and the E gets Alt and Shift.
    Modifiers now{pending.alt || group.alt, pending.ctrl || group.ctrl, pending.shift || group.shift};
    if (c == '%' || c == '^' || c == '+') {
      (c == '%' ? pending.alt : c == '^' ? pending.ctrl : pending.shift) = true;
      ++i;
      continue;
    }
    // A second "(" inside a group falls through and is typed as a character; groups do not nest.
    if (c == '(' && !inGroup) {
      group = now;
      inGroup = true;
      pending = {};
      ++i;
      continue;
    }
    if (c == ')' && inGroup) {
      group = {};
      inGroup = false;
      pending = {};
      ++i;
      continue;
    }
    if (c == '{') {
      const size_t next = readBraced(keys, i, now, out);
      if (next == std::string_view::npos) {
        // The rest of the string is taken literally, including any notation in it, and parsing
        // ends.
        pushText(out, keys.substr(i), now);
        break;
      }
      i = next;
    } else if (c == '~') {
      push(out, KeyStroke{0, "ENTER"}, now);
      ++i;
    } else {
      push(out, KeyStroke{c, {}}, now);
      ++i;
    }
    // A sign outside a group holds for one key only: in "%FE" the F has Alt and the E has none.
    pending = {};
  }
  return out;
}

std::string scriptKeys(std::string_view scriptFile) {
  // The name is typed as it is: each character that means something in the notation is braced.
  std::string keys = "%FE";
  // A name such as "a+b" becomes "%FEa{+}b%O"; a closing brace becomes "{}}", the form readBraced
  // treats specially.
  for (char c : scriptFile) {
    if (std::string_view("%^+~(){}").find(c) != std::string_view::npos) {
      keys += '{';
      keys += c;
      keys += '}';
    } else {
      keys += c;
    }
  }
  return keys + "%O";
}

}  // namespace zephyn::shell
