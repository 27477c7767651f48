// forum_row_delegate.h: draws the main window's forum rows from titles laid out once per forum and icons kept as pixmaps.
#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QStyledItemDelegate>

#include <vector>

namespace zephyn::gui {

// A title as it is drawn in a text area of a given size. Under an icon: wrapped at word boundaries,
// each line centred, from the top; in a row: one line in the middle. A line wider than the area, and
// the last line that fits when lines are left out, end in "…".
struct TitleLines {
  struct Line {
    QPointF at;  // top left, relative to the area
    QStaticText text;
  };
  std::vector<Line> lines;
  QRectF bounds;  // the lines' extent, relative to the area
};
TitleLines layOutTitle(const QString& title, const QFont& font, const QSize& area, bool underIcon);

// A view switch repaints every row shown, and laying out and shaping each title again was most of
// that paint. This delegate keeps each forum's title laid out for its row (until the title, the
// font or the row's size changes) and each icon as a pixmap at the shown size, so a repaint only
// draws: the same drawing for every row, plain, selected or marked.
class ForumRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The table was reloaded or sorted: forum positions mean other forums now.
  void forget();
  int layoutsMade() const { return layoutsMade_; }  // titles laid out so far (each is kept)

 private:
  struct Geometry {
    QRect check, icon, text;  // relative to the row's top left
  };
  struct CachedTitle {
    QString title;
    QFont font;
    QSize area;
    bool underIcon = false;
    TitleLines laidOut;
  };

  Geometry geometryOf(const QStyleOptionViewItem& option) const;
  const TitleLines& titleOf(int position, const QStyleOptionViewItem& option, const QSize& area) const;
  QPixmap pixmapOf(const QStyleOptionViewItem& option, qreal ratio) const;

  mutable std::vector<CachedTitle> titles_;  // by the forum's table position
  mutable QHash<qint64, QPixmap> pixmaps_;   // by the icon's cache key, at pixmapSize_
  mutable QSize pixmapSize_;
  mutable qreal pixmapRatio_ = 0;
  mutable int layoutsMade_ = 0;
};

}  // namespace zephyn::gui
