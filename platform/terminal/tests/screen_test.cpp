// screen_test.cpp: TTY passes text through; ANSI interprets cursor, clearing and colour sequences.
#include "zephyn/terminal/screen.h"

#include <gtest/gtest.h>

using namespace zephyn::terminal;

TEST(TtyScreen, PassesTextThroughLineByLine) {
  auto s = makeScreen(Emulation::Tty, 3, 20);
  s->write("Host Name: ");
  s->write("CIS\r\nUser ID: ");
  EXPECT_EQ(s->rowText(0), "Host Name: CIS");
  EXPECT_EQ(s->rowText(1), "User ID:");
  EXPECT_EQ(s->cursor().row, 1);
  EXPECT_EQ(s->cursor().column, 9);
  // Escape sequences are not interpreted: they show as they came.
  s->write("\x1b[2J");
  EXPECT_EQ(s->rowText(1), "User ID: \x1b[2J");
  EXPECT_EQ(s->history(), "Host Name: CIS\r\nUser ID: \x1b[2J");
}

TEST(TtyScreen, ScrollsWhenFullAndWrapsLongLines) {
  auto s = makeScreen(Emulation::Tty, 2, 4);
  s->write("a\r\nb\r\nc\r\n123456");
  EXPECT_EQ(s->rowText(0), "1234");
  EXPECT_EQ(s->rowText(1), "56");
  EXPECT_EQ(s->rowText(2), "");
}

TEST(TtyScreen, HistoryKeepsTheNewestTextWithinItsLimit) {
  auto s = makeScreen(Emulation::Tty, 25, 80, 1000);
  for (int i = 0; i < 200; ++i) s->write("line " + std::to_string(i) + "\r\n");
  std::string h = s->history();
  EXPECT_LE(h.size(), 1000u);
  EXPECT_NE(h.find("line 199\r\n"), std::string::npos);
  EXPECT_EQ(h.find("line 0\r\n"), std::string::npos);
  EXPECT_EQ(h.rfind("line ", 0), 0u);   // cut at a line start
}

TEST(AnsiScreen, CursorMovesClearingAndColours) {
  auto s = makeScreen(Emulation::Ansi, 5, 20);
  int changes = 0;
  s->onChange([&] { ++changes; });
  s->write("junk\x1b[2J\x1b[3;5HHi\x1b[1;31mR\x1b[0m");
  EXPECT_EQ(s->rowText(0), "");
  EXPECT_EQ(s->rowText(2), "    HiR");
  EXPECT_EQ(s->cursor().row, 2);
  EXPECT_EQ(s->cursor().column, 7);
  Cell r = s->cell(2, 6);
  EXPECT_EQ(r.text, "R");
  EXPECT_TRUE(r.bold);
  EXPECT_FALSE(r.defaultColours);
  EXPECT_GT(r.foreground >> 16, 0u);   // red
  EXPECT_TRUE(s->cell(2, 4).defaultColours);
  EXPECT_GT(changes, 0);
}

TEST(AnsiScreen, CursorReportsAreAnsweredThroughTheSender) {
  auto s = makeScreen(Emulation::Ansi, 5, 20);
  std::string answer;
  s->onAnswer([&](std::string_view b) { answer.append(b); });
  s->write("cafe\r\n\x1b[6n");
  EXPECT_EQ(s->rowText(0), "cafe");
  EXPECT_EQ(answer, "\x1b[2;1R");
}
