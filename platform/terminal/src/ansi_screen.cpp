// ansi_screen.cpp: ANSI emulation through libvterm; bytes are single characters, not UTF-8 (the receive
// translation has stripped the eighth bit before text gets here).
#include "ansi_screen.h"

#include <vterm.h>

namespace zephyn::terminal {

namespace {

// Feeds received text to libvterm and reads the resulting cells back on request. During a write
// libvterm calls back into the screen: touched rows go to damaged(), replies for the host to
// answer(). notifyChange() then reports the collected rows in one call. libvterm's end_row is
// exclusive while damaged() takes an inclusive last row, hence the 1 subtracted.
int onDamage(VTermRect rect, void* user) {
  static_cast<AnsiScreen*>(user)->damaged(rect.start_row, rect.end_row - 1);
  return 1;
}
// Both rows need repainting: the old one to erase the cursor, the new one to draw it.
int onMoveCursor(VTermPos to, VTermPos from, int, void* user) {
  auto* screen = static_cast<AnsiScreen*>(user);
  screen->damaged(from.row, from.row);
  screen->damaged(to.row, to.row);
  return 1;
}
void onOutput(const char* bytes, size_t n, void* user) { static_cast<AnsiScreen*>(user)->answer(bytes, n); }

// The slots are positional: damage, moverect, movecursor. With no moverect handler, libvterm
// reports scrolled areas as damage.
const VTermScreenCallbacks kCallbacks = {onDamage, nullptr, onMoveCursor, nullptr, nullptr, nullptr, nullptr, nullptr};

std::string encode(uint32_t code) {
  // Code 0 is a cell nothing was written to; a blank keeps later characters in their columns.
  if (code == 0) return " ";
  if (code < 256) return std::string(1, static_cast<char>(code));
  std::string s;   // a character beyond Latin-1 (line drawing set): UTF-8, so a window can draw it
  if (code < 0x800) {
    s += static_cast<char>(0xC0 | (code >> 6));
  } else {
    // U+2500, a horizontal line, becomes E2 94 80.
    s += static_cast<char>(0xE0 | (code >> 12));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  }
  s += static_cast<char>(0x80 | (code & 0x3F));
  return s;
}

// Takes the colour by value, as the conversion overwrites it in place. Red, green and blue of 192
// give 0xC0C0C0.
uint32_t rgbOf(VTermScreen* screen, VTermColor colour) {
  vterm_screen_convert_color_to_rgb(screen, &colour);
  return (uint32_t(colour.rgb.red) << 16) | (uint32_t(colour.rgb.green) << 8) | colour.rgb.blue;
}

}  // namespace

AnsiScreen::AnsiScreen(int rows, int columns, size_t historyLimit) : HistoryScreen(historyLimit) {
  vt_ = vterm_new(rows < 1 ? 1 : rows, columns < 1 ? 1 : columns);
  // With UTF-8 off, each byte is a character of its own.
  vterm_set_utf8(vt_, 0);
  vterm_output_set_callback(vt_, onOutput, this);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  reset();
  notifyChange();   // nobody listens yet: drops the start-up damage
}

void AnsiScreen::reset() {
  vterm_screen_reset(screen_, 1);
}

// Frees screen_ too, which belongs to vt_.
AnsiScreen::~AnsiScreen() { vterm_free(vt_); }

void AnsiScreen::write(std::string_view text) {
  if (text.empty()) return;
  history_.append(text);
  vterm_input_write(vt_, text.data(), text.size());
  // Makes libvterm deliver damage it still holds, so that this write's report includes it.
  vterm_screen_flush_damage(screen_);
  notifyChange();
}

int AnsiScreen::rows() const {
  int r, c;
  vterm_get_size(vt_, &r, &c);
  return r;
}

int AnsiScreen::columns() const {
  int r, c;
  vterm_get_size(vt_, &r, &c);
  return c;
}

void AnsiScreen::resize(int rows, int columns) {
  vterm_set_size(vt_, rows < 1 ? 1 : rows, columns < 1 ? 1 : columns);
  // Comes after the size change because markAllRows() asks rows(): growing from 25 to 40 marks 0
  // to 39.
  markAllRows();
  notifyChange();
}

std::string AnsiScreen::rowText(int row) const {
  std::string s;
  if (row < 0 || row >= rows()) return s;
  for (int c = 0, n = columns(); c < n; ++c) {
    VTermScreenCell cell;
    if (!vterm_screen_get_cell(screen_, VTermPos{row, c}, &cell)) break;
    if (cell.width == 0) continue;   // the right half of a wide character
    s += encode(cell.chars[0]);
  }
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

Cell AnsiScreen::cell(int row, int column) const {
  Cell out;
  VTermScreenCell c;
  // A position outside the screen yields a blank cell with default attributes.
  if (!vterm_screen_get_cell(screen_, VTermPos{row, column}, &c)) {
    out.text.assign(1, ' ');
    return out;
  }
  out.text = encode(c.chars[0]);
  out.bold = c.attrs.bold;
  out.underline = c.attrs.underline != 0;
  out.reverse = c.attrs.reverse;
  out.blink = c.attrs.blink;
  // True only if both colours are defaults; the RGB values are filled in either way.
  out.defaultColours = VTERM_COLOR_IS_DEFAULT_FG(&c.fg) && VTERM_COLOR_IS_DEFAULT_BG(&c.bg);
  out.foreground = rgbOf(screen_, c.fg);
  out.background = rgbOf(screen_, c.bg);
  return out;
}

CursorPosition AnsiScreen::cursor() const {
  VTermPos p;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
  return {p.row, p.col};
}

void AnsiScreen::clear() {
  reset();
  history_.clear();
  // Marks the whole screen, so the listener repaints even rows that were already blank.
  markAllRows();
  notifyChange();
}

}  // namespace zephyn::terminal
