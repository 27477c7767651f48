// plain_cell_delegate.cpp: the list window's cells drawn with plain calls: selection, check box, focus frame and the fitted text as a glyph run.
#include "plain_cell_delegate.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>

namespace zephyn::gui {

// cells may be null; the text then comes from the model's display role instead of its stored
// bytes.
PlainCellDelegate::PlainCellDelegate(const Latin1Cells* cells, QObject* parent)
    : QStyledItemDelegate(parent), cells_(cells) {}

const Latin1Glyphs& PlainCellDelegate::glyphsFor(const QStyleOptionViewItem& option) const {
  // Painting asks this for each cell, so the glyphs and line measures are kept until a cell comes
  // with another font. They must change together, or the text would sit on the old font's
  // baseline.
  if (!glyphs_ || glyphs_->font() != option.font) {
    glyphs_ = Latin1Glyphs::of(option.font);
    lineHeight_ = option.fontMetrics.height();
    lineAscent_ = option.fontMetrics.ascent();
    // Starting from a new run drops the pointers that an earlier setRawData left in it.
    run_ = QGlyphRun();
    run_.setRawFont(glyphs_->rawFont());
  }
  return *glyphs_;
}

// The cell's text placed for its room, read from the model's own bytes where it keeps them.
bool PlainCellDelegate::placeText(const QModelIndex& index, const QStyleOptionViewItem& option, int width) const {
  // The result goes into placement_, which the next cell overwrites. False means the font or a
  // character is outside what the kept glyphs cover, and placement_ then holds nothing usable.
  const Latin1Glyphs& glyphs = glyphsFor(option);
  if (cells_) {
    const std::string_view text = cells_->cellText(index.row(), index.column());
    return glyphs.fit(QLatin1StringView(text.data(), static_cast<qsizetype>(text.size())), width, placement_);
  }
  return glyphs.fit(index.data(Qt::DisplayRole).toString(), width, placement_);
}

// A text the kept glyphs cannot show is measured, cut and drawn by the text layout.
void PlainCellDelegate::drawText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                 const QRect& room, const QColor& colour) const {
  const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
  const bool placed = placeText(index, option, room.width());
  QString text;
  // Only good when the text was placed; otherwise it is replaced by the measured width below.
  int advance = placement_.advance;
  if (!placed) {
    const std::string_view bytes = cells_ ? cells_->cellText(index.row(), index.column()) : std::string_view();
    text = cells_ ? QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))
                  : index.data(Qt::DisplayRole).toString();
    const QFontMetrics& metrics = option.fontMetrics;
    advance = metrics.horizontalAdvance(text);
    if (advance > room.width()) {
      text = metrics.elidedText(text, Qt::ElideRight, room.width());
      advance = metrics.horizontalAdvance(text);
    }
  }
  int x = room.left();
  // QRect::right() is the last pixel inside, hence the 1: a room from 10 with width 100 has
  // right() 109, and a text 30 wide starts at 80 and ends at the room's edge.
  if (align & Qt::AlignRight) x = room.right() + 1 - advance;
  else if (align & Qt::AlignHCenter) x = room.left() + (room.width() - advance) / 2;
  // Text is drawn from its baseline: with a room 20 high, a line height of 16 and an ascent of 13,
  // y is 2 + 13 = 15 below the top.
  const int y = room.top() + (room.height() - lineHeight_) / 2 + lineAscent_;
  if (placed) {
    // The run is empty for an empty text and for a room narrower than the ellipsis.
    if (placement_.glyphs.isEmpty()) return;
    // setRawData does not copy: the run reads the arrays of placement_, which must stay unchanged
    // until it is drawn.
    run_.setRawData(placement_.glyphs.data(), placement_.positions.data(), static_cast<int>(placement_.glyphs.size()));
    // Most cells are drawn in the painter's own colour: its pen is changed only for the others.
    const QPen& pen = painter->pen();
    if (pen.brush().style() == Qt::SolidPattern && pen.color() == colour) {
      painter->drawGlyphRun(QPointF(x, y), run_);
      return;
    }
    // This has to be a copy, as pen refers to the painter's own pen, which setPen changes.
    const QPen was = pen;
    painter->setPen(colour);
    painter->drawGlyphRun(QPointF(x, y), run_);
    painter->setPen(was);
    return;
  }
  painter->save();
  painter->setPen(colour);
  painter->setFont(option.font);
  painter->drawText(QPoint(x, y), text);
  painter->restore();
}

// Every cell of a column has the check box at the same place: the style is asked once per cell size.
QRect PlainCellDelegate::checkRect(QStyle* style, const QStyleOptionViewItem& option) const {
  const QStyleOptionViewItem::ViewItemFeatures features = option.features | QStyleOptionViewItem::HasCheckIndicator;
  // The key packs the cell's size, direction, features and part of the style's address, but not
  // its position, so cells of one size in different rows share an answer.
  const quint64 key = (static_cast<quint64>(option.rect.width() & 0xFFFF) << 48) |
                      (static_cast<quint64>(option.rect.height() & 0xFFFF) << 32) |
                      (static_cast<quint64>(option.direction == Qt::RightToLeft) << 31) |
                      (static_cast<quint64>(features.toInt()) << 16) |
                      (static_cast<quint64>(reinterpret_cast<quintptr>(style)) & 0xFFFF);
  // A null rectangle means nothing was kept yet, or that the style gave none; the style is then
  // asked again.
  if (key != checkAtKey_ || checkAt_.isNull()) {
    QStyleOptionViewItem atOrigin(option);
    atOrigin.features = features;
    // The style answers for a cell at the origin and the result is moved afterwards: a box at (3,
    // 2) in a cell at (40, 100) lands at (43, 102).
    atOrigin.rect = QRect(QPoint(0, 0), option.rect.size());
    checkAt_ = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &atOrigin, option.widget);
    checkAtKey_ = key;
  }
  return checkAt_.translated(option.rect.topLeft());
}

// The style draws a check box with gradients and curves; a list shows hundreds that look alike.
void PlainCellDelegate::drawCheck(QPainter* painter, QStyle* style, const QStyleOptionViewItem& option, const QRect& at,
                                  Qt::CheckState checkState) const {
  // Only these state bits enter the key; a difference in any other does not make a new picture.
  // Focus is taken out of the state below because paint draws the frame itself.
  constexpr QStyle::State kLook = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected |
                                  QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_MouseOver;
  const QStyle::State state = (option.state & ~QStyle::State_HasFocus) |
                              (checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  // The pixel ratio goes in as quarters, 1.25 as 5 and 1.5 as 6, so a list moved to a screen of
  // another scale gets pictures of its own.
  const quint64 key = (static_cast<quint64>(state & kLook) << 32) ^ (static_cast<quint64>(at.width()) << 16) ^
                      static_cast<quint64>(at.height()) ^ (static_cast<quint64>(ratio * 4) << 56);
  // The key says nothing of colours, so a changed palette has to empty the pictures kept here.
  if (option.palette.cacheKey() != checksPalette_) {
    checks_.clear();
    checksPalette_ = option.palette.cacheKey();
  }
  auto kept = checks_.find(key);
  if (kept == checks_.end()) {
    // Lists alike share the pictures, also those of a window opened again.
    const QString shared = QStringLiteral("zephyn list check %1 %2 %3 %4")
                               .arg(key)
                               .arg(checksPalette_)
                               .arg(reinterpret_cast<quintptr>(style))
                               .arg(style->name());
    QPixmap picture;
    // The shared cache may drop a picture at any time, which is why each one found or drawn is
    // also kept in checks_.
    if (!QPixmapCache::find(shared, &picture)) {
      // The pixmap is sized in device pixels and then told its ratio, so the style still draws in
      // logical units: a 13 pixel box at ratio 2 has 26 by 26 device pixels.
      picture = QPixmap(at.size() * ratio);
      picture.setDevicePixelRatio(ratio);
      picture.fill(Qt::transparent);
      QPainter p(&picture);
      QStyleOptionViewItem check(option);
      check.features |= QStyleOptionViewItem::HasCheckIndicator;
      check.checkState = checkState;
      check.state = state;
      check.rect = QRect(QPoint(0, 0), at.size());
      style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, &p, option.widget);
      // Painting has to end before the pixmap is handed to the cache.
      p.end();
      QPixmapCache::insert(shared, picture);
    }
    kept = checks_.insert(key, picture);
  }
  painter->drawPixmap(at.topLeft(), *kept);
}

// Draws from back to front: the selection, the check box, the text and the focus frame. An
// unselected cell gets no background here, so what the view painted beneath shows through.
void PlainCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
  const bool selected = option.state & QStyle::State_Selected;
  if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));

  // The same margin is used at both ends of the cell and again between the check box and the text.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
  if (index.flags() & Qt::ItemIsUserCheckable) {
    const QRect at = checkRect(style, option);
    drawCheck(painter, style, option, at, static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt()));
    // Only the left edge moves: a box whose last pixel is 15, with a margin of 3, puts the text at
    // 19. In a narrow column this can leave no width, which the test below catches.
    textRect.setLeft(at.right() + 1 + margin);
  }

  if (textRect.width() > 0)
    drawText(painter, option, index, textRect,
             option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));

  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    // Only the common part of the item's option is assigned, as the two are different option
    // types; the background colour is set separately.
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect;
    // Some styles draw a focus frame only after the keyboard has been used, so the state says that
    // it was.
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
}

}  // namespace zephyn::gui
