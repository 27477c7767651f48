// cached_scroll_bar.cpp: draws a scroll bar's groove from a kept picture and its slider and arrows over it.
#include "zephyn/gui/cached_scroll_bar.h"

#include <QEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionSlider>

namespace zephyn::gui {

namespace {

// The groove runs the bar's length and is the costly part; the arrows are drawn after the slider,
// as the style draws them over its ends.
constexpr QStyle::SubControls kFixedParts = QStyle::SC_ScrollBarGroove | QStyle::SC_ScrollBarFirst | QStyle::SC_ScrollBarLast;
constexpr QStyle::SubControls kMovingParts = QStyle::SC_ScrollBarSlider | QStyle::SC_ScrollBarAddPage | QStyle::SC_ScrollBarSubPage |
                                             QStyle::SC_ScrollBarAddLine | QStyle::SC_ScrollBarSubLine;

}  // namespace

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
  followStyle();
}

void CachedScrollBar::followStyle() {
  const bool fades = style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
  setAttribute(Qt::WA_OpaquePaintEvent, !fades);
  pictureLook_ = Look();
}

// The style sets the bar's opaque flag when it polishes it (and again on a change of style).
bool CachedScrollBar::event(QEvent* event) {
  const bool handled = QScrollBar::event(event);
  if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) followStyle();
  return handled;
}

CachedScrollBar::Look CachedScrollBar::lookOf(const QStyleOptionSlider& option) const {
  return Look{size(),
              devicePixelRatioF(),
              int(option.state),
              int(option.direction),
              option.palette.cacheKey(),
              style(),
              option.sliderValue == option.minimum,
              option.sliderValue == option.maximum};
}

QString CachedScrollBar::pictureKey(const Look& look) {
  return QStringLiteral("zephyn scroll bar %1x%2@%3 %4 %5 %6 %7 %8 %9")
      .arg(look.size.width())
      .arg(look.size.height())
      .arg(look.ratio)
      .arg(look.state)
      .arg(look.direction)
      .arg(look.palette)
      .arg(reinterpret_cast<quintptr>(look.style))
      .arg(look.atMinimum)
      .arg(look.atMaximum);
}

void CachedScrollBar::paintEvent(QPaintEvent* event) {
  // Under the mouse or pressed, parts light up: the style draws the bar as it is.
  if (underMouse() || isSliderDown() || !testAttribute(Qt::WA_OpaquePaintEvent)) {
    QScrollBar::paintEvent(event);
    return;
  }
  QStyleOptionSlider option;
  initStyleOption(&option);
  const Look look = lookOf(option);
  // Bars of the same size and look share the picture, also across windows opened one after another.
  if (!(look == pictureLook_) || picture_.isNull()) {
    const QString key = pictureKey(look);
    if (!QPixmapCache::find(key, &picture_)) {
      const qreal ratio = devicePixelRatioF();
      picture_ = QPixmap(size() * ratio);
      picture_.setDevicePixelRatio(ratio);
      picture_.fill(palette().color(QPalette::Window));  // opaque: the style covers it all, and the picture is blitted
      QPainter picture(&picture_);
      QStyleOptionSlider fixed = option;
      fixed.subControls = kFixedParts;
      style()->drawComplexControl(QStyle::CC_ScrollBar, &fixed, &picture, this);
      picture.end();
      QPixmapCache::insert(key, picture_);
    }
    pictureLook_ = look;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
  option.subControls = kMovingParts;
  style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
}

}  // namespace zephyn::gui
