// CommText.cpp: painting the terminal screen row by row, its scroll-back, selection and typed keys.
#include "zephyn/gui/CommText.h"

#include "zephyn/terminal/keys.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zephyn::gui {

namespace {

// Shows a terminal screen with its scroll-back above it, and turns keys and the mouse into host
// bytes and a selection. Lines share one numbering: those below scrollBackLines_ are old text from
// the screen's history, the rest are live rows, and the scroll bar's value is the first line
// shown. Changes are gathered by rowsChanged and applied together in flushChanges, which recounts
// the scroll-back, then sets the scroll range, then repaints. Painting, selection and clicks all
// work in whole cells measured by setTextFont.
QColor colourOf(uint32_t rgb) { return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }

const QColor kDefaultForeground(0xC0, 0xC0, 0xC0);
const QColor kDefaultBackground(0, 0, 0);
const QColor kSelection(0x33, 0x66, 0xCC);
constexpr qint64 kFrameMs = 16;

// A text the host sent, as the lines it showed: escape sequences and control characters other than tabs
// are left out (the scroll-back is text only; colours live on the screen).
std::vector<QString> plainLines(const std::string& text) {
  // There is one line from the start, so an empty text still gives one empty line, which matches
  // the "1 +" in countScrollBack.
  std::vector<QString> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == 0x1b) {
      if (i + 1 < text.size() && text[i + 1] == '[') {
        // Skips to the sequence's final byte; the loop's own ++i then passes it. In ESC "[31mA"
        // the scan stops at "m" and the next character read is "A".
        i += 2;
        while (i < text.size() && !(text[i] >= 0x40 && text[i] <= 0x7e)) ++i;
      } else {
        // Any other escape is taken as two bytes: ESC and the one after it.
        ++i;
      }
      continue;
    }
    if (c == '\n') {
      lines.emplace_back();
      continue;
    }
    if (c == '\t') {
      // Pads to the next multiple of 8: a line of 5 characters gets 3 spaces, one of 8 gets a full
      // 8.
      lines.back() += QString(8 - lines.back().size() % 8, ' ');
      continue;
    }
    if (c < 0x20 || c == 0x7f) continue;
    // One byte becomes one Latin-1 character, the same reading lineText gives the live rows.
    lines.back() += QChar(c);
  }
  return lines;
}

// Gives nothing for keys without a terminal meaning of their own; sendKey then falls back to the
// text the key typed.
std::optional<terminal::Key> terminalKey(int qtKey) {
  using terminal::Key;
  switch (qtKey) {
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Backspace: return Key::Backspace;
    case Qt::Key_Tab: return Key::Tab;
    case Qt::Key_Escape: return Key::Escape;
    default: break;
  }
  // Works by offset, so both enumerations must keep F1 to F12 consecutive: Qt's F3 is 2 past its
  // F1 and lands 2 past Key::F1.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (qtKey - Qt::Key_F1));
  return std::nullopt;
}

}  // namespace

CommText::CommText(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("CommText");
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  // Qt no longer clears the viewport before painting, so paintEvent has to fill its whole area
  // itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setCursor(Qt::IBeamCursor);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

// The selection is dropped because its line numbers belonged to the former screen. The recount and
// the repaint wait for the queued flush.
void CommText::setScreen(terminal::Screen* screen) {
  screen_ = screen;
  selectionStart_ = selectionEnd_ = {};
  scrollBackStale_ = true;
  rowsChanged(0, screen ? screen->rows() - 1 : 0);
}

void CommText::setTextFont(const QFont& font) {
  font_ = font;
  font_.setStyleHint(QFont::TypeWriter);
  font_.setFixedPitch(true);
  // A cell is a whole number of pixels; the font's own advance often is not. The difference goes into
  // the letter spacing, so that a run of text drawn at once ends where its cells end (the cursor, the
  // selection and a click all go by cells).
  font_.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  // Measured with the spacing back at 0, as the font passed in may carry spacing of its own. An
  // advance of 7.2 gives cells of 8 pixels and a spacing of 0.8, so ten letters end at 80 instead
  // of 72.
  const qreal advance = QFontMetricsF(font_).horizontalAdvance('M');
  cellWidth_ = std::max(1, static_cast<int>(std::ceil(advance)));
  if (cellWidth_ > advance) font_.setLetterSpacing(QFont::AbsoluteSpacing, cellWidth_ - advance);
  QFontMetrics m(font_);
  // At least 1, because scrolling, painting and hit testing divide by the cell height.
  cellHeight_ = std::max(1, m.height());
  ascent_ = m.ascent();
  updateGeometry();
  viewport()->update();
}

void CommText::rowsChanged(int first, int last) {
  pending_.include(first, last);
  scrollBackStale_ = true;
  // A timer is already running; its flush will cover the rows just added to pending_.
  if (flushQueued_) return;
  flushQueued_ = true;
  // One repaint for everything that arrives before the window's next event round, and at most one a frame:
  // a fast line changes the screen far more often than anybody can see.
  const qint64 sinceLast = lastFlush_.isValid() ? lastFlush_.elapsed() : kFrameMs;
  // If the last flush was 5 ms ago the timer waits 11 ms; after 16 ms or more, or before any
  // flush, it waits 0 and runs from the event loop.
  QTimer::singleShot(static_cast<int>(std::max<qint64>(0, kFrameMs - sinceLast)), this, [this] { flushChanges(); });
}

void CommText::flushChanges() {
  flushQueued_ = false;
  lastFlush_.restart();
  // The count comes before the range, which depends on it, and both come before the rectangle
  // below, since updateScrollRange may move the first shown line.
  if (scrollBackStale_) countScrollBack();
  updateScrollRange();
  if (pending_.empty()) return;
  int top = (scrollBackLines_ - firstShownLine() + pending_.first) * cellHeight_;
  int height = (pending_.last - pending_.first + 1) * cellHeight_;
  viewport()->update(QRect(0, top, viewport()->width(), height));
  pending_ = terminal::RowRange{};
}

// Counting the lines is cheap and done on every change; their texts are only made when scrolled into view.
void CommText::countScrollBack() {
  scrollBackStale_ = false;
  scrollBackLoaded_ = false;
  if (!screen_) {
    scrollBackLines_ = 0;
    return;
  }
  const std::string text = screen_->history();
  int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  // The last lines of the text are those on the screen; what came before them scrolled off.
  scrollBackLines_ = std::max(0, lines - screen_->rows());
}

// Fills the cached texts on first use after a recount, which is why a const method may do it.
void CommText::loadScrollBack() const {
  if (scrollBackLoaded_) return;
  scrollBackLoaded_ = true;
  scrollBack_ = screen_ ? plainLines(screen_->history()) : std::vector<QString>();
  // Cuts off the lines that are still on the screen and makes the size equal scrollBackLines_, the
  // bound lineText checks before indexing.
  scrollBack_.resize(static_cast<size_t>(scrollBackLines_));
}

// A view that showed the newest text keeps showing it; one scrolled back stays where it is.
void CommText::updateScrollRange() {
  QScrollBar* bar = verticalScrollBar();
  // Must be read before setRange changes the maximum. With 24 rows visible, growth from 130 to 131
  // lines moves the maximum from 106 to 107, and only a view that stood at 106 follows.
  const bool atEnd = bar->value() >= bar->maximum();
  const int visible = std::max(1, viewport()->height() / cellHeight_);
  bar->setPageStep(visible);
  bar->setRange(0, std::max(0, totalLines() - visible));
  if (atEnd) bar->setValue(bar->maximum());
}

int CommText::firstShownLine() const { return verticalScrollBar()->value(); }

QString CommText::lineText(int line) const {
  if (line < scrollBackLines_) {
    if (line < 0) return {};
    loadScrollBack();
    return scrollBack_[static_cast<size_t>(line)];
  }
  if (!screen_) return {};
  return QString::fromLatin1(screen_->rowText(line - scrollBackLines_));
}

// Blank rows below the last text are dropped; blank rows between texts stay.
QString CommText::screenText() const {
  if (!screen_) return {};
  QStringList rows;
  for (int r = 0; r < screen_->rows(); ++r) rows << QString::fromLatin1(screen_->rowText(r));
  while (!rows.isEmpty() && rows.back().isEmpty()) rows.removeLast();
  return rows.join('\n');
}

// The selection is half open, from the earlier end up to but not including the later one,
// whichever way the mouse was dragged. Equal ends select nothing.
bool CommText::selected(int line, int column) const {
  Position a = std::min(selectionStart_, selectionEnd_), b = std::max(selectionStart_, selectionEnd_);
  Position here{line, column};
  return !(here < a) && here < b;
}

QString CommText::selectedText() const {
  if (!hasSelection()) return {};
  Position a = std::min(selectionStart_, selectionEnd_), b = std::max(selectionStart_, selectionEnd_);
  QStringList lines;
  for (int line = a.line; line <= b.line && line < totalLines(); ++line) {
    QString text = lineText(line);
    int from = line == a.line ? a.column : 0;
    int to = line == b.line ? b.column : static_cast<int>(text.size());
    // The start column can lie past the end of a short line: with 10 characters and a start at 40
    // the length is held at 0, not -30, and the line adds an empty piece.
    lines << text.mid(from, std::max(0, to - from));
  }
  return lines.join('\n');
}

void CommText::copy() {
  if (hasSelection()) QApplication::clipboard()->setText(selectedText());
}

void CommText::cut() {
  copy();
  deleteSelection();
}

// Only the highlight goes; the text on the screen and in the scroll-back is untouched, so cut
// amounts to a copy that also deselects.
void CommText::deleteSelection() {
  if (!hasSelection()) return;
  selectionStart_ = selectionEnd_ = {};
  viewport()->update();
  emit selectionChanged(false);
}

void CommText::selectAll() {
  selectionStart_ = {0, 0};
  selectionEnd_ = {totalLines() - 1, static_cast<int>(lineText(totalLines() - 1).size())};
  viewport()->update();
  emit selectionChanged(hasSelection());
}

CommText::Position CommText::positionAt(const QPoint& point) const {
  int line = firstShownLine() + std::max(0, point.y()) / cellHeight_;
  // Rounds to the nearest boundary between cells, where a selection can begin or end. With cells 8
  // wide, x = 11 gives column 1 and x = 12 gives column 2.
  int column = (std::max(0, point.x()) + cellWidth_ / 2) / cellWidth_;
  line = std::clamp(line, 0, std::max(0, totalLines() - 1));
  return {line, column};
}

void CommText::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  p.setFont(font_);
  const QRect area = event->rect();
  p.fillRect(area, kDefaultBackground);
  int first = std::max(0, area.top() / cellHeight_);
  int last = area.bottom() / cellHeight_;
  for (int visible = first; visible <= last; ++visible) {
    int line = firstShownLine() + visible;
    if (line >= totalLines()) break;
    int y = visible * cellHeight_;
    int row = line - scrollBackLines_;
    if (row >= 0) paintScreenRow(p, row, y);
    else paintPlainLine(p, line, y);
    ++paintedRows_;
  }
}

void CommText::paintPlainLine(QPainter& p, int line, int y) const {
  QString text = lineText(line);
  p.setPen(kDefaultForeground);
  for (int column = 0; column < text.size(); ++column) {
    QRect cell(column * cellWidth_, y, cellWidth_, cellHeight_);
    if (selected(line, column)) p.fillRect(cell, kSelection);
    p.drawText(cell.x(), y + ascent_, QString(text[column]));
  }
}

void CommText::paintScreenRow(QPainter& p, int row, int y) const {
  const int line = scrollBackLines_ + row;
  const int columns = screen_->columns();
  const terminal::CursorPosition cursor = screen_->cursor();
  // Runs of cells that look alike are drawn as one text.
  int column = 0;
  while (column < columns) {
    terminal::Cell cell = screen_->cell(row, column);
    QColor fg = cell.defaultColours ? kDefaultForeground : colourOf(cell.foreground);
    QColor bg = cell.defaultColours ? kDefaultBackground : colourOf(cell.background);
    if (cell.reverse) std::swap(fg, bg);
    bool inSelection = selected(line, column);
    QString run = QString::fromUtf8(cell.text.empty() ? std::string(" ") : cell.text);
    // A single byte is taken as Latin-1, because a lone byte above 0x7f is not valid UTF-8. Empty
    // cells count as a space, so later letters of the run keep their columns.
    if (cell.text.size() == 1) run = QChar(static_cast<unsigned char>(cell.text[0]));
    int end = column + 1;
    while (end < columns) {
      terminal::Cell next = screen_->cell(row, end);
      if (next.bold != cell.bold || next.underline != cell.underline || next.reverse != cell.reverse ||
          next.defaultColours != cell.defaultColours || next.foreground != cell.foreground ||
          next.background != cell.background || selected(line, end) != inSelection)
        break;
      run += next.text.size() == 1 ? QString(QChar(static_cast<unsigned char>(next.text[0])))
                                   : QString::fromUtf8(next.text.empty() ? std::string(" ") : next.text);
      ++end;
    }
    QRect box(column * cellWidth_, y, (end - column) * cellWidth_, cellHeight_);
    p.fillRect(box, inSelection ? kSelection : bg);
    if (!run.trimmed().isEmpty()) {
      QFont f = font_;
      f.setBold(cell.bold);
      f.setUnderline(cell.underline);
      p.setFont(f);
      p.setPen(fg);
      p.drawText(box.x(), y + ascent_, run);
    }
    column = end;
  }
  // The cursor is painted after the text: a translucent block that leaves the letter readable
  // while the widget has focus, otherwise an outline.
  if (cursor.row == row && hasFocus()) p.fillRect(QRect(cursor.column * cellWidth_, y, cellWidth_, cellHeight_),
                                                  QColor(0xC0, 0xC0, 0xC0, 0xA0));
  else if (cursor.row == row) {
    p.setPen(kDefaultForeground);
    // One pixel less each way, since drawRect's one-pixel pen extends past the given width and
    // height.
    p.drawRect(QRect(cursor.column * cellWidth_, y, cellWidth_ - 1, cellHeight_ - 1));
  }
}

bool CommText::event(QEvent* event) {
  // Tab and Backtab belong to the host, not to the window's focus chain.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // Handled before the base class, whose event handling would use the key to move the focus.
      keyPressEvent(key);
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

bool CommText::focusNextPrevChild(bool) { return false; }

void CommText::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  // The editing keys of a text area: Shift+Del cuts, Ctrl+Ins copies, Shift+Ins pastes.
  if (event->key() == Qt::Key_Delete && mods == Qt::ShiftModifier) return cut();
  // The modifiers must match exactly; Ctrl+Shift+Ins, for one, goes on to sendKey.
  if (event->key() == Qt::Key_Insert && mods == Qt::ControlModifier) return copy();
  if (event->key() == Qt::Key_Insert && mods == Qt::ShiftModifier) {
    emit pasteRequested();
    return;
  }
  sendKey(event);
}

void CommText::sendKey(QKeyEvent* event) {
  terminal::Emulation emulation = screen_ ? screen_->emulation() : terminal::Emulation::Tty;
  QByteArray bytes;
  // Named keys come first because their bytes may depend on the emulation; Enter or Tab would
  // otherwise be sent as their plain text.
  if (std::optional<terminal::Key> key = terminalKey(event->key())) {
    bytes = QByteArray::fromStdString(terminal::keyBytes(*key, emulation));
  } else if (!event->text().isEmpty()) {
    std::u32string text = event->text().toStdU32String();
    bytes = QByteArray::fromStdString(terminal::typedBytes(text));
  }
  // Keys that yield no bytes, such as Shift alone, are left to the base class.
  if (bytes.isEmpty()) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  // Typing goes to the host and shows its answer: the view follows the screen again.
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  emit keysTyped(bytes);
}

void CommText::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  bool had = hasSelection();
  // Both ends start at the click, so a click without a drag leaves the selection empty.
  selectionStart_ = selectionEnd_ = positionAt(event->position().toPoint());
  selecting_ = true;
  viewport()->update();
  if (had) emit selectionChanged(false);
}

// The highlight follows the drag, but selectionChanged waits for the release.
void CommText::mouseMoveEvent(QMouseEvent* event) {
  if (!selecting_) return;
  selectionEnd_ = positionAt(event->position().toPoint());
  viewport()->update();
}

void CommText::mouseReleaseEvent(QMouseEvent* event) {
  if (!selecting_ || event->button() != Qt::LeftButton) return;
  selecting_ = false;
  selectionEnd_ = positionAt(event->position().toPoint());
  viewport()->update();
  emit selectionChanged(hasSelection());
}

void CommText::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The height decides how many lines fit, and so the page step and the maximum.
  updateScrollRange();
}

void CommText::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace zephyn::gui
