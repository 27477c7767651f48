// latin1_glyphs.h: a font's glyphs for the Latin-1 characters, kept so a list cell's text is placed and drawn without a text layout.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace zephyn::gui {

// One line of text ready to draw: its glyphs placed from the left of the text, and its width in
// whole pixels (as QFontMetrics gives it).
struct PlacedText {
  QGlyphRun run;
  int advance = 0;
};

// QPainter::drawText lays a text out anew on every call (shaping it through HarfBuzz); a long list
// draws a hundred short texts after each scroll or sort. These texts are almost always Latin-1 in one
// font, so its glyphs are looked up once and a text is placed by adding the glyphs' advances (with
// the font's kerning pairs), which draws the same pixels.
class Latin1Glyphs {
 public:
  explicit Latin1Glyphs(const QFont& font);

  const QFont& font() const { return font_; }

  // The text fitted to width pixels: whole when its width does not pass it, otherwise cut at the
  // right and ended with "…" as QFontMetrics::elidedText cuts it (empty when not even that fits).
  // Nothing when these glyphs cannot show it: a character beyond Latin-1, one the font lacks or
  // lays out specially (controls, the soft hyphen), or a font with spacing of its own.
  std::optional<PlacedText> fit(QStringView text, int width) const;

 private:
  qreal kerning(char16_t left, char16_t right) const;
  void advancesOf(const quint32* glyphs, int count, QPointF* advances) const;
  PlacedText place(const quint32* glyphs, const QPointF* advances, int count) const;

  QFont font_;
  QRawFont raw_;
  bool usable_ = false;
  bool kerning_ = false;
  std::array<quint32, 256> glyphs_{};  // per character; 0: not drawn from here
  std::array<qreal, 256> advances_{};  // ... and its glyph's advance, unkerned
  mutable std::vector<qint16> kernings_;  // per pair of characters, asked of the font when first met
  quint32 ellipsis_ = 0;               // "…", or 0 when the font has it not and "..." stands in
  qreal ellipsisAdvance_ = 0;
};

}  // namespace zephyn::gui
