// uniform_rows_view.h: an item view for long lists whose rows all have one height: rows placed by arithmetic, columns by a header.
#pragma once

#include <QAbstractItemView>
#include <QPersistentModelIndex>

class QHeaderView;

namespace zephyn::gui {

// A table of rows of one height: row r sits at r * rowHeight, so the view keeps nothing per row
// and a model of 100,000 rows costs no more to set, reset or reorder than one of ten. The
// columns are the sections of a horizontal header above the rows, sized, moved and scrolled as
// a table's are. It looks and answers as a table view without a grid or row headings does:
// the cells are painted by the item delegate (the visible ones only), the selection and the
// current cell follow the mouse and the keys, and a check box is the delegate's to toggle.
// Home and End go to the first and last row, as in a list; Tab leaves the view. It opens no
// editors of its own: a change of many cells is only painted again.
class UniformRowsView : public QAbstractItemView {
  Q_OBJECT
 public:
  explicit UniformRowsView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  void setSelectionModel(QItemSelectionModel* selectionModel) override;

  QHeaderView* horizontalHeader() const { return header_; }
  int rowHeight() const { return rowHeight_; }
  void setRowHeight(int height);
  int columnWidth(int column) const;
  void setColumnWidth(int column, int width);
  void resizeColumnToContents(int column);
  // The row under a viewport position (-1 where there is none), the column likewise.
  int rowAt(int y) const;
  int columnAt(int x) const;
  // The row made current and selected, as a click on it would.
  void selectRow(int row);

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  int sizeHintForColumn(int column) const override;

 protected:
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles = {}) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void initViewItemOption(QStyleOptionViewItem* option) const override;
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;
  bool viewportEvent(QEvent* event) override;
  QSize viewportSizeHint() const override;

 private:
  int rowCount() const;
  int visibleColumnCount() const;
  int firstVisibleColumn() const;
  int fullRowsIn(int height) const;
  int rowsPerPage() const;
  int nextVisibleColumn(int visual, int step) const;
  QRect cellRect(int row, int column, int yOffset) const;
  void drawCell(QPainter& painter, QStyleOptionViewItem option, const QModelIndex& index, bool focus) const;
  void setVerticalRange(QSize room);
  void setHorizontalRange(QSize room);
  void followHeader();
  void rowsChanged();
  void scrollVerticallyTo(int row, ScrollHint hint);
  void scrollHorizontallyTo(int column);

  QHeaderView* header_;
  int rowHeight_;
  int shownYOffset_ = 0;  // the vertical offset the viewport's pixels show
  bool layingOut_ = false;
  QPersistentModelIndex hover_;
};

}  // namespace zephyn::gui
