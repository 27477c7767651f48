// screen_test.cpp: TTY passes text through; ANSI interprets cursor, clearing and colour sequences.
#include "zephyn/terminal/screen.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zephyn::terminal;

// Drives both emulations through makeScreen() and the Screen interface alone, by writing host text
// and reading back rows, cells, cursor and history. The TTY tests cover raw text, scrolling,
// wrapping and the history limit; the ANSI tests cover escape sequences and replies. The
// ScreenDamage tests compare the row ranges passed to onChange() with those a window has to
// repaint.
TEST(TtyScreen, PassesTextThroughLineByLine) {
  auto s = makeScreen(Emulation::Tty, 3, 20);
  s->write("Host Name: ");
  s->write("CIS\r\nUser ID: ");
  EXPECT_EQ(s->rowText(0), "Host Name: CIS");
  EXPECT_EQ(s->rowText(1), "User ID:");
  EXPECT_EQ(s->cursor().row, 1);
  // The row text above loses its trailing blank, but the cursor still counts it: "User ID: " is 9
  // characters long.
  EXPECT_EQ(s->cursor().column, 9);
  // Escape sequences are not interpreted: they show as they came.
  s->write("\x1b[2J");
  EXPECT_EQ(s->rowText(1), "User ID: \x1b[2J");
  EXPECT_EQ(s->history(), "Host Name: CIS\r\nUser ID: \x1b[2J");
}

TEST(TtyScreen, ScrollsWhenFullAndWrapsLongLines) {
  auto s = makeScreen(Emulation::Tty, 2, 4);
  // Each line end past the second row drops the top line, and the 5 wraps at column 4, which
  // pushes "c" out as well.
  s->write("a\r\nb\r\nc\r\n123456");
  EXPECT_EQ(s->rowText(0), "1234");
  EXPECT_EQ(s->rowText(1), "56");
  // Row 2 is outside a screen of two rows and reads as empty.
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
  s->onChange([&](RowRange) { ++changes; });
  s->write("junk\x1b[2J\x1b[3;5HHi\x1b[1;31mR\x1b[0m");
  EXPECT_EQ(s->rowText(0), "");
  // The sequence 3;5H counts from 1, so the H stands at row 2, column 4 when counted from 0.
  EXPECT_EQ(s->rowText(2), "    HiR");
  EXPECT_EQ(s->cursor().row, 2);
  EXPECT_EQ(s->cursor().column, 7);
  Cell r = s->cell(2, 6);
  EXPECT_EQ(r.text, "R");
  EXPECT_TRUE(r.bold);
  EXPECT_FALSE(r.defaultColours);
  EXPECT_GT(r.foreground >> 16, 0u);   // red
  // The H was written before the colour sequence, so it keeps the default colours.
  EXPECT_TRUE(s->cell(2, 4).defaultColours);
  EXPECT_GT(changes, 0);
}

TEST(AnsiScreen, CursorReportsAreAnsweredThroughTheSender) {
  auto s = makeScreen(Emulation::Ansi, 5, 20);
  std::string answer;
  s->onAnswer([&](std::string_view b) { answer.append(b); });
  s->write("cafe\r\n\x1b[6n");
  EXPECT_EQ(s->rowText(0), "cafe");
  // The line end put the cursor at row 1, column 0, which the report gives counted from 1.
  EXPECT_EQ(answer, "\x1b[2;1R");
}

// What a window repaints: one report per write, naming exactly the rows that write changed.
TEST(ScreenDamage, EachWriteReportsTheRowsItChanged) {
  struct Case {
    Emulation emulation;
    std::string before, write;
    RowRange expected;
  };
  const Case cases[] = {
      {Emulation::Tty, "", "Host Name: ", {0, 0}},
      {Emulation::Tty, "a\r\n", "b", {1, 1}},
      {Emulation::Tty, "a\r\nb", "\r\nc", {1, 2}},            // the row left and the row entered
      {Emulation::Tty, "a\r\nb\r\nc\r\nd", "\r\ne", {0, 3}},  // a full screen scrolls: every row moved
      {Emulation::Tty, "a", "\a", {0, 0}},                     // the cursor row, though nothing moved
      {Emulation::Ansi, "", "Hi", {0, 0}},
      {Emulation::Ansi, "", "\x1b[3;5HHi", {0, 2}},           // cursor left row 0 for row 2
      {Emulation::Ansi, "top\x1b[3;1Hx", "\x1b[3;2Hy", {2, 2}},
      {Emulation::Ansi, "x", "\x1b[2J", {0, 3}},
  };
  for (const Case& c : cases) {
    auto s = makeScreen(c.emulation, 4, 20);
    s->write(c.before);
    std::vector<RowRange> reports;
    // Set only after the first write, so the reports come from the second write alone.
    s->onChange([&](RowRange r) { reports.push_back(r); });
    s->write(c.write);
    // Stops the test on a wrong count, because the next lines read reports[0].
    ASSERT_EQ(reports.size(), 1u) << c.write;
    EXPECT_EQ(reports[0].first, c.expected.first) << c.write;
    EXPECT_EQ(reports[0].last, c.expected.last) << c.write;
  }
}

TEST(ScreenDamage, ResizeAndClearRepaintEveryRowAndEmptyWritesReportNothing) {
  for (Emulation e : {Emulation::Tty, Emulation::Ansi}) {
    auto s = makeScreen(e, 4, 20);
    std::vector<RowRange> reports;
    s->onChange([&](RowRange r) { reports.push_back(r); });
    s->write("");
    EXPECT_TRUE(reports.empty());
    s->clear();
    s->resize(6, 30);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], (RowRange{0, 3}));
    // The resize reports the rows of the new size, 0 to 5, not those of the old one.
    EXPECT_EQ(reports[1], (RowRange{0, 5}));
  }
}
