// plain_cell_delegate.cpp: the list window's cells drawn with plain calls: selection, check box, focus frame and the fitted text as a kept glyph run.
#include "plain_cell_delegate.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace zephyn::gui {

namespace {
// Rows beyond a few screens are forgotten rather than kept: scrolling far fits anew.
constexpr qsizetype kMostKept = 4096;

quint64 keyOf(const QModelIndex& index) {
  return (static_cast<quint64>(static_cast<quint32>(index.row())) << 32) | static_cast<quint32>(index.column());
}
}  // namespace

PlainCellDelegate::PlainCellDelegate(QAbstractItemModel* model, QObject* parent) : QStyledItemDelegate(parent) {
  // A kept text belongs to a row and column: whatever moves or changes texts forgets them all.
  connect(model, &QAbstractItemModel::modelReset, this, [this] { forget(); });
  connect(model, &QAbstractItemModel::layoutChanged, this, [this] { forget(); });
  connect(model, &QAbstractItemModel::rowsInserted, this, [this] { forget(); });
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { forget(); });
  connect(model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            if (roles.isEmpty() || roles.contains(Qt::DisplayRole)) forget();
          });
}

const Latin1Glyphs& PlainCellDelegate::glyphsFor(const QFont& font) const {
  if (!glyphs_ || glyphs_->font() != font) {
    glyphs_.emplace(font);
    fitted_.clear();  // runs hold the glyphs of the font they were placed in
  }
  return *glyphs_;
}

// The text placed once for its room; a text the kept glyphs cannot show is measured and cut by
// the text layout, and laid out again when drawn.
const PlainCellDelegate::Fitted& PlainCellDelegate::fitted(const QModelIndex& index, const QStyleOptionViewItem& option,
                                                           int width) const {
  const Latin1Glyphs& glyphs = glyphsFor(option.font);
  Fitted& f = fitted_[keyOf(index)];
  if (f.width == width) return f;
  f.width = width;
  f.text = index.data(Qt::DisplayRole).toString();
  if (std::optional<PlacedText> placed = glyphs.fit(f.text, width)) {
    f.placed = true;
    f.run = std::move(placed->run);
    f.advance = placed->advance;
    f.text.clear();
    return f;
  }
  f.placed = false;
  f.run = QGlyphRun();
  const QFontMetrics& metrics = option.fontMetrics;
  f.advance = metrics.horizontalAdvance(f.text);
  if (f.advance > width) {
    f.text = metrics.elidedText(f.text, Qt::ElideRight, width);
    f.advance = metrics.horizontalAdvance(f.text);
  }
  return f;
}

// The style draws a check box with gradients and curves; a list shows hundreds that look alike.
void PlainCellDelegate::drawCheck(QPainter* painter, QStyle* style, const QStyleOptionViewItem& check) const {
  constexpr QStyle::State kLook = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected |
                                  QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_MouseOver;
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const quint64 key = (static_cast<quint64>(check.state & kLook) << 32) ^ (static_cast<quint64>(check.rect.width()) << 16) ^
                      static_cast<quint64>(check.rect.height()) ^ (static_cast<quint64>(ratio * 4) << 56);
  if (check.palette.cacheKey() != checksPalette_) {
    checks_.clear();
    checksPalette_ = check.palette.cacheKey();
  }
  auto at = checks_.find(key);
  if (at == checks_.end()) {
    QPixmap picture(check.rect.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    QStyleOptionViewItem atOrigin(check);
    atOrigin.rect = QRect(QPoint(0, 0), check.rect.size());
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &atOrigin, &p, check.widget);
    p.end();
    at = checks_.insert(key, picture);
  }
  painter->drawPixmap(check.rect.topLeft(), *at);
}

void PlainCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (fitted_.size() > kMostKept) fitted_.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
  const bool selected = option.state & QStyle::State_Selected;
  if (selected) painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));

  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
  if (index.flags() & Qt::ItemIsUserCheckable) {
    QStyleOptionViewItem check(option);
    check.features |= QStyleOptionViewItem::HasCheckIndicator;
    check.checkState = static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt());
    check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &check, widget);
    check.state &= ~QStyle::State_HasFocus;
    check.state |= check.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    drawCheck(painter, style, check);
    textRect.setLeft(check.rect.right() + 1 + margin);
  }

  if (textRect.width() > 0) {
    const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    const Fitted& f = fitted(index, option, textRect.width());
    int x = textRect.left();
    if (align & Qt::AlignRight) x = textRect.right() + 1 - f.advance;
    else if (align & Qt::AlignHCenter) x = textRect.left() + (textRect.width() - f.advance) / 2;
    const int y = textRect.top() + (textRect.height() - option.fontMetrics.height()) / 2 + option.fontMetrics.ascent();
    const QColor colour = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    if (f.placed) {
      const QPen pen = painter->pen();
      painter->setPen(colour);
      if (!f.run.isEmpty()) painter->drawGlyphRun(QPointF(x, y), f.run);
      painter->setPen(pen);
    } else {
      painter->save();
      painter->setPen(colour);
      painter->setFont(option.font);
      painter->drawText(QPoint(x, y), f.text);
      painter->restore();
    }
  }

  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = option.rect;
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
}

}  // namespace zephyn::gui
