// tty_screen.cpp: the TTY emulation: text goes to the screen as it is; only line ends, backspace and tabs move.
#include "tty_screen.h"

namespace zephyn::terminal {

// Keeps the screen as a queue of lines with the cursor on the last one. write() records the raw
// text in the history, feeds it to put() byte by byte, marks the rows touched and notifies once at
// the end. newLine() and resize() drop lines from the front to keep at most rows_ of them.
TtyScreen::TtyScreen(int rows, int columns, size_t historyLimit)
    : HistoryScreen(historyLimit), rows_(rows < 1 ? 1 : rows), columns_(columns < 1 ? 1 : columns) {
  lines_.assign(1, std::string());
}

void TtyScreen::write(std::string_view text) {
  if (text.empty()) return;
  history_.append(text);
  // Marked before anything moves, so that the row the cursor leaves is reported too.
  markRows(cursor().row, cursor().row);
  for (char c : text) {
    put(c);
    markRows(cursor().row, cursor().row);
  }
  notifyChange();
}

void TtyScreen::put(char c) {
  std::string& line = lines_.back();
  switch (c) {
    case '\r': column_ = 0; return;
    case '\n': newLine(); return;
    case '\b': if (column_ > 0) --column_; return;
    case '\a': return;
    // Stops lie every 8 columns, so column 3 goes to 8 and 8 to 16, held at the last column.
    // Nothing is stored here; a gap is filled when the next character arrives.
    case '\t': column_ = (column_ / 8 + 1) * 8; if (column_ >= columns_) column_ = columns_ - 1; return;
    default: break;
  }
  // A full line wraps only when another character comes, so a CR LF right after it makes no extra
  // empty line.
  if (column_ >= columns_) {
    newLine();
    // Starting again makes `line` refer to the new last line; column_ is now 0 and columns_ at
    // least 1, so this happens once.
    return put(c);
  }
  // After a tab the cursor can stand past the line's end: "a\tb" on a wide screen becomes a, seven
  // blanks, b.
  if (static_cast<int>(line.size()) <= column_) line.resize(column_ + 1, ' ');
  lines_.back()[column_++] = c;
}

int TtyScreen::firstShown() const {
  int first = static_cast<int>(lines_.size()) - rows_;
  return first < 0 ? 0 : first;
}

void TtyScreen::newLine() {
  lines_.emplace_back();
  column_ = 0;
  if (static_cast<int>(lines_.size()) > rows_) markAllRows();   // every shown row moved up
  while (static_cast<int>(lines_.size()) > rows_) lines_.pop_front();
}

std::string TtyScreen::rowText(int row) const {
  int index = firstShown() + row;   // rows fill from the top until the screen is full
  if (row < 0 || index >= static_cast<int>(lines_.size())) return "";
  std::string s = lines_[index];
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

Cell TtyScreen::cell(int row, int column) const {
  Cell c;
  std::string s = rowText(row);
  c.text.assign(1, column >= 0 && column < static_cast<int>(s.size()) ? s[column] : ' ');
  return c;
}

CursorPosition TtyScreen::cursor() const {
  return {static_cast<int>(lines_.size()) - 1 - firstShown(), column_};
}

void TtyScreen::resize(int rows, int columns) {
  rows_ = rows < 1 ? 1 : rows;
  columns_ = columns < 1 ? 1 : columns;
  while (static_cast<int>(lines_.size()) > rows_) lines_.pop_front();
  markAllRows();
  notifyChange();
}

void TtyScreen::clear() {
  // One empty line must remain, because put() reads lines_.back() and cursor() counts from the
  // last line.
  lines_.assign(1, std::string());
  column_ = 0;
  history_.clear();
  markAllRows();
  notifyChange();
}

}  // namespace zephyn::terminal
