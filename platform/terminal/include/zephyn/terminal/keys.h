// keys.h: what a key typed into the terminal sends to the host: its character, or its ANSI sequence.
#pragma once

#include "zephyn/terminal/screen.h"

#include <string>

namespace zephyn::terminal {

// The keys that are not characters. F1..F12 are consecutive.
enum class Key {
  Up, Down, Right, Left, Home, End, Insert, Delete, PageUp, PageDown,
  Enter, Backspace, Tab, Escape,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// The bytes a key sends. Enter, Backspace, Tab and Escape send their control character in both
// emulations; the cursor, editing and function keys send their VT100/xterm sequences under ANSI and
// nothing under TTY (a plain terminal has no such keys).
std::string keyBytes(Key key, Emulation emulation);

// The bytes typed text sends: each character below 256 as its byte (a Latin-1 text), newlines as
// carriage returns (the host ends lines with CR); characters beyond Latin-1 are dropped.
std::string typedBytes(const std::u32string& text);

// Clipboard text for "&Send": line ends (CR LF, LF) become single carriage returns; `withReturn`
// adds one at the end ("Se&nd with CR").
std::string clipboardBytes(const std::u32string& text, bool withReturn);

}  // namespace zephyn::terminal
