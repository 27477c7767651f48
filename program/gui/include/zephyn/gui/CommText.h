// CommText.h: the terminal screen of the terminal window: paints the engine's screen, sends typed keys.
#pragma once

#include "zephyn/terminal/screen.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFont>
#include <QStringList>

#include <vector>

namespace zephyn::gui {

// Shows a terminal::Screen (TTY or ANSI: colours, attributes, cursor) with the text that scrolled off
// above it. Nothing typed is inserted: every key goes out through keysTyped at once. Changes are
// coalesced and only the rows that changed are repainted.
class CommText : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CommText(QWidget* parent = nullptr);

  // The screen shown (not owned); nullptr shows nothing.
  void setScreen(terminal::Screen* screen);
  terminal::Screen* screen() const { return screen_; }
  void setTextFont(const QFont& font);
  // The screen changed these rows (0-based, inclusive); the repaint follows on the next event round.
  void rowsChanged(int first, int last);

  // The text of the screen rows, joined by newlines (trailing blank rows dropped).
  QString screenText() const;
  QString selectedText() const;
  bool hasSelection() const { return selectionStart_ != selectionEnd_; }
  void copy();            // Ctrl+Ins
  void cut();             // Shift+Del: the screen's text cannot be taken away, so it is a copy that ends the selection
  void deleteSelection(); // Del: ends the selection
  void selectAll();

  // Rows painted by the last repaints (for measuring that only changed rows are drawn).
  int paintedRowCount() const { return paintedRows_; }
  void resetPaintedRowCount() { paintedRows_ = 0; }

 signals:
  void keysTyped(const QByteArray& bytes);
  void pasteRequested();
  void selectionChanged(bool hasSelection);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void scrollContentsBy(int dx, int dy) override;
  bool event(QEvent* event) override;

 private:
  struct Position {
    int line = 0, column = 0;   // line: 0 is the first scroll-back line; screen rows follow the scroll-back
    bool operator<(const Position& o) const { return line < o.line || (line == o.line && column < o.column); }
    bool operator==(const Position& o) const { return line == o.line && column == o.column; }
    bool operator!=(const Position& o) const { return !(*this == o); }
  };
  void flushChanges();
  void countScrollBack();
  void loadScrollBack() const;
  void updateScrollRange();
  int firstShownLine() const;
  int totalLines() const { return scrollBackLines_ + (screen_ ? screen_->rows() : 0); }
  QString lineText(int line) const;
  Position positionAt(const QPoint& point) const;
  bool selected(int line, int column) const;
  void paintScreenRow(QPainter& p, int row, int y) const;
  void paintPlainLine(QPainter& p, int line, int y) const;
  void sendKey(QKeyEvent* event);

  terminal::Screen* screen_ = nullptr;
  QFont font_;
  int cellWidth_ = 8, cellHeight_ = 16, ascent_ = 12;
  terminal::RowRange pending_;
  bool flushQueued_ = false;
  QElapsedTimer lastFlush_;
  bool scrollBackStale_ = true;
  int scrollBackLines_ = 0;                    // lines that scrolled off the top
  mutable bool scrollBackLoaded_ = false;
  mutable std::vector<QString> scrollBack_;    // their texts, oldest first, without escapes; read when shown
  Position selectionStart_, selectionEnd_;
  bool selecting_ = false;
  int paintedRows_ = 0;
};

}  // namespace zephyn::gui
