// cached_scroll_bar.h: a scroll bar that keeps its groove as a picture and draws the slider and arrows over it.
#pragma once

#include <QPixmap>
#include <QScrollBar>
#include <QString>

namespace zephyn::gui {

// The forum table's scroll bar changes its range on every view switch, and the style drawing the
// whole bar again (gradients down its full length) was the largest part of that repaint. The groove
// is drawn once per size, style and colours (kept in the pixmap cache, so bars alike share it, also
// those of a window opened again); the slider, the page areas and the arrows are drawn over it each
// time. While the mouse is on the bar or it is
// pressed the style draws it all, as its parts light up then. Where the style paints the bar over
// its whole area (it does not fade in over the rows), the bar says it is opaque, which spares
// repainting the frame and the window under it.
class CachedScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  explicit CachedScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Everything the fixed parts' picture depends on; an arrow may look different at either end.
  struct Look {
    QSize size;
    qreal ratio = 0;
    int state = 0;
    int direction = 0;
    qint64 palette = 0;
    const QStyle* style = nullptr;
    bool atMinimum = false;
    bool atMaximum = false;
    bool operator==(const Look&) const = default;
  };
  void followStyle();
  Look lookOf(const QStyleOptionSlider& option) const;
  static QString pictureKey(const Look& look);

  QPixmap picture_;
  Look pictureLook_;  // what picture_ shows; compared on every paint, the shared key made only on a change
};

}  // namespace zephyn::gui
