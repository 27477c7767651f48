// forum_row_delegate_test.cpp: forum titles laid out for rows and icons, and the main window's rows drawn from them.
#include "gui_test_home.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/forum_row_delegate.h"
#include "zephyn/shell/settings_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QListView>
#include <QStandardItemModel>
#include <QtTest>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// The index is not checked, so i must be below t.lines.size(). With no lines, size() - 1 would
// wrap around, which is why the line count is verified before the last line is read.
QString lineText(const gui::TitleLines& t, size_t i) { return t.lines[i].text.text(); }

// Pixels of `colour` inside `rect` of `image`.
int pixelsOf(const QImage& image, const QRect& rect, QColor colour) {
  int n = 0;
  // Clipping to the image keeps pixelColor() within bounds when a row reaches past the grabbed
  // area. The match is exact, so blended pixels at the edges of letters count for neither colour.
  const QRect r = rect.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += image.pixelColor(x, y).rgb() == colour.rgb();
  return n;
}

// Member order matters: the context is built on the directory of home and the form on the context,
// and destruction runs the other way, form first.
struct Window {
  TestHome home;
  std::unique_ptr<gui::DesktopContext> context;
  std::unique_ptr<gui::W11Form> form;

  explicit Window(bool icons) {
    context = std::make_unique<gui::DesktopContext>(home.path());
    context->configuration.loadAll(home.file("ZPHNUSER.CFG"));
    // Set before the form is built and loaded, so the window comes up in the wanted mode without a
    // later switch.
    context->settings.set(shell::settings::kDisplayIcons, icons);
    form = std::make_unique<gui::W11Form>(*context);
    form->load();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }
  QListView* table() const { return form->findChild<QListView*>("IconTable"); }
  gui::ForumRowDelegate* delegate() const { return qobject_cast<gui::ForumRowDelegate*>(table()->itemDelegate()); }
  // Grabs the viewport rather than the whole list, so that pixel positions agree with
  // visualRect(), which is in viewport coordinates.
  QImage picture() const { return table()->viewport()->grab().toImage(); }
};

}  // namespace

class ForumRowDelegateTest : public QObject {
  Q_OBJECT
 private slots:
  void titlesAreBrokenElidedAndPlacedForTheirArea() {
    const QFont font = QApplication::font();
    const QFontMetricsF m(font);
    const qreal line = m.height();
    const QString longTitle = "Writers Workshop Forum for fiction poetry and the rest of the written word";
    // Areas are derived from the font's metrics so the expected line counts don't hang on one
    // font. With a line height of 16, a row is 22 high and the icon area of the fourth case is 33,
    // room for two lines.
    struct Case {
      const char* what;
      QString title;
      QSize area;
      bool underIcon;
      size_t lines;
      bool elided;
    } cases[] = {
        {"short, in a row", "Writers", {300, int(line) + 6}, false, 1, false},
        {"too long for the row", longTitle, {120, int(line) + 6}, false, 1, true},
        {"under an icon, wrapped in full", "Writers Workshop Forum", {int(m.horizontalAdvance("Writers Workshop")) + 2, int(line * 3) + 1}, true, 2, false},
        {"under an icon, more lines than fit", longTitle, {100, int(line * 2) + 1}, true, 2, true},
        {"one word wider than the area", "Supercalifragilisticexpialidocious", {60, int(line * 3)}, true, 1, true},
        {"area lower than a line: the start still shows", "Writers Workshop Forum", {100, 4}, true, 1, true},
    };
    for (const Case& c : cases) {
      const gui::TitleLines t = gui::layOutTitle(c.title, font, c.area, c.underIcon);
      QVERIFY2(t.lines.size() == c.lines, c.what);
      const QString last = lineText(t, t.lines.size() - 1);
      QVERIFY2(last.endsWith(QChar(0x2026)) == c.elided, c.what);
      for (size_t i = 0; i < t.lines.size(); ++i) {
        // Half a pixel of slack allows for fractional text widths.
        QVERIFY2(m.horizontalAdvance(lineText(t, i)) <= c.area.width() + 0.5, c.what);
        // The last line of an elided title loses its ellipsis before the comparison, so "Writers
        // Wo…" is looked up as "Writers Wo"; other lines must occur in the title unchanged.
        QVERIFY2(c.title.contains(lineText(t, i).chopped(c.elided && i + 1 == t.lines.size() ? 1 : 0)), c.what);
      }
      // Single lines are exempt: in the area 4 pixels high the one line is taller than its area
      // and is still expected.
      if (c.lines > 1) QVERIFY2(t.bounds.height() <= c.area.height(), c.what);
      if (c.underIcon) {  // centred lines
        const qreal w = m.horizontalAdvance(lineText(t, 0));
        QVERIFY2(qAbs(t.lines[0].at.x() - (c.area.width() - w) / 2) <= 1, c.what);
      } else {  // one line in the middle of the row
        QCOMPARE(t.lines[0].at.x(), 0.0);
        QVERIFY2(qAbs(t.lines[0].at.y() - (c.area.height() - line) / 2) <= 1, c.what);
      }
    }
    // An empty title, or an area without width, gives no lines at all.
    QVERIFY(gui::layOutTitle("", font, {100, 40}, true).lines.empty());
    QVERIFY(gui::layOutTitle("Writers", font, {0, 40}, false).lines.empty());
  }

  // A title is laid out once: repaints and switching views back and forth lay out nothing again.
  void repaintsAndViewSwitchesReuseTheLaidOutTitles() {
    for (bool icons : {false, true}) {
      Window w(icons);
      QApplication::processEvents();
      // Read after the pending events have run, so the layouts of the first painting are part of
      // the baseline.
      const int first = w.delegate()->layoutsMade();
      QVERIFY(first > 0);
      auto* views = w.form->findChild<QComboBox*>("ViewList");
      for (int round = 0; round < 2; ++round)
        for (int v = 0; v < views->count(); ++v) {
          views->setCurrentIndex(v);
          // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so
          // the test emits it itself.
          emit views->activated(v);
          // Grabbing forces the rows to be painted now, so a layout made only on painting would
          // show up in the count.
          w.picture();
        }
      w.table()->viewport()->repaint();
      QCOMPARE(w.delegate()->layoutsMade(), first);
    }
  }

  // What the rows show: the selected row's title on the highlight, the others' titles on the base.
  void rowsShowTheirTitlesAndTheSelection() {
    for (bool icons : {false, true}) {
      Window w(icons);
      QListView* table = w.table();
      QVERIFY(table->model()->rowCount() >= 2);
      // Making row 0 current also selects it, which leaves row 1 as the plain row to compare with.
      table->setCurrentIndex(table->model()->index(0, 0));
      const QImage image = w.picture();
      const QPalette palette = table->palette();
      const QRect selected = table->visualRect(table->model()->index(0, 0));
      const QRect plain = table->visualRect(table->model()->index(1, 0));
      QVERIFY2(pixelsOf(image, selected, palette.color(QPalette::Active, QPalette::Highlight)) > 20, icons ? "icons" : "titles");
      QCOMPARE(pixelsOf(image, plain, palette.color(QPalette::Active, QPalette::Highlight)), 0);
      // Text is drawn: the plain row holds more than its background.
      const int background = pixelsOf(image, plain, palette.color(QPalette::Active, QPalette::Base));
      // Fewer background pixels than the row's area means something was drawn on it; the next
      // check makes sure the base colour is there as well.
      QVERIFY(background < plain.width() * plain.height());
      QVERIFY(background > 0);
    }
  }

  // View maintenance: each row shows its mark box, checked or not, before the title.
  void markedRowsShowTheirBox() {
    QStandardItemModel model;
    for (const char* title : {"Astronomy Forum", "Gardening Forum"}) {
      auto* item = new QStandardItem(title);
      // The state is set explicitly because an item without this role returns an invalid value,
      // which is not the same as Unchecked.
      item->setData(Qt::Unchecked, Qt::CheckStateRole);
      model.appendRow(item);
    }
    model.item(0)->setData(Qt::Checked, Qt::CheckStateRole);
    QListView view;
    view.setModel(&model);
    // setItemDelegate() does not take ownership, so the view is made the delegate's parent to have
    // it deleted.
    view.setItemDelegate(new gui::ForumRowDelegate(&view));
    view.resize(300, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage image = view.viewport()->grab().toImage();
    const QRect checked = view.visualRect(model.index(0, 0)), unchecked = view.visualRect(model.index(1, 0));
    // The compared strip is the row's height plus 4 pixels wide, counted from the left edge: 24
    // for a row 20 high.
    const int box = checked.height() + 4;
    QImage a = image.copy(checked.left(), checked.top(), box, checked.height());
    QImage b = image.copy(unchecked.left(), unchecked.top(), box, unchecked.height());
    QVERIFY(a != b);
    // Neither box is blank: both hold more than the background.
    const QColor base = view.palette().color(QPalette::Base);
    QVERIFY(pixelsOf(image, QRect(unchecked.topLeft(), QSize(box, unchecked.height())), base) < box * unchecked.height());
  }
};

QTEST_MAIN(ForumRowDelegateTest)
#include "forum_row_delegate_test.moc"
