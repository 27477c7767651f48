// key_string.h: the key-string notation of SENDKEYS and the user buttons, read into single keystrokes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephyn::shell {

// One keystroke: a character key (`character`, as written: letter case gives no Shift), or a
// named key (`name` in capitals, "ENTER", "F5", ...), with the modifiers written before it.
struct KeyStroke {
  char character = 0;
  std::string name;
  bool alt = false, ctrl = false, shift = false;
  bool operator==(const KeyStroke&) const = default;
};

// "%" before a key means Alt, "^" Ctrl, "+" Shift; a modifier before "(...)" applies to every
// key inside; "{NAME}" or "{NAME n}" is a named key (n times); "{%}", "{^}", "{+}", "{~}",
// "{{}", "{}}", "{(}", "{)}" are those characters; "~" is Enter. Text that cannot be read (an
// unclosed brace, an unknown name) is typed as the characters it is made of, so nothing is lost
// and nothing unexpected is pressed. At most 256 repetitions per key.
std::vector<KeyStroke> parseKeyString(std::string_view keys);

// The keys that carry out the command line's SCRIPT option: Alt+F, E, the name, Alt+O.
std::string scriptKeys(std::string_view scriptFile);

}  // namespace zephyn::shell
