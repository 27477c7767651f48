// flood_label.h: the status line with a flood bar: its text over a bar filled to a percentage.
#pragma once

#include <QLabel>

namespace zephyn::gui {

class FloodLabel : public QLabel {
 public:
  explicit FloodLabel(QWidget* parent = nullptr);
  // -1 hides the bar (no transfer runs).
  void setPercent(int percent);
  int percent() const { return percent_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int percent_ = -1;
};

}  // namespace zephyn::gui
