// make_screen.cpp: the screen for an emulation setting (0 TTY, 1 ANSI).
#include "ansi_screen.h"
#include "tty_screen.h"

namespace zephyn::terminal {

std::unique_ptr<Screen> makeScreen(Emulation emulation, int rows, int columns, size_t historyLimit) {
  if (emulation == Emulation::Ansi) return std::make_unique<AnsiScreen>(rows, columns, historyLimit);
  return std::make_unique<TtyScreen>(rows, columns, historyLimit);
}

}  // namespace zephyn::terminal
