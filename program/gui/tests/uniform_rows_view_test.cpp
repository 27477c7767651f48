// uniform_rows_view_test.cpp: the uniform-rows list view: keys, clicks, check boxes, scrolling, resets and edge models, and that it draws as a table does.
#include "zephyn/gui/uniform_rows_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <vector>

using zephyn::gui::UniformRowsView;

namespace {

constexpr int kRowHeight = 20;

// Rows of "r<row> c<column>" with a check box in the first column; counts what painting asks of it.
class Grid : public QAbstractTableModel {
 public:
  Grid(int rows, int columns) : rows_(rows), columns_(columns), checks_(static_cast<size_t>(rows)) {}
  void resize(int rows, int columns) {
    beginResetModel();
    rows_ = rows;
    columns_ = columns;
    checks_.assign(static_cast<size_t>(rows), false);
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole) {
      ++displayReads;
      return QStringLiteral("r%1 c%2").arg(index.row()).arg(index.column());
    }
    if (role == Qt::CheckStateRole && index.column() == 0)
      return checks_[static_cast<size_t>(index.row())] ? Qt::Checked : Qt::Unchecked;
    return {};
  }
  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (role != Qt::CheckStateRole || index.column() != 0) return false;
    checks_[static_cast<size_t>(index.row())] = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {role});
    return true;
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return QAbstractTableModel::flags(index) | (index.column() == 0 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
  }
  bool checked(int row) const { return checks_[static_cast<size_t>(row)]; }
  mutable int displayReads = 0;

 private:
  int rows_;
  int columns_;
  std::vector<bool> checks_;
};

// Counts what the view asks of its cells' places.
class CountingView : public UniformRowsView {
 public:
  QRect visualRect(const QModelIndex& index) const override {
    ++placesAsked;
    return UniformRowsView::visualRect(index);
  }
  mutable int placesAsked = 0;
};

// A view over a grid, shown at a size where ten rows fit whole.
struct Shown {
  Grid model;
  CountingView view;
  explicit Shown(int rows, int columns = 3, QAbstractItemView::SelectionMode mode = QAbstractItemView::ExtendedSelection)
      : model(rows, columns) {
    view.setRowHeight(kRowHeight);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(mode);
    view.setModel(&model);
    for (int c = 0; c < columns; ++c) view.setColumnWidth(c, 80);
    view.resize(300, 10 * kRowHeight);
    view.show();
    // Ten whole rows in the viewport, whatever the header and frame take.
    view.resize(view.width(), view.height() + 10 * kRowHeight - view.viewport()->height());
    QApplication::processEvents();
  }
  QModelIndex at(int row, int column = 0) const { return model.index(row, column); }
  QList<int> selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& i : view.selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  QPoint centreOf(int row, int column = 1) const { return view.visualRect(at(row, column)).center(); }
  bool wholeInView(int row) const { return view.viewport()->rect().contains(view.visualRect(at(row))); }
};

// A press and release, then the second press as the window system reports it: a double click.
void doubleClick(UniformRowsView& view, QPoint at) {
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
  QMouseEvent second(QEvent::MouseButtonDblClick, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &second);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
}

QImage pictureOf(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class UniformRowsViewTest : public QObject {
  Q_OBJECT

 private slots:
  void keysMoveTheCurrentRow_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("selected");
    const int none = Qt::NoModifier;
    QTest::newRow("down") << 3 << int(Qt::Key_Down) << none << 4 << QList<int>{4};
    QTest::newRow("up") << 3 << int(Qt::Key_Up) << none << 2 << QList<int>{2};
    QTest::newRow("up at the first row") << 0 << int(Qt::Key_Up) << none << 0 << QList<int>{0};
    QTest::newRow("down at the last row") << 99 << int(Qt::Key_Down) << none << 99 << QList<int>{99};
    QTest::newRow("page down: a viewport of rows") << 0 << int(Qt::Key_PageDown) << none << 10 << QList<int>{10};
    QTest::newRow("page up") << 25 << int(Qt::Key_PageUp) << none << 15 << QList<int>{15};
    QTest::newRow("page up near the top") << 4 << int(Qt::Key_PageUp) << none << 0 << QList<int>{0};
    QTest::newRow("page down near the end") << 95 << int(Qt::Key_PageDown) << none << 99 << QList<int>{99};
    QTest::newRow("home") << 50 << int(Qt::Key_Home) << none << 0 << QList<int>{0};
    QTest::newRow("end") << 5 << int(Qt::Key_End) << none << 99 << QList<int>{99};
    QTest::newRow("shift+down widens the selection") << 3 << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 4
                                                     << QList<int>{3, 4};
    QTest::newRow("shift+end selects to the end") << 97 << int(Qt::Key_End) << int(Qt::ShiftModifier) << 99
                                                  << QList<int>{97, 98, 99};
  }
  void keysMoveTheCurrentRow() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, row);
    QFETCH(QList<int>, selected);
    Shown s(100);
    s.view.setFocus();
    s.view.scrollTo(s.at(from));
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, s.centreOf(from));
    QCOMPARE(s.view.currentIndex().row(), from);  // clicked: the selection's anchor, as a person sets it
    QTest::keyClick(&s.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(s.view.currentIndex().row(), row);
    QCOMPARE(s.selectedRows(), selected);
    QVERIFY(s.wholeInView(row));
  }

  void clicksPickRows() {
    Shown s(30);
    QSignalSpy doubleClicks(&s.view, &QAbstractItemView::doubleClicked);
    doubleClick(s.view, s.centreOf(8));
    QCOMPARE(doubleClicks.size(), 1);
    QCOMPARE(doubleClicks.at(0).at(0).value<QModelIndex>().row(), 8);
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, s.centreOf(2));
    QCOMPARE(s.view.currentIndex(), s.at(2, 1));
    QCOMPARE(s.selectedRows(), (QList<int>{2}));
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, Qt::ControlModifier, s.centreOf(5));
    QCOMPARE(s.selectedRows(), (QList<int>{2, 5}));
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, Qt::ShiftModifier, s.centreOf(7));
    QCOMPARE(s.selectedRows(), (QList<int>{2, 5, 6, 7}));  // from the last click to this one, the earlier pick kept
    QCOMPARE(s.view.currentIndex().row(), 7);
    // Below the last row there is nothing to pick.
    s.model.resize(3, 3);
    QCOMPARE(s.view.indexAt(QPoint(10, 5 * kRowHeight)), QModelIndex());
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, QPoint(10, 5 * kRowHeight));
    QVERIFY(s.selectedRows().isEmpty());
  }

  // The check box is the delegate's: a click on it and Space on the current row toggle the mark.
  void checkBoxesToggleByClickAndSpace() {
    Shown s(20);
    QStyleOptionViewItem option;
    option.initFrom(&s.view);
    option.rect = s.view.visualRect(s.at(4));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QPoint box = s.view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &s.view).center();
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, box);
    QVERIFY(s.model.checked(4));
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, box);
    QVERIFY(!s.model.checked(4));
    s.view.setFocus();
    s.view.setCurrentIndex(s.at(6));
    QTest::keyClick(&s.view, Qt::Key_Space);
    QVERIFY(s.model.checked(6));
    QVERIFY(!s.model.checked(4));
  }

  void scrollToBringsAFarRowIntoView() {
    Shown s(1000);
    s.view.scrollTo(s.at(900));
    QVERIFY(s.wholeInView(900));
    QCOMPARE(s.view.indexAt(s.centreOf(900, 0)), s.at(900));
    QCOMPARE(s.view.visualRect(s.at(900)).bottom(), s.view.viewport()->height() - 1);  // just brought in, at the bottom
    s.view.scrollTo(s.at(500), QAbstractItemView::PositionAtTop);
    QCOMPARE(s.view.visualRect(s.at(500)).top(), 0);
    s.view.scrollTo(s.at(700), QAbstractItemView::PositionAtCenter);
    QVERIFY(s.wholeInView(700));
    QVERIFY(std::abs(s.centreOf(700).y() - s.view.viewport()->height() / 2) <= kRowHeight);
    // The last row sits at the bottom when the list is scrolled to its end.
    s.view.scrollTo(s.at(999), QAbstractItemView::PositionAtTop);
    QCOMPARE(s.view.verticalScrollBar()->value(), s.view.verticalScrollBar()->maximum());
    QCOMPARE(s.view.visualRect(s.at(999)).bottom(), s.view.viewport()->height() - 1);
    QCOMPARE(s.view.rowAt(s.view.viewport()->height() - 1), 999);
    // A row above the view comes back to its top.
    s.view.scrollTo(s.at(3));
    QCOMPARE(s.view.visualRect(s.at(3)).top(), 0);
  }

  void scrollToBringsAColumnIntoView() {
    Shown s(10, 6);
    QVERIFY(s.view.horizontalScrollBar()->maximum() > 0);
    s.view.scrollTo(s.at(0, 5));
    const QRect last = s.view.visualRect(s.at(0, 5));
    QVERIFY(last.left() >= 0);
    QVERIFY(last.right() < s.view.viewport()->width());
    QVERIFY(s.view.horizontalHeader()->offset() > 0);
    s.view.scrollTo(s.at(0, 0));
    QCOMPARE(s.view.visualRect(s.at(0, 0)).left(), 0);
    // A column made wider through the header moves the cells after it.
    const int before = s.view.visualRect(s.at(0, 1)).left();
    s.view.horizontalHeader()->resizeSection(0, 120);
    QCOMPARE(s.view.visualRect(s.at(0, 1)).left(), before + 40);
    QCOMPARE(s.view.columnWidth(0), 120);
  }

  // A reload to fewer rows while the current row was far down leaves a usable, whole view.
  void aResetShrinkingTheModelUnderAFarCurrentRow() {
    Shown s(1000);
    s.view.setFocus();
    s.view.selectRow(950);
    s.view.scrollTo(s.at(950));
    QVERIFY(s.view.verticalScrollBar()->value() > 900);
    s.model.resize(5, 3);
    QCOMPARE(s.view.verticalScrollBar()->maximum(), 0);
    QCOMPARE(s.view.verticalScrollBar()->value(), 0);
    QVERIFY(!s.view.currentIndex().isValid());
    QCOMPARE(s.view.visualRect(s.at(0)).top(), 0);
    QCOMPARE(s.view.indexAt(s.centreOf(4, 0)), s.at(4));
    QVERIFY(!pictureOf(s.view).isNull());
    QTest::keyClick(&s.view, Qt::Key_End);
    QCOMPARE(s.view.currentIndex().row(), 4);
  }

  // Nothing to show: no rows, or rows of no columns. Keys, clicks, scrolling and painting do nothing harmful.
  void edgeModels_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("empty") << 0 << 3;
    QTest::newRow("no columns") << 10 << 0;
    QTest::newRow("neither") << 0 << 0;
  }
  void edgeModels() {
    QFETCH(int, rows);
    QFETCH(int, columns);
    Shown s(rows, columns);
    s.view.setFocus();
    QVERIFY(!pictureOf(s.view).isNull());
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Right,
                        Qt::Key_Space, Qt::Key_A})
      QTest::keyClick(&s.view, key);
    QVERIFY(!s.view.currentIndex().isValid());
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    doubleClick(s.view, QPoint(10, 10));
    QVERIFY(!s.view.currentIndex().isValid());
    QCOMPARE(s.view.indexAt(QPoint(10, 10)), QModelIndex());
    s.view.scrollTo(s.model.index(0, 0));
    s.view.selectRow(0);
    s.view.selectAll();
    QCOMPARE(s.view.verticalScrollBar()->maximum(), 0);
    QCOMPARE(s.view.sizeHintForColumn(0), columns == 0 ? -1 : 0);
    s.view.setModel(nullptr);
    QVERIFY(!pictureOf(s.view).isNull());
  }

  // Painting reads the cells in view and no others, after a reorder notice too.
  void paintingReadsOnlyTheRowsInView() {
    Shown s(100000);
    const int cellsInView = 11 * 3;  // ten whole rows and a cut one, three columns
    s.model.displayReads = 0;
    pictureOf(s.view);
    QVERIFY(s.model.displayReads > 0);
    QVERIFY2(s.model.displayReads <= 2 * cellsInView, qPrintable(QString::number(s.model.displayReads)));
    s.view.scrollTo(s.at(60000), QAbstractItemView::PositionAtTop);
    emit s.model.layoutAboutToBeChanged();
    emit s.model.layoutChanged();
    QApplication::processEvents();
    s.model.displayReads = 0;
    pictureOf(s.view);
    QVERIFY2(s.model.displayReads <= 2 * cellsInView, qPrintable(QString::number(s.model.displayReads)));
    s.view.selectAll();
    QCOMPARE(s.view.selectionModel()->selectedRows().size(), 100000);
  }

  // A change of every cell (as a sort tells it) repaints the rows in view without measuring the others.
  void aChangeOfEveryRowIsPaintedWithoutVisitingEachRow() {
    Shown s(100000);
    s.view.scrollTo(s.at(5000), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    s.view.placesAsked = 0;
    s.model.displayReads = 0;
    emit s.model.dataChanged(s.at(0, 0), s.at(99999, 2));
    QApplication::processEvents();
    pictureOf(s.view);
    QVERIFY2(s.view.placesAsked < 100, qPrintable(QString::number(s.view.placesAsked)));
    QVERIFY2(s.model.displayReads <= 2 * 11 * 3, qPrintable(QString::number(s.model.displayReads)));
  }

  // Beside a table with no grid and no row headings, over the same cells and selection, the view
  // draws the same pixels: header, rows, scroll bars, at the top, further down and at the end.
  void drawsAsATableWithoutGridOrRowHeadingsDoes() {
    Shown s(200, 4);
    QTableView table;
    table.setShowGrid(false);
    table.setWordWrap(false);
    table.verticalHeader()->hide();
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(kRowHeight);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setModel(&s.model);
    for (int c = 0; c < 4; ++c) table.setColumnWidth(c, 80);
    // Neither has the keyboard (a view given it picks a current cell and draws its focus frame), and
    // the viewport is not a whole number of rows high, so the end of the list shows a row cut at the top.
    const QSize size = s.view.size() + QSize(0, 7);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(&s.view), static_cast<QAbstractItemView*>(&table)}) {
      v->setFocusPolicy(Qt::NoFocus);
      v->resize(size);
    }
    table.show();
    for (auto* selection : {s.view.selectionModel(), table.selectionModel()}) {
      selection->select(QItemSelection(s.at(3, 0), s.at(5, 3)), QItemSelectionModel::Select);
      selection->select(QItemSelection(s.at(150, 0), s.at(150, 3)), QItemSelectionModel::Select);
    }
    s.model.setData(s.at(4), Qt::Checked, Qt::CheckStateRole);
    QApplication::processEvents();
    for (int row : {0, 145, 199}) {
      s.view.scrollTo(s.at(row, 0), QAbstractItemView::PositionAtTop);
      table.scrollTo(s.at(row, 0), QAbstractItemView::PositionAtTop);
      QCOMPARE(s.view.verticalScrollBar()->value(), table.verticalScrollBar()->value());
      QCOMPARE(s.view.verticalScrollBar()->maximum(), table.verticalScrollBar()->maximum());
      QCOMPARE(s.view.verticalScrollBar()->pageStep(), table.verticalScrollBar()->pageStep());
      QVERIFY2(pictureOf(s.view) == pictureOf(table), qPrintable(QStringLiteral("row %1").arg(row)));
    }
    s.view.horizontalScrollBar()->setValue(1);
    table.horizontalScrollBar()->setValue(1);
    QCOMPARE(s.view.horizontalHeader()->offset(), table.horizontalHeader()->offset());
    QVERIFY(pictureOf(s.view) == pictureOf(table));
  }
};

QTEST_MAIN(UniformRowsViewTest)
#include "uniform_rows_view_test.moc"
