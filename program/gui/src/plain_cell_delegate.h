// plain_cell_delegate.h: a light item delegate for the list window's long lists: plain text per cell, placed from kept glyphs.
#pragma once

#include "zephyn/gui/latin1_glyphs.h"

#include <QGlyphRun>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

#include <memory>
#include <string_view>

namespace zephyn::gui {

// A model whose cells show Latin-1 texts it already holds: the delegate reads them as they are,
// not as a QString made for every cell on every paint. What it gives is what the model's
// display role gives.
class Latin1Cells {
 public:
  virtual std::string_view cellText(int row, int column) const = 0;

 protected:
  ~Latin1Cells() = default;
};

// Paints a cell as the styled delegate would for these lists (selection, check box, focus,
// alignment, the text elided at the right), without its general text layout: one line of
// plain text, placed from the font's kept Latin-1 glyphs where it can be and through the text
// layout otherwise. Nothing is kept per cell, so a sort or a reload has nothing to forget.
// Clicks on the check box are still the styled delegate's, over the same check box rectangle.
class PlainCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // cells: where the texts are read (the model's display role when there is none).
  explicit PlainCellDelegate(const Latin1Cells* cells, QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const Latin1Glyphs& glyphsFor(const QStyleOptionViewItem& option) const;
  bool placeText(const QModelIndex& index, const QStyleOptionViewItem& option, int width) const;
  QRect checkRect(QStyle* style, const QStyleOptionViewItem& option) const;
  void drawCheck(QPainter* painter, QStyle* style, const QStyleOptionViewItem& option, const QRect& at,
                 Qt::CheckState checkState) const;
  void drawText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, const QRect& room,
                const QColor& colour) const;

  const Latin1Cells* cells_;
  mutable std::shared_ptr<const Latin1Glyphs> glyphs_;  // of the font last drawn in ...
  mutable int lineHeight_ = 0;                          // ... and its line's height
  mutable int lineAscent_ = 0;                          // ... and ascent
  mutable GlyphPlacement placement_;                    // the cell being drawn ...
  mutable QGlyphRun run_;                               // ... drawn over it
  mutable QHash<quint64, QPixmap> checks_;              // a check box drawn once per look and size
  mutable qint64 checksPalette_ = 0;                    // ... in these colours
  mutable QRect checkAt_;                               // where the check box sits in a cell ...
  mutable quint64 checkAtKey_ = 0;                      // ... of this size, direction and style
};

}  // namespace zephyn::gui
