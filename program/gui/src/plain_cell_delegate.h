// plain_cell_delegate.h: a light item delegate for the list window's long lists: plain text per cell, the fitted texts kept.
#pragma once

#include "zephyn/gui/latin1_glyphs.h"

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStyledItemDelegate>

#include <optional>

class QAbstractItemModel;

namespace zephyn::gui {

// Paints a cell as the styled delegate would for these lists (selection, check box, focus,
// alignment, the text elided at the right), without its general text layout: one line of
// plain text, fitted to its cell once (placed from the font's kept Latin-1 glyphs where it
// can be) and kept until the model's rows change. Clicks on the check box are still the
// styled delegate's, over the same check box rectangle.
class PlainCellDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit PlainCellDelegate(QAbstractItemModel* model, QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  struct Fitted {
    int width = -1;  // the room it was fitted to
    int advance = 0;
    bool placed = false;  // drawn as run; otherwise text is laid out when drawn
    QGlyphRun run;
    QString text;
  };
  const Fitted& fitted(const QModelIndex& index, const QStyleOptionViewItem& option, int width) const;
  const Latin1Glyphs& glyphsFor(const QFont& font) const;
  void drawCheck(QPainter* painter, QStyle* style, const QStyleOptionViewItem& check) const;
  void forget() { fitted_.clear(); }

  mutable QHash<quint64, Fitted> fitted_;
  mutable std::optional<Latin1Glyphs> glyphs_;  // of the font last drawn in
  mutable QHash<quint64, QPixmap> checks_;  // a check box drawn once per look and size
  mutable qint64 checksPalette_ = 0;        // ... in these colours
};

}  // namespace zephyn::gui
