// caption_shading.cpp: draws frame and label captions raised or inset, light or heavy, as "&3D Fonts" chose.
#include "zephyn/gui/caption_shading.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStyle>

namespace zephyn::gui {

namespace {
int g_shading = 0;
}  // namespace

int captionShading() { return g_shading; }

void setCaptionShading(int shading) { g_shading = shading < 0 || shading > 4 ? 0 : shading; }

void refreshCaptions(QWidget* window) {
  for (QWidget* w : window->findChildren<ShadedLabel*>()) w->update();
  for (QWidget* w : window->findChildren<CaptionFrame*>()) w->update();
}

void drawShadedText(QPainter& painter, const QRect& rect, int alignment, const QString& text, const QPalette& palette,
                    bool enabled) {
  const int flags = alignment | Qt::TextShowMnemonic;
  const int shading = g_shading;
  if (shading != 0 && enabled) {
    // Raised: light from the top left, shadow to the bottom right; inset the other way round.
    const bool raised = shading <= 2;
    const int depth = (shading == 2 || shading == 4) ? 2 : 1;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = shading == 2 || shading == 4 ? palette.color(QPalette::Shadow) : palette.color(QPalette::Dark);
    const QPoint down(depth, depth);
    painter.setPen(raised ? light : dark);
    painter.drawText(rect.translated(-1, -1), flags, text);
    painter.setPen(raised ? dark : light);
    painter.drawText(rect.translated(down), flags, text);
  }
  painter.setPen(palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(rect, flags, text);
}

ShadedLabel::ShadedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // Room for the heaviest shadow, so that no style cuts a caption off.
  setContentsMargins(1, 1, 2, 2);
}

void ShadedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawShadedText(painter, contentsRect(), static_cast<int>(alignment()), text(), palette(), isEnabled());
}

CaptionFrame::CaptionFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void CaptionFrame::drawFrame(QPainter& painter) {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect textRect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  option.textColor = Qt::transparent;  // the style draws the frame and its gap; the caption is ours
  style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
  drawShadedText(painter, textRect, Qt::AlignCenter, title(), palette(), isEnabled());
}

// Everything the frame's picture depends on.
QString CaptionFrame::pictureKey() const {
  return QStringLiteral("%1x%2@%3 %4 %5%6%7%8 %9 %10 %11 ")
             .arg(width())
             .arg(height())
             .arg(devicePixelRatioF())
             .arg(captionShading())
             .arg(isEnabled())
             .arg(isFlat())
             .arg(isActiveWindow())
             .arg(int(layoutDirection()))
             .arg(palette().cacheKey())
             .arg(reinterpret_cast<quintptr>(style()))
             .arg(font().key()) +
         title();
}

void CaptionFrame::paintEvent(QPaintEvent* event) {
  if (isCheckable()) {  // its box follows the mouse and the keyboard: drawn as it is
    QPainter painter(this);
    drawFrame(painter);
    return;
  }
  const QString key = pictureKey();
  const qreal ratio = devicePixelRatioF();
  if (key != pictureKey_ || picture_.isNull()) {
    picture_ = QPixmap(size() * ratio);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    drawFrame(painter);
    pictureKey_ = key;
  }
  QPainter painter(this);
  for (const QRect& r : event->region())
    painter.drawPixmap(r, picture_, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
}

}  // namespace zephyn::gui
