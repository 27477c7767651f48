// ansi_screen.h: the ANSI screen, libvterm's parser, state and screen layers underneath.
#pragma once

#include "history.h"

// Puts libvterm behind the Screen interface: text and sizes go in through the overrides, while
// reply bytes and changed row ranges pass to the base through answer() and damaged().
struct VTerm;
struct VTermScreen;

namespace zephyn::terminal {

class AnsiScreen : public HistoryScreen {
 public:
  AnsiScreen(int rows, int columns, size_t historyLimit);
  ~AnsiScreen() override;
  // A copy would hold the same raw libvterm pointers as the original, so copying is ruled out.
  AnsiScreen(const AnsiScreen&) = delete;
  AnsiScreen& operator=(const AnsiScreen&) = delete;

  Emulation emulation() const override { return Emulation::Ansi; }
  void write(std::string_view text) override;
  int rows() const override;
  int columns() const override;
  void resize(int rows, int columns) override;
  std::string rowText(int row) const override;
  Cell cell(int row, int column) const override;
  CursorPosition cursor() const override;
  void clear() override;

  void answer(const char* bytes, size_t n) { sendAnswer(std::string_view(bytes, n)); }
  void damaged(int firstRow, int lastRow) { markRows(firstRow, lastRow); }

 private:
  void reset();

  VTerm* vt_;
  // In libvterm the screen layer belongs to its VTerm and is freed with it, so this pointer is
  // valid only as long as vt_.
  VTermScreen* screen_;
};

}  // namespace zephyn::terminal
