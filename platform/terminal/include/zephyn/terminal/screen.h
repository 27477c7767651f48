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

  // Called after each write that changed what is shown.
  void onChange(std::function<void()> listener) { changed_ = std::move(listener); }
  // Answers the emulation sends back to the host (cursor position reports and the like).
  void onAnswer(std::function<void(std::string_view)> sender) { answer_ = std::move(sender); }

 protected:
  void notifyChange() {
    if (changed_) changed_();
  }
  void sendAnswer(std::string_view bytes) {
    if (answer_) answer_(bytes);
  }

 private:
  std::function<void()> changed_;
  std::function<void(std::string_view)> answer_;
};

// A screen of the given emulation; `historyLimit` bounds the kept text (the oldest part is cut).
std::unique_ptr<Screen> makeScreen(Emulation emulation, int rows = 25, int columns = 80, size_t historyLimit = 32000);

}  // namespace zephyn::terminal
