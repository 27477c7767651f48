// caption_shading.cpp: draws frame and label captions raised or inset, light or heavy, as "&3D Fonts" chose.
#include "zephyn/gui/caption_shading.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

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

void CaptionFrame::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect textRect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  option.textColor = Qt::transparent;  // the style draws the frame and its gap; the caption is ours
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
  drawShadedText(painter, textRect, Qt::AlignCenter, title(), palette(), isEnabled());
}

}  // namespace zephyn::gui
