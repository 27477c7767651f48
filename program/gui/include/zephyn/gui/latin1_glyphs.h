// latin1_glyphs.h: a font's glyphs for the Latin-1 characters, kept so a list cell's text is placed and drawn without a text layout.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QLatin1StringView>
#include <QRawFont>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace zephyn::gui {

// One line of text ready to draw: its glyphs placed from the left of the text, and its width in
// whole pixels (as QFontMetrics gives it).
struct PlacedText {
  QGlyphRun run;
  int advance = 0;
};

// The same, in buffers a painter keeps from one text to the next (drawn through a QGlyphRun over
// them with QGlyphRun::setRawData): no allocation per text.
struct GlyphPlacement {
  QVarLengthArray<quint32, 64> glyphs;
  QVarLengthArray<QPointF, 64> positions;
  int advance = 0;
};

// QPainter::drawText lays a text out anew on every call (shaping it through HarfBuzz); a long list
// draws a hundred short texts after each scroll or sort. These texts are almost always Latin-1 in one
// font, so its glyphs are looked up once and a text is placed by adding the glyphs' advances (with
// the font's kerning pairs), which draws the same pixels.
class Latin1Glyphs {
 public:
  explicit Latin1Glyphs(const QFont& font);

  // The glyphs of a font, shared by every list drawn in it during this run (they depend on the
  // font alone; the kerning pairs are asked of the font once, not once per list opened).
  static std::shared_ptr<const Latin1Glyphs> of(const QFont& font);

  const QFont& font() const { return font_; }
  const QRawFont& rawFont() const { return raw_; }

  // The text fitted to width pixels: whole when its width does not pass it, otherwise cut at the
  // right and ended with "…" as QFontMetrics::elidedText cuts it (empty when not even that fits).
  // Nothing when these glyphs cannot show it: a character beyond Latin-1, one the font lacks or
  // lays out specially (controls, the soft hyphen), or a font with spacing of its own.
  std::optional<PlacedText> fit(QStringView text, int width) const;
  // The same into kept buffers; false when these glyphs cannot show the text.
  bool fit(QStringView text, int width, GlyphPlacement& placed) const;
  bool fit(QLatin1StringView text, int width, GlyphPlacement& placed) const;

 private:
  template <typename Text>
  bool fitText(const Text& text, int width, GlyphPlacement& placed) const;
  qreal kerning(char16_t left, char16_t right) const;
  void advancesOf(const quint32* glyphs, int count, QPointF* advances) const;
  static void place(const QPointF* advances, int count, GlyphPlacement& placed);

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
