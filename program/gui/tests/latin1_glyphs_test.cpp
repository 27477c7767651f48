// latin1_glyphs_test.cpp: texts placed from kept glyphs cut and draw as the text layout cuts and draws them, pixel for pixel.
#include "zephyn/gui/latin1_glyphs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace zephyn::gui;

namespace {

constexpr int kHeight = 24;
constexpr int kBaseline = 17;

QImage blank(int width) {
  QImage image(width, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// The text as the text layout cuts it and draws it, placed at the left or the right of the room.
QImage drawnByLayout(const QFont& font, const QString& text, int room, bool right, int* advance) {
  const QFontMetrics metrics(font);
  const QString cut = metrics.horizontalAdvance(text) > room ? metrics.elidedText(text, Qt::ElideRight, room) : text;
  *advance = metrics.horizontalAdvance(cut);
  QImage image = blank(room + 40);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QPoint(right ? 20 + room - *advance : 20, kBaseline), cut);
  return image;
}

QImage drawnFromGlyphs(const PlacedText& placed, int room, bool right) {
  QImage image = blank(room + 40);
  QPainter p(&image);
  p.setPen(Qt::black);
  if (!placed.run.isEmpty()) p.drawGlyphRun(QPointF(right ? 20 + room - placed.advance : 20, kBaseline), placed.run);
  return image;
}

// The same drawn as the list cells draw it: from kept buffers, through a glyph run over them.
QImage drawnFromBuffers(const QRawFont& raw, const GlyphPlacement& placed, int room, bool right) {
  QImage image = blank(room + 40);
  QPainter p(&image);
  p.setPen(Qt::black);
  QGlyphRun run;
  run.setRawFont(raw);
  run.setRawData(placed.glyphs.data(), placed.positions.data(), static_cast<int>(placed.glyphs.size()));
  if (!placed.glyphs.isEmpty()) p.drawGlyphRun(QPointF(right ? 20 + room - placed.advance : 20, kBaseline), run);
  return image;
}

// Where the layout's kerning is not the font's pair kerning, the two ways cannot agree.
bool kerningIsPairwise(const QFont& font, const QString& text) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  qreal sum = 0;
  for (const QPointF& a : raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances)) sum += a.x();
  return qAbs(sum - QFontMetricsF(font).horizontalAdvance(text)) < 1.0 / 64;
}

}  // namespace

class Latin1GlyphsTest : public QObject {
  Q_OBJECT
 private slots:
  void textsDrawAndCutAsTheTextLayoutDoes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("kerning");
    const QString name = "FILE12345.ZIP", date = "20-Feb-95", title = "AVATAR WAVE: Yo Te Va, caf\u00e9 \u00bd";
    QTest::newRow("fits, left") << name << 200 << false << true;
    QTest::newRow("fits, right") << QString("12,345K") << 80 << true << true;
    QTest::newRow("kerned pairs") << date << 120 << false << true;
    QTest::newRow("kerned pairs, right") << date << 120 << true << true;
    QTest::newRow("Latin-1 letters") << title << 400 << false << true;
    QTest::newRow("cut") << title << 90 << false << true;
    QTest::newRow("cut, right") << title << 90 << true << true;
    QTest::newRow("cut to one letter") << name << 20 << false << true;
    QTest::newRow("cut, kerning off") << title << 90 << false << false;
    QTest::newRow("fits, kerning off") << date << 120 << true << false;
  }
  void textsDrawAndCutAsTheTextLayoutDoes() {
    QFETCH(QString, text);
    QFETCH(int, room);
    QFETCH(bool, right);
    QFETCH(bool, kerning);
    QFont font = QApplication::font();
    font.setKerning(kerning);
    if (kerning && !kerningIsPairwise(font, text)) QSKIP("this font's kerning is not pairwise for this text");
    std::optional<PlacedText> placed = Latin1Glyphs(font).fit(text, room);
    QVERIFY(placed);
    int advance = 0;
    const QImage expected = drawnByLayout(font, text, room, right, &advance);
    QCOMPARE(placed->advance, advance);
    QVERIFY(drawnFromGlyphs(*placed, room, right) == expected);
    // Placed from the Latin-1 bytes a list keeps, into buffers used again from text to text
    // (left holding a longer text before), it draws the same.
    const Latin1Glyphs& shared = *Latin1Glyphs::of(font);
    GlyphPlacement buffers;
    QVERIFY(shared.fit(QLatin1StringView("A LONGER TEXT PLACED BEFORE THIS ONE, TO BE WRITTEN OVER"), 1000, buffers));
    const QByteArray bytes = text.toLatin1();
    QVERIFY(shared.fit(QLatin1StringView(bytes), room, buffers));
    QCOMPARE(buffers.advance, advance);
    QVERIFY(drawnFromBuffers(shared.rawFont(), buffers, room, right) == expected);
  }

  // Lists drawn in one font share its glyphs; another font has its own.
  void glyphsAreSharedPerFont() {
    QFont font = QApplication::font();
    const auto first = Latin1Glyphs::of(font);
    QCOMPARE(Latin1Glyphs::of(QFont(font)).get(), first.get());
    font.setKerning(!font.kerning());
    const auto other = Latin1Glyphs::of(font);
    QVERIFY(other.get() != first.get());
    QCOMPARE(other->font().kerning(), font.kerning());
    GlyphPlacement placed;
    QVERIFY(!first->fit(QLatin1StringView("tab\there"), 200, placed));  // the text layout's, as from a QString
  }

  void whatTheGlyphsCannotShowIsLeftToTheTextLayout() {
    const Latin1Glyphs glyphs(QApplication::font());
    QVERIFY(!glyphs.fit(QString("Omega \u03a9"), 200));
    QVERIFY(!glyphs.fit(QString("soft\u00adhyphen"), 200));
    QVERIFY(!glyphs.fit(QString("tab\there"), 200));
    QFont spaced = QApplication::font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QVERIFY(!Latin1Glyphs(spaced).fit(QString("spaced"), 200));
  }

  void emptyTextsAndNoRoomDrawNothing() {
    const Latin1Glyphs glyphs(QApplication::font());
    std::optional<PlacedText> empty = glyphs.fit(QString(), 100);
    QVERIFY(empty && empty->run.isEmpty() && empty->advance == 0);
    std::optional<PlacedText> none = glyphs.fit(QString("FILE12345.ZIP"), 1);  // not even the ellipsis fits
    QVERIFY(none && none->run.isEmpty());
    QCOMPARE(QFontMetrics(QApplication::font()).elidedText("FILE12345.ZIP", Qt::ElideRight, 1), QString());
  }
};

QTEST_MAIN(Latin1GlyphsTest)
#include "latin1_glyphs_test.moc"
