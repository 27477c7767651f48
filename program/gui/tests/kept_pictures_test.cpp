// kept_pictures_test.cpp: widgets that keep a picture of what they drew look as if drawn afresh, after every change.
#include "zephyn/gui/cached_scroll_bar.h"
#include "zephyn/gui/caption_shading.h"
#include "zephyn/gui/standard_pictures.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QProxyStyle>
#include <QToolButton>
#include <QScrollBar>
#include <QtTest>

using namespace zephyn;

namespace {

QImage pictureOf(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The same bar drawn by the style as a whole, for comparison.
QImage plainBar(Qt::Orientation orientation, QSize size, int minimum, int maximum, int page, int value) {
  QScrollBar bar(orientation);
  bar.resize(size);
  bar.setRange(minimum, maximum);
  bar.setPageStep(page);
  bar.setValue(value);
  return pictureOf(bar);
}

}  // namespace

class KeptPicturesTest : public QObject {
  Q_OBJECT
 private slots:
  // The bar keeps its groove and arrows and draws the slider over them: at every range and value,
  // in both directions, it shows what the style draws for the whole bar.
  void scrollBarMatchesTheStylesWholeBar() {
    struct Case {
      Qt::Orientation orientation;
      QSize size;
      int maximum, page, value;
    } cases[] = {
        {Qt::Vertical, {16, 330}, 10000, 330, 0},    {Qt::Vertical, {16, 330}, 10000, 330, 10000},
        {Qt::Vertical, {16, 330}, 6000, 330, 2500},  {Qt::Vertical, {16, 330}, 100, 330, 40},
        {Qt::Horizontal, {420, 16}, 900, 420, 450}, {Qt::Horizontal, {420, 16}, 0, 420, 0},
    };
    for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
      gui::CachedScrollBar bar(orientation);
      bar.ensurePolished();  // the style clears the opaque flag when it polishes; the bar sets it again
      QVERIFY(bar.testAttribute(Qt::WA_OpaquePaintEvent));
      for (const Case& c : cases) {
        if (c.orientation != orientation) continue;
        bar.resize(c.size);  // one bar through all cases: the kept picture must follow each change
        bar.setRange(0, c.maximum);
        bar.setPageStep(c.page);
        bar.setValue(c.value);
        QCOMPARE(pictureOf(bar), plainBar(orientation, c.size, 0, c.maximum, c.page, c.value));
      }
      // A new bar alike takes the picture the first one kept, and still shows what the style draws.
      for (const Case& c : cases) {
        if (c.orientation != orientation) continue;
        gui::CachedScrollBar again(orientation);
        again.resize(c.size);
        again.setRange(0, c.maximum);
        again.setPageStep(c.page);
        again.setValue(c.value);
        QCOMPARE(pictureOf(again), plainBar(orientation, c.size, 0, c.maximum, c.page, c.value));
      }
      bar.setEnabled(false);
      QScrollBar plain(orientation);
      plain.resize(bar.size());
      plain.setRange(bar.minimum(), bar.maximum());
      plain.setPageStep(bar.pageStep());
      plain.setValue(bar.value());
      plain.setEnabled(false);
      QCOMPARE(pictureOf(bar), pictureOf(plain));
    }
  }

  // The frame keeps its picture until what it shows changes: caption, size, shading.
  // The style's standard pictures are read once and then handed out as kept, and they are the
  // pictures the style itself gives (a menu bar's extension button included); everything else is
  // drawn by the style as before.
  void standardPicturesAreTheStylesOwnReadOnce() {
    const QString styleName = QApplication::style()->name();
    const QImage pictureBefore =
        QApplication::style()->standardIcon(QStyle::SP_ArrowForward).pixmap(16, 16).toImage();
    gui::keepStandardPictures();
    gui::keepStandardPictures();  // a second call keeps the same wrapper
    QStyle* kept = QApplication::style();
    auto* wrapper = qobject_cast<QProxyStyle*>(kept);
    QVERIFY(wrapper);
    QCOMPARE(wrapper->baseStyle()->name(), styleName);
    const QIcon first = gui::standardPicture(QStyle::SP_ArrowForward);
    QCOMPARE(QApplication::style(), kept);
    QCOMPARE(gui::standardPicture(QStyle::SP_ArrowForward).cacheKey(), first.cacheKey());
    QCOMPARE(first.pixmap(16, 16).toImage(), pictureBefore);
    QMenuBar one, two;
    auto* a = one.findChild<QToolButton*>("qt_menubar_ext_button");
    auto* b = two.findChild<QToolButton*>("qt_menubar_ext_button");
    QVERIFY(a && b);
    QCOMPARE(a->icon().cacheKey(), b->icon().cacheKey());
    QVERIFY(!a->icon().isNull());
    // Asked with an option, the style answers afresh (the option may change the picture).
    QStyleOption option;
    option.direction = Qt::RightToLeft;
    QVERIFY(kept->standardIcon(QStyle::SP_ArrowForward, &option).cacheKey() != first.cacheKey());
  }

  void captionFrameRedrawsAfterEachChange() {
    const int shading = gui::captionShading();
    gui::CaptionFrame frame("Do View or Forum?");
    frame.resize(300, 120);
    const QImage first = pictureOf(frame);

    frame.setTitle("Do CompuServe");
    const QImage retitled = pictureOf(frame);
    QVERIFY(retitled != first);
    gui::CaptionFrame fresh("Do CompuServe");
    fresh.resize(300, 120);
    QCOMPARE(retitled, pictureOf(fresh));

    frame.resize(260, 150);
    fresh.resize(260, 150);
    QCOMPARE(pictureOf(frame), pictureOf(fresh));

    gui::setCaptionShading(shading == 2 ? 3 : 2);
    const QImage shaded = pictureOf(frame);
    gui::setCaptionShading(shading);
    QVERIFY(shaded != pictureOf(frame));
    QCOMPARE(pictureOf(frame), pictureOf(fresh));

    frame.setEnabled(false);
    fresh.setEnabled(false);
    QCOMPARE(pictureOf(frame), pictureOf(fresh));
  }
};

QTEST_MAIN(KeptPicturesTest)
#include "kept_pictures_test.moc"
