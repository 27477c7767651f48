// latin1_glyphs.cpp: Latin-1 texts placed from a font's kept glyphs and advances, cut at the right as Qt's elision cuts them.
#include "zephyn/gui/latin1_glyphs.h"

#include <QVarLengthArray>

#include <cmath>
#include <limits>

namespace zephyn::gui {

namespace {
constexpr char16_t kEllipsis = 0x2026;
constexpr char16_t kSoftHyphen = 0x00AD;  // hidden unless a line breaks there: the text layout's own rule
constexpr qint16 kUnknownKerning = std::numeric_limits<qint16>::min();

// Characters the text layout draws as they are, one glyph each.
bool plainCharacter(char16_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF && c != kSoftHyphen); }

quint32 glyphOf(const QRawFont& raw, char16_t c) {
  const QChar ch(c);
  quint32 glyph = 0;
  int count = 1;
  return raw.glyphIndexesForChars(&ch, 1, &glyph, &count) && count == 1 ? glyph : 0;
}

// The text layout keeps widths in 1/64 pixel and rounds halves up.
int wholePixels(qreal width) { return static_cast<int>(std::floor(width + 0.5)); }
}  // namespace

Latin1Glyphs::Latin1Glyphs(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font)) {
  kerning_ = font.kerning();
  const bool plainSpacing = font.letterSpacing() == 0 && font.wordSpacing() == 0 &&
                            font.capitalization() == QFont::MixedCase &&
                            (font.stretch() == QFont::AnyStretch || font.stretch() == QFont::Unstretched);
  usable_ = raw_.isValid() && plainSpacing;
  if (!usable_) return;
  for (char16_t c = 0; c < 256; ++c)
    if (plainCharacter(c)) glyphs_[c] = glyphOf(raw_, c);
  std::array<QPointF, 256> advances;
  raw_.advancesForGlyphIndexes(glyphs_.data(), advances.data(), static_cast<int>(glyphs_.size()));
  for (size_t c = 0; c < advances.size(); ++c) advances_[c] = advances[c].x();
  // The elision's own choice: "…" when the font has it, otherwise three full stops; its width
  // is taken without kerning.
  ellipsis_ = glyphOf(raw_, kEllipsis);
  const quint32 mark = ellipsis_ ? ellipsis_ : glyphs_['.'];
  usable_ = mark != 0;
  QPointF advance;
  raw_.advancesForGlyphIndexes(&mark, &advance, 1);
  ellipsisAdvance_ = advance.x() * (ellipsis_ ? 1 : 3);
}

// The font's kerning is by pairs of glyphs; a pair's is asked of the font once and kept (in the
// text layout's 1/64 pixel, so the sums come out as its own).
qreal Latin1Glyphs::kerning(char16_t left, char16_t right) const {
  if (kernings_.empty()) kernings_.assign(256 * 256, kUnknownKerning);
  qint16& kept = kernings_[static_cast<size_t>(left) << 8 | right];
  if (kept != kUnknownKerning) return kept / 64.0;
  const quint32 pair[2] = {glyphs_[left], glyphs_[right]};
  QPointF advances[2];
  raw_.advancesForGlyphIndexes(pair, advances, 2, QRawFont::KernedAdvances);
  const qreal kerning = advances[0].x() - advances_[left];
  const long units = std::lround(kerning * 64);
  // A pair beyond what the table holds (a font hundreds of pixels high) is asked each time.
  if (units > std::numeric_limits<qint16>::min() && units <= std::numeric_limits<qint16>::max())
    kept = static_cast<qint16>(units);
  return kerning;
}

void Latin1Glyphs::advancesOf(const quint32* glyphs, int count, QPointF* advances) const {
  raw_.advancesForGlyphIndexes(glyphs, advances, count, kerning_ ? QRawFont::KernedAdvances : QRawFont::SeparateAdvances);
}

// Each glyph where the advances before it end; the width rounded as the text layout rounds it.
void Latin1Glyphs::place(const QPointF* advances, int count, GlyphPlacement& placed) {
  placed.positions.resize(count);
  qreal x = 0;
  for (int i = 0; i < count; ++i) {
    placed.positions[i] = QPointF(x, 0);
    x += advances[i].x();
  }
  placed.advance = wholePixels(x);
}

template <typename Text>
bool Latin1Glyphs::fitText(const Text& text, int width, GlyphPlacement& placed) const {
  if (!usable_) return false;
  const int count = static_cast<int>(text.size());
  QVarLengthArray<quint32, 64>& glyphs = placed.glyphs;
  glyphs.resize(count);
  for (int i = 0; i < count; ++i) {
    const char16_t c = text[i].unicode();
    if (c > 0xFF || !glyphs_[c]) return false;
    glyphs[i] = glyphs_[c];
  }
  QVarLengthArray<QPointF, 64> advances(count);
  qreal sum = 0;
  for (int i = 0; i < count; ++i) {
    const char16_t c = text[i].unicode();
    qreal advance = advances_[c];
    if (kerning_ && i + 1 < count) advance += kerning(c, text[i + 1].unicode());
    advances[i] = QPointF(advance, 0);
    sum += advance;
  }
  if (wholePixels(sum) <= width) {
    place(advances.data(), count, placed);
    return true;
  }

  // As the elision does it: the characters' advances in the whole text, taken while they stay
  // short of the room left beside the ellipsis; the character that reaches it goes too.
  const qreal available = width - ellipsisAdvance_;
  if (available < 0) {
    glyphs.clear();
    place(nullptr, 0, placed);
    return true;
  }
  qreal current = 0;
  int pos = 0, next = 0;
  do {
    pos = next++;
    current += advances[pos].x();
  } while (next < count && current < available);
  glyphs.resize(pos);
  for (int i = 0; i < (ellipsis_ ? 1 : 3); ++i) glyphs.append(ellipsis_ ? ellipsis_ : glyphs_['.']);
  advances.resize(glyphs.size());
  advancesOf(glyphs.data(), static_cast<int>(glyphs.size()), advances.data());
  place(advances.data(), static_cast<int>(glyphs.size()), placed);
  return true;
}

bool Latin1Glyphs::fit(QStringView text, int width, GlyphPlacement& placed) const {
  return fitText(text, width, placed);
}

bool Latin1Glyphs::fit(QLatin1StringView text, int width, GlyphPlacement& placed) const {
  return fitText(text, width, placed);
}

std::optional<PlacedText> Latin1Glyphs::fit(QStringView text, int width) const {
  GlyphPlacement placement;
  if (!fit(text, width, placement)) return std::nullopt;
  PlacedText placed;
  placed.advance = placement.advance;
  if (placement.glyphs.isEmpty()) return placed;
  placed.run.setRawFont(raw_);
  placed.run.setGlyphIndexes(QList<quint32>(placement.glyphs.begin(), placement.glyphs.end()));
  placed.run.setPositions(QList<QPointF>(placement.positions.begin(), placement.positions.end()));
  return placed;
}

std::shared_ptr<const Latin1Glyphs> Latin1Glyphs::of(const QFont& font) {
  // A handful of fonts at most: the lists' own and, after a change of the program's font, the new one.
  static std::vector<std::shared_ptr<const Latin1Glyphs>> kept;
  for (const auto& glyphs : kept)
    if (glyphs->font() == font && glyphs->font().key() == font.key()) return glyphs;
  constexpr size_t kMostFonts = 8;
  if (kept.size() >= kMostFonts) kept.erase(kept.begin());
  kept.push_back(std::make_shared<const Latin1Glyphs>(font));
  return kept.back();
}

}  // namespace zephyn::gui
