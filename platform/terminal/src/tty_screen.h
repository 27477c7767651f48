// tty_screen.h: the TTY screen.
#pragma once

#include "history.h"

#include <deque>

namespace zephyn::terminal {

// A screen of plain text lines: writes extend or overwrite the last line through put() and
// newLine(), and the row, cell and cursor queries read the same lines.
class TtyScreen : public HistoryScreen {
 public:
  TtyScreen(int rows, int columns, size_t historyLimit);
  Emulation emulation() const override { return Emulation::Tty; }
  void write(std::string_view text) override;
  int rows() const override { return rows_; }
  int columns() const override { return columns_; }
  void resize(int rows, int columns) override;
  std::string rowText(int row) const override;
  Cell cell(int row, int column) const override;
  CursorPosition cursor() const override;
  void clear() override;

 private:
  void put(char c);
  void newLine();
  int firstShown() const;

  int rows_, columns_;
  // Equals columns_ after a full line, until the next character wraps.
  int column_ = 0;
  // Between calls it holds 1 to rows_ lines, the cursor's being the last.
  std::deque<std::string> lines_;
};

}  // namespace zephyn::terminal
