// keys_test.cpp: typed keys and clipboard text become the bytes the host expects, per emulation.
#include "zephyn/terminal/keys.h"

#include <gtest/gtest.h>

using namespace zephyn::terminal;

// Checks the key table under both emulations, then the encoding of typed and pasted text, by
// comparing exact bytes. In the table, only the last four keys send the same bytes under both.
TEST(Keys, CursorFunctionAndEditingKeysSendAnsiSequencesOnlyUnderAnsi) {
  struct Case {
    Key key;
    std::string ansi, tty;
  } cases[] = {
      {Key::Up, "\x1b[A", ""},       {Key::Down, "\x1b[B", ""},      {Key::Right, "\x1b[C", ""},
      {Key::Left, "\x1b[D", ""},     {Key::Home, "\x1b[H", ""},      {Key::End, "\x1b[F", ""},
      {Key::Insert, "\x1b[2~", ""},  {Key::Delete, "\x1b[3~", ""},   {Key::PageUp, "\x1b[5~", ""},
      {Key::PageDown, "\x1b[6~", ""}, {Key::F1, "\x1bOP", ""},       {Key::F4, "\x1bOS", ""},
      {Key::F5, "\x1b[15~", ""},     {Key::F10, "\x1b[21~", ""},     {Key::F12, "\x1b[24~", ""},
      {Key::Enter, "\r", "\r"},      {Key::Backspace, "\b", "\b"},   {Key::Tab, "\t", "\t"},
      {Key::Escape, "\x1b", "\x1b"},
  };
  for (const auto& c : cases) {
    // The key's number in the message tells which case failed, since the loop shares one line for
    // them all.
    EXPECT_EQ(keyBytes(c.key, Emulation::Ansi), c.ansi) << static_cast<int>(c.key);
    EXPECT_EQ(keyBytes(c.key, Emulation::Tty), c.tty) << static_cast<int>(c.key);
  }
}

TEST(Keys, TypedTextAndClipboardText) {
  EXPECT_EQ(typedBytes(U"GO WRITERS\n"), "GO WRITERS\r");
  // U+00E9 is 233 and stays as the byte 0xE9; U+20AC is above 255 and leaves nothing, so the
  // result ends with the blank.
  EXPECT_EQ(typedBytes(U"caf\u00e9 \u20ac"), "caf\xe9 ") << "Latin-1 kept, the rest dropped";
  EXPECT_EQ(clipboardBytes(U"one\r\ntwo\nthree", false), "one\rtwo\rthree");
  EXPECT_EQ(clipboardBytes(U"one\r\ntwo\nthree", true), "one\rtwo\rthree\r");
  EXPECT_EQ(clipboardBytes(U"", true), "\r");
  // A lone CR becomes LF while line ends are joined, then CR again in typedBytes().
  EXPECT_EQ(clipboardBytes(U"a\rb", false), "a\rb");
}
