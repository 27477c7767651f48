// screen.h: the terminal screen the window renders: rows of cells written through an emulation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zephyn::terminal {

enum class Emulation { Tty = 0, Ansi = 1 };

struct Cell {
  std::string text;              // the character (Latin-1 byte, or UTF-8 for wider ones); " " when empty
  bool bold = false, underline = false, reverse = false, blink = false;
  uint32_t foreground = 0xC0C0C0, background = 0x000000;   // 0xRRGGBB
  bool defaultColours = true;
};

struct CursorPosition {
  int row = 0, column = 0;
};

// The screen rows a write changed, first to last (0-based, inclusive); empty when nothing changed.
struct RowRange {
  int first = 0, last = -1;
  bool empty() const { return last < first; }
  void include(int from, int to) {
    if (to < from) return;
    if (empty()) {
      first = from;
      last = to;
    } else {
      first = from < first ? from : first;
      last = to > last ? to : last;
    }
  }
  bool operator==(const RowRange& o) const { return (empty() && o.empty()) || (first == o.first && last == o.last); }
};

class Screen {
 public:
  virtual ~Screen() = default;
  virtual Emulation emulation() const = 0;
  // Writes received text through the emulation.
  virtual void write(std::string_view text) = 0;
  virtual int rows() const = 0;
  virtual int columns() const = 0;
  virtual void resize(int rows, int columns) = 0;
  // The text of one screen row, trailing blanks removed.
  virtual std::string rowText(int row) const = 0;
  virtual Cell cell(int row, int column) const = 0;
  virtual CursorPosition cursor() const = 0;
  // Everything shown since the start or the last clear, newest last, within the screen's text limit.
  virtual std::string history() const = 0;
  virtual void clear() = 0;

  // Called once after each write (or resize, clear) that changed what is shown, with the rows it
  // changed: a window repaints only those. A cursor that moved damages the rows it left and entered.
  void onChange(std::function<void(RowRange)> listener) { changed_ = std::move(listener); }
  // Answers the emulation sends back to the host (cursor position reports and the like).
  void onAnswer(std::function<void(std::string_view)> sender) { answer_ = std::move(sender); }

 protected:
  void markRows(int first, int last) { damage_.include(first < 0 ? 0 : first, last >= rows() ? rows() - 1 : last); }
  void markAllRows() { markRows(0, rows() - 1); }
  // Reports the rows marked since the last report, if any.
  void notifyChange() {
    RowRange changed = damage_;
    damage_ = RowRange{};
    if (!changed.empty() && changed_) changed_(changed);
  }
  void sendAnswer(std::string_view bytes) {
    if (answer_) answer_(bytes);
  }

 private:
  std::function<void(RowRange)> changed_;
  RowRange damage_;
  std::function<void(std::string_view)> answer_;
};

// A screen of the given emulation; `historyLimit` bounds the kept text (the oldest part is cut).
std::unique_ptr<Screen> makeScreen(Emulation emulation, int rows = 25, int columns = 80, size_t historyLimit = 32000);

}  // namespace zephyn::terminal
