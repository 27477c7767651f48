// caption_shading.h: the "&3D Fonts" styles for frame and label captions, drawn by the program itself.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

class QPainter;

namespace zephyn::gui {

// 0 none, 1 raised light, 2 raised heavy, 3 inset light, 4 inset heavy ("3DShading").
int captionShading();
// Windows opened afterwards use the new style; open windows redraw through refreshCaptions.
void setCaptionShading(int shading);
// Repaints every shaded caption below `window`.
void refreshCaptions(QWidget* window);

// Draws `text` (with its "&" mnemonic) in `rect` with the current style's shadow and highlight.
void drawShadedText(QPainter& painter, const QRect& rect, int alignment, const QString& text, const QPalette& palette,
                    bool enabled);

// A label caption drawn in the current style.
class ShadedLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ShadedLabel(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A frame whose caption is drawn in the current style. The frame is drawn once into a picture and
// kept until its size, caption, style, colours or font change: a child repainting (a list's scroll
// bar, a combo box) repaints the frame under it, and drawing the style's frame and shaping the
// caption each time was most of such a repaint.
class CaptionFrame : public QGroupBox {
  Q_OBJECT
 public:
  explicit CaptionFrame(const QString& caption, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void drawFrame(QPainter& painter);
  QString pictureKey() const;

  QPixmap picture_;
  QString pictureKey_;
};

}  // namespace zephyn::gui
