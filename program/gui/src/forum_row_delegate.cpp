// forum_row_delegate.cpp: lays out each forum's title once and draws the forum rows (icon, mark box, title, selection).
#include "zephyn/gui/forum_row_delegate.h"

#include "forum_list_model.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <cmath>

namespace zephyn::gui {

namespace {

QStaticText staticLine(const QString& text, const QFont& font) {
  QStaticText line(text);
  line.setTextFormat(Qt::PlainText);
  line.prepare(QTransform(), font);
  return line;
}

// The title's lines as the area breaks them: a span of the title per line.
struct Span {
  int start = 0;
  int length = 0;
  qreal height = 0;
};

std::vector<Span> breakIntoLines(const QString& title, const QFont& font, const QSize& area, bool wrap, bool& cut) {
  QTextLayout layout(title, font);
  QTextOption option;
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);
  std::vector<Span> spans;
  qreal height = 0;
  cut = false;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(area.width());
    // The first line is always kept: a row lower than one line still shows the start of its title.
    if (!spans.empty() && height + line.height() > area.height()) {
      cut = true;
      break;
    }
    spans.push_back({line.textStart(), line.textLength(), line.height()});
    height += line.height();
  }
  layout.endLayout();
  return spans;
}

QStyle* styleOf(const QStyleOptionViewItem& option) { return option.widget ? option.widget->style() : QApplication::style(); }

int marginOf(const QStyleOptionViewItem& option) {
  return styleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
}

}  // namespace

TitleLines layOutTitle(const QString& title, const QFont& font, const QSize& area, bool underIcon) {
  TitleLines out;
  if (title.isEmpty() || area.width() <= 0) return out;
  const QFontMetricsF metrics(font);
  bool cut = false;
  const std::vector<Span> spans = breakIntoLines(title, font, area, underIcon, cut);
  qreal height = 0;
  for (const Span& s : spans) height += s.height;
  // Under an icon the lines hang from the top; in a row the line sits in the middle.
  qreal y = underIcon ? 0 : std::max<qreal>(0, std::round((area.height() - height) / 2));
  for (size_t i = 0; i < spans.size(); ++i) {
    const bool last = i + 1 == spans.size();
    // The last line shown stands for the rest of the title when lines were left out.
    QString text = (last && cut ? title.mid(spans[i].start) : title.mid(spans[i].start, spans[i].length)).trimmed();
    if ((last && cut) || metrics.horizontalAdvance(text) > area.width())
      text = metrics.elidedText(last && cut ? text + QChar(0x2026) : text, Qt::ElideRight, area.width());
    const qreal width = metrics.horizontalAdvance(text);
    const qreal x = underIcon ? std::max<qreal>(0, std::round((area.width() - width) / 2)) : 0;
    out.bounds |= QRectF(x, y, width, spans[i].height);
    out.lines.push_back({QPointF(x, y), staticLine(text, font)});
    y += spans[i].height;
  }
  return out;
}

// Every row has the same size (the list's rows are uniform) and the title is fitted to it, so the
// size comes from the font, the icon and the mark box alone: a view switch, which lays the rows out
// again, does not lay out a title to measure it. Under an icon there is room for two lines.
QSize ForumRowDelegate::sizeHint(const QStyleOptionViewItem& view, const QModelIndex& index) const {
  QStyleOptionViewItem option = view;
  initStyleOption(&option, index);  // whether the rows have icons and mark boxes
  QStyle* style = styleOf(option);
  const int margin = marginOf(option);
  const int line = option.fontMetrics.height();
  const bool icon = option.features & QStyleOptionViewItem::HasDecoration;
  const QSize d = icon ? option.decorationSize : QSize(0, 0);
  const int titleWidth = option.fontMetrics.averageCharWidth() * 12;
  if (option.decorationPosition == QStyleOptionViewItem::Top)  // as wide as the list's grid lets it
    return {std::max(d.width(), 2 * titleWidth) + 2 * margin, (icon ? d.height() + margin : 0) + 2 * line};
  int width = titleWidth + 2 * margin + (icon ? d.width() + 2 * margin : 0);
  int height = std::max(line, d.height());
  if (option.features & QStyleOptionViewItem::HasCheckIndicator) {
    width += style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget) + 2 * margin;
    height = std::max(height, style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
  }
  return {width, height};
}

void ForumRowDelegate::forget() {
  titles_.clear();
  pixmaps_.clear();
}

// Where the mark box, the icon and the title go in a row, from the row's size alone: every row of
// the table has the same, so nothing here depends on a forum.
ForumRowDelegate::Geometry ForumRowDelegate::geometryOf(const QStyleOptionViewItem& option) const {
  QStyle* style = styleOf(option);
  const int margin = marginOf(option);
  const int w = option.rect.width();
  const int h = option.rect.height();
  Geometry g;
  int left = 0;
  if (option.features & QStyleOptionViewItem::HasCheckIndicator) {
    const int cw = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget);
    const int ch = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget);
    g.check = QRect(margin, (h - ch) / 2, cw, ch);
    left = cw + 2 * margin;
  }
  const bool icon = option.features & QStyleOptionViewItem::HasDecoration;
  const QSize d = icon ? option.decorationSize : QSize(0, 0);
  if (option.decorationPosition == QStyleOptionViewItem::Top) {
    const int width = w - left;
    if (icon) g.icon = QRect(left + (width - d.width()) / 2, margin / 2, d.width(), d.height());
    const int top = icon ? d.height() + margin : 0;
    g.text = QRect(left, top, width, h - top);
  } else {
    if (icon) {
      g.icon = QRect(left + margin, (h - d.height()) / 2, d.width(), d.height());
      left = g.icon.right() + 1 + margin;
    }
    g.text = QRect(left, 0, w - left, h);
  }
  g.text.adjust(margin, 0, -margin, 0);
  return g;
}

const TitleLines& ForumRowDelegate::titleOf(int position, const QStyleOptionViewItem& option, const QSize& area) const {
  const bool underIcon = option.decorationPosition == QStyleOptionViewItem::Top;
  if (position < 0) position = 0;
  if (static_cast<size_t>(position) >= titles_.size()) titles_.resize(static_cast<size_t>(position) + 1);
  CachedTitle& cached = titles_[static_cast<size_t>(position)];
  if (cached.area != area || cached.underIcon != underIcon || cached.title != option.text || cached.font != option.font) {
    cached = {option.text, option.font, area, underIcon, layOutTitle(option.text, option.font, area, underIcon)};
    ++layoutsMade_;
  }
  return cached.laidOut;
}

QPixmap ForumRowDelegate::pixmapOf(const QStyleOptionViewItem& option, qreal ratio) const {
  const bool enabled = option.state & QStyle::State_Enabled;
  const bool selected = option.state & QStyle::State_Selected;
  if (!enabled || selected)  // one row at a time: QIcon's own pixmap for the mode
    return option.icon.pixmap(option.decorationSize, ratio, enabled ? QIcon::Selected : QIcon::Disabled);
  if (pixmapSize_ != option.decorationSize || pixmapRatio_ != ratio) {
    pixmaps_.clear();
    pixmapSize_ = option.decorationSize;
    pixmapRatio_ = ratio;
  }
  auto at = pixmaps_.find(option.icon.cacheKey());
  if (at == pixmaps_.end()) at = pixmaps_.insert(option.icon.cacheKey(), option.icon.pixmap(option.decorationSize, ratio));
  return *at;
}

void ForumRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  QStyle* style = styleOf(opt);
  const int margin = marginOf(opt);
  const Geometry g = geometryOf(opt);
  const QPoint origin = opt.rect.topLeft();
  const QRect textArea = g.text.translated(origin);
  const bool selected = opt.state & QStyle::State_Selected;
  const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                          : QPalette::Inactive;
  const TitleLines& title = titleOf(index.data(ForumListModel::kPositionRole).toInt(), opt, textArea.size());
  // The selection covers the title: the row's height in a row, the lines' under an icon.
  QRect mark = title.bounds.translated(textArea.topLeft()).toAlignedRect().adjusted(-margin, 0, margin, 0);
  if (opt.decorationPosition != QStyleOptionViewItem::Top) mark.setTop(opt.rect.top()), mark.setBottom(opt.rect.bottom());

  painter->save();
  if (opt.backgroundBrush.style() != Qt::NoBrush) painter->fillRect(opt.rect, opt.backgroundBrush);
  if (selected) painter->fillRect(mark, opt.palette.brush(group, QPalette::Highlight));
  if (opt.features & QStyleOptionViewItem::HasCheckIndicator) {
    QStyleOptionViewItem box(opt);
    box.rect = g.check.translated(origin);
    box.state &= ~QStyle::State_HasFocus;
    box.state |= opt.checkState == Qt::Checked ? QStyle::State_On
                 : opt.checkState == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                          : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
  }
  if ((opt.features & QStyleOptionViewItem::HasDecoration) && !opt.icon.isNull()) {
    const QPixmap pixmap = pixmapOf(opt, painter->device()->devicePixelRatio());
    const QSize shown = (pixmap.deviceIndependentSize().toSize()).boundedTo(g.icon.size());
    const QRect at = QStyle::alignedRect(opt.direction, Qt::AlignCenter, shown, g.icon.translated(origin));
    painter->drawPixmap(at, pixmap);
  }
  painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(opt.font);
  painter->setClipRect(opt.rect, Qt::IntersectClip);
  for (const TitleLines::Line& line : title.lines) painter->drawStaticText(textArea.topLeft() + line.at, line.text);
  if (opt.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(opt);
    focus.rect = mark;
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    focus.backgroundColor = opt.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, opt.widget);
  }
  painter->restore();
}

}  // namespace zephyn::gui
