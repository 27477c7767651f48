// flood_label.cpp: painting the status line's percentage bar under its text.
#include "flood_label.h"

#include <QPainter>

#include <algorithm>

namespace zephyn::gui {

// Draws a label's plain text over a bar whose width follows a percentage. setPercent() stores the
// clamped value and asks for a repaint, in which paintEvent() reads it.
FloodLabel::FloodLabel(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setTextFormat(Qt::PlainText);
  setMinimumWidth(40);
  // The text's width is ignored, so a long status cannot widen the window.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void FloodLabel::setPercent(int percent) {
  percent = std::clamp(percent, -1, 100);
  if (percent == percent_) return;
  percent_ = percent;
  update();
}

void FloodLabel::paintEvent(QPaintEvent* event) {
  if (percent_ >= 0) {
    QPainter p(this);
    QRect bar = contentsRect();
    // Rounds down: 150 pixels at 33 percent give 49.
    bar.setWidth(bar.width() * percent_ / 100);
    p.fillRect(bar, palette().color(QPalette::Highlight).lighter(150));
  }
  // Comes last, so the text lies over the bar.
  QLabel::paintEvent(event);
}

}  // namespace zephyn::gui
