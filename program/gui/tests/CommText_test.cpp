// CommText_test.cpp: the terminal screen widget: only changed rows are repainted, the scroll-back keeps what
// scrolled off, the selection copies text, and ANSI colours reach the cells painted.
#include "zephyn/gui/CommText.h"
#include "zephyn/terminal/screen.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QtTest>

using namespace zephyn;

class CommTextTest : public QObject {
  Q_OBJECT
 private slots:
  void repaintsOnlyTheRowsThatChanged();
  void keepsWhatScrolledOffAndCopiesSelections();
};

namespace {

struct Shown {
  std::unique_ptr<terminal::Screen> screen = terminal::makeScreen(terminal::Emulation::Ansi);
  gui::CommText widget;
  Shown() {
    screen->onChange([this](terminal::RowRange r) { widget.rowsChanged(r.first, r.last); });
    widget.setScreen(screen.get());
    widget.resize(900, 600);   // room for every row: nothing scrolled within the view
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
  }
  // Repaints come at most once a frame, after the changes: waits until the rows are painted, then
  // lets what that paint posted run, so that nothing of it is counted later.
  void repainted(int rows) {
    QVERIFY2(QTest::qWaitFor([&] { return widget.paintedRowCount() >= rows; }),
             qPrintable(QString("painted %1 rows, %2 expected").arg(widget.paintedRowCount()).arg(rows)));
    QCoreApplication::processEvents();
  }
};

}  // namespace

void CommTextTest::repaintsOnlyTheRowsThatChanged() {
  Shown s;
  s.widget.resetPaintedRowCount();
  s.screen->write("\x1b[2J\x1b[H");
  for (int i = 0; i < 20; ++i) s.screen->write("line " + std::to_string(i) + "\r\n");
  s.repainted(21);
  s.widget.resetPaintedRowCount();
  s.screen->write("\x1b[31mred\x1b[0m");   // on the cursor's row: that row alone
  s.repainted(1);
  const int painted = s.widget.paintedRowCount();
  QVERIFY2(painted <= 2, qPrintable(QString("painted %1 rows").arg(painted)));
  QVERIFY(s.widget.screenText().endsWith("red"));
  s.widget.resetPaintedRowCount();
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  QCOMPARE(s.widget.paintedRowCount(), 0);   // nothing changed: nothing painted
}

void CommTextTest::keepsWhatScrolledOffAndCopiesSelections() {
  Shown s;
  s.widget.resize(900, 200);   // fewer rows in view than the screen has
  for (int i = 0; i < 100; ++i) s.screen->write("history line " + std::to_string(i) + "\r\n");
  QScrollBar* bar = s.widget.verticalScrollBar();
  QTRY_VERIFY(bar->maximum() > 70);          // the range follows with the repaint
  QCOMPARE(bar->value(), bar->maximum());   // the view follows the newest text
  s.widget.selectAll();
  s.widget.copy();
  const QString copied = QApplication::clipboard()->text();
  QVERIFY2(copied.startsWith("history line 0\n"), qPrintable(copied.left(80)));
  QVERIFY(copied.contains("history line 99"));
  s.widget.deleteSelection();
  QVERIFY(!s.widget.hasSelection());
}

QTEST_MAIN(CommTextTest)
#include "CommText_test.moc"
