// uniform_rows_view.cpp: the list view of uniform rows: places, paints, scrolls and walks rows by arithmetic, columns through its header.
#include "zephyn/gui/uniform_rows_view.h"

#include <QBitArray>
#include <QHeaderView>
#include <QHoverEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace zephyn::gui {

namespace {

// Shows a model's rows at one common height, so a row's place is its number times rowHeight_ less
// the vertical offset, and a division leads back from a place to a row. The header owns the
// columns: their order, widths, hiding and horizontal offset. updateGeometries sets the scroll
// bars' ranges, followHeader carries the horizontal bar's value to the header, and
// scrollContentsBy moves the picture by the pixels that result. Products of rows and height are
// taken in 64 bits, and toInt clamps them to what Qt's coordinates hold.
int toInt(qint64 value) { return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX)); }

}  // namespace

UniformRowsView::UniformRowsView(QWidget* parent)
    : QAbstractItemView(parent),
      header_(new QHeaderView(Qt::Horizontal, this)),
      rowHeight_(std::max(1, style()->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical, nullptr, this))) {
  // Added to the triggers already set, so typing on an editable cell opens its editor.
  setEditTriggers(editTriggers() | QAbstractItemView::AnyKeyPressed);
  header_->setSectionsClickable(true);
  header_->setHighlightSections(true);
  auto relayOut = [this] {
    updateGeometries();
    viewport()->update();
  };
  connect(header_, &QHeaderView::sectionResized, this, relayOut);
  connect(header_, &QHeaderView::sectionMoved, this, relayOut);
  connect(header_, &QHeaderView::sectionCountChanged, this, relayOut);
  // Lays out without asking for a repaint. updateGeometries itself can set this signal off;
  // layingOut_ stops the circle there.
  connect(header_, &QHeaderView::geometriesChanged, this, [this] { updateGeometries(); });
  connect(header_, &QHeaderView::sectionHandleDoubleClicked, this, &UniformRowsView::resizeColumnToContents);
}

// The header reads the columns from the model before the view makes its selection model, which
// the header shares.
void UniformRowsView::setModel(QAbstractItemModel* model) {
  if (model == this->model()) return;
  // Cuts the connections made below for the old model, which would otherwise go on calling
  // rowsChanged.
  if (QAbstractItemModel* was = this->model()) disconnect(was, nullptr, this, nullptr);
  header_->setModel(model);
  QAbstractItemView::setModel(model);
  if (model) {
    // After the view's own handling of each (a reset clears the current cell first).
    connect(model, &QAbstractItemModel::modelReset, this, &UniformRowsView::rowsChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &UniformRowsView::rowsChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &UniformRowsView::rowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &UniformRowsView::rowsChanged);
    connect(model, &QAbstractItemModel::rowsMoved, this, &UniformRowsView::rowsChanged);
  }
  // Also right for a null model: rowCount() is then 0 and the ranges shrink to nothing.
  rowsChanged();
}

void UniformRowsView::setSelectionModel(QItemSelectionModel* selectionModel) {
  // Header and view must share one selection model for the header to highlight the sections of
  // selected cells.
  header_->setSelectionModel(selectionModel);
  QAbstractItemView::setSelectionModel(selectionModel);
}

void UniformRowsView::setRowHeight(int height) {
  // At least 1, because rowAt, painting and the scroll ranges divide by it.
  rowHeight_ = std::max(1, height);
  rowsChanged();
}

int UniformRowsView::columnWidth(int column) const { return header_->sectionSize(column); }

void UniformRowsView::setColumnWidth(int column, int width) { header_->resizeSection(column, width); }

void UniformRowsView::resizeColumnToContents(int column) {
  // With no model the column hint is -1 and the header's own hint wins.
  header_->resizeSection(column, std::max(sizeHintForColumn(column), header_->sectionSizeHint(column)));
}

int UniformRowsView::rowAt(int y) const {
  const qint64 at = qint64(y) + verticalOffset();
  // Tested before the division, which rounds toward zero: -5 / 20 is 0 and would name the first
  // row. Otherwise, at offset 100 with rows of 20, y = 45 gives 145 / 20, row 7.
  if (at < 0) return -1;
  const qint64 row = at / rowHeight_;
  return row < rowCount() ? static_cast<int>(row) : -1;
}

int UniformRowsView::columnAt(int x) const { return header_->logicalIndexAt(x); }

// As a table selects a row: the current cell moves to its first shown column, the row is selected
// as the selection mode has it.
void UniformRowsView::selectRow(int row) {
  if (!model() || !selectionModel() || row < 0 || row >= rowCount()) return;
  // Neither setting can hold a whole row: one selects columns, the other a single cell.
  if (selectionBehavior() == SelectColumns || (selectionMode() == SingleSelection && selectionBehavior() == SelectItems))
    return;
  // Asked at the edge where the columns start, so a view scrolled sideways keeps its position.
  int column = header_->logicalIndexAt(isRightToLeft() ? viewport()->width() : 0);
  if (column < 0) column = firstVisibleColumn();
  if (column < 0) return;
  const QModelIndex index = model()->index(row, column, rootIndex());
  // Worked out while the old current cell still stands. Moving the current cell with NoUpdate then
  // leaves the selection alone, so it changes once, in the select() below.
  const QItemSelectionModel::SelectionFlags command = selectionCommand(index);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  const int last = model()->columnCount(rootIndex()) - 1;
  // Runs from column 0 to the last, hidden ones included, so that the selection model counts the
  // row as wholly selected.
  selectionModel()->select(QItemSelection(model()->index(row, 0, rootIndex()), model()->index(row, last, rootIndex())),
                           command);
}

int UniformRowsView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

int UniformRowsView::visibleColumnCount() const { return header_->count() - header_->hiddenSectionCount(); }

// Walks the columns in the order shown, which dragging may have changed, but returns the model's
// number; -1 when no column is visible.
int UniformRowsView::firstVisibleColumn() const {
  for (int visual = 0; visual < header_->count(); ++visual)
    if (!header_->isSectionHidden(header_->logicalIndex(visual))) return header_->logicalIndex(visual);
  return -1;
}

// Rows shown whole in a viewport this high, at least one (a row higher than the viewport is still a page).
int UniformRowsView::fullRowsIn(int height) const {
  return std::max(1, std::min(rowCount(), height / rowHeight_));
}

// Unlike fullRowsIn this is not limited by the number of rows; moveCursor clamps the row it
// arrives at.
int UniformRowsView::rowsPerPage() const { return std::max(1, viewport()->height() / rowHeight_); }

// The next shown column from `visual` in the direction of `step`; `visual` itself at either end.
int UniformRowsView::nextVisibleColumn(int visual, int step) const {
  for (int v = visual + step; v >= 0 && v < header_->count(); v += step)
    if (!header_->isSectionHidden(header_->logicalIndex(v))) return v;
  return visual;
}

QRect UniformRowsView::cellRect(int row, int column, int yOffset) const {
  // The product needs 64 bits: with rows of 20, row 150,000,000 starts at 3,000,000,000, more than
  // an int holds. The offset is taken off before the result is narrowed.
  return QRect(header_->sectionViewportPosition(column), toInt(qint64(row) * rowHeight_ - yOffset),
               header_->sectionSize(column), rowHeight_);
}

QRect UniformRowsView::visualRect(const QModelIndex& index) const {
  // The arithmetic knows nothing of models or parents, so foreign indexes and child items are
  // turned away here.
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
      header_->isSectionHidden(index.column()))
    return {};
  return cellRect(index.row(), index.column(), verticalOffset());
}

void UniformRowsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.model() != model() || index.parent() != rootIndex()) return;
  scrollVerticallyTo(index.row(), hint);
  if (!header_->isSectionHidden(index.column())) scrollHorizontallyTo(index.column());
  update(index);
}

void UniformRowsView::scrollVerticallyTo(int row, ScrollHint hint) {
  QScrollBar* bar = verticalScrollBar();
  const int height = viewport()->height();
  const qint64 top = qint64(row) * rowHeight_;  // in the content
  if (verticalScrollMode() == ScrollPerItem) {
    // In a viewport 105 high with rows of 20, five rows fit. Row 12 at the bottom gives 12 - 5 + 1
    // = 8, showing rows 8 to 12; centred it gives 12 - 2 = 10, showing 10 to 14. A value outside
    // the range, such as -1 for centring row 1, is bounded by the bar.
    const int fitting = std::max(1, height / rowHeight_);
    // Taken from verticalOffset(), not the bar's value times the height, since the two differ when
    // the bar is at its end.
    const qint64 shownAt = top - verticalOffset();
    qint64 value = bar->value();
    switch (hint) {
      case PositionAtTop: value = row; break;
      case PositionAtBottom: value = qint64(row) - fitting + 1; break;
      case PositionAtCenter: value = qint64(row) - (fitting - 1) / 2; break;
      case EnsureVisible:
        if (shownAt < 0) value = row;
        else if (shownAt + rowHeight_ > height) value = qint64(row) - fitting + 1;
        break;
    }
    bar->setValue(toInt(value));
    return;
  }
  // By pixels the bar's value is the offset itself: row 12 of height 20 starts at 240, so in a
  // viewport of 100 it sits at the bottom with 160 and in the centre with 200.
  qint64 value = bar->value();
  switch (hint) {
    case PositionAtTop: value = top; break;
    case PositionAtBottom: value = top + rowHeight_ - height; break;
    case PositionAtCenter: value = top - (height - rowHeight_) / 2; break;
    case EnsureVisible:
      if (top < value) value = top;
      else if (top + rowHeight_ > value + height) value = top + rowHeight_ - height;
      break;
  }
  bar->setValue(toInt(value));
}

// The column brought into view whole where it fits, its start shown where it does not.
void UniformRowsView::scrollHorizontallyTo(int column) {
  QScrollBar* bar = horizontalScrollBar();
  const int width = viewport()->width();
  const int position = header_->sectionPosition(column);
  const int size = header_->sectionSize(column);
  const int offset = header_->offset();
  // A column already whole in view moves nothing, so walking down a column does not shift the list
  // sideways.
  if (position >= offset && position + size <= offset + width) return;
  if (horizontalScrollMode() == ScrollPerPixel) {
    // A column to the right is aligned by its far edge: at 300, 80 wide, in a view of 200, the
    // value is 180. If it is 250 wide the edge would ask for 350, and min keeps its start at 300.
    bar->setValue(position < offset ? position : std::min(position, position + size - width));
    return;
  }
  const int visual = header_->visualIndex(column);
  if (position < offset) {
    bar->setValue(visual);
    return;
  }
  int first = visual;
  // Steps back from the column while its neighbours still fit beside it. In a view of 300 a column
  // of 100 leaves 200; a neighbour of 120 leaves 80, and one of 90 before that no longer fits, so
  // the neighbour of 120 becomes the first one shown.
  int room = width - size;
  for (int v = visual - 1; v >= 0; --v) {
    const int logical = header_->logicalIndex(v);
    if (header_->isSectionHidden(logical)) continue;
    room -= header_->sectionSize(logical);
    if (room < 0) break;
    first = v;
  }
  bar->setValue(first);
}

QModelIndex UniformRowsView::indexAt(const QPoint& point) const {
  const int row = rowAt(point.y());
  const int column = columnAt(point.x());
  // rowAt answers -1 without a model, so model() is not null past this test.
  if (row < 0 || column < 0) return {};
  return model()->index(row, column, rootIndex());
}

// Measured over the rows in view only, as a table does: a list of 100,000 is not read through.
int UniformRowsView::sizeHintForColumn(int column) const {
  if (!model() || column < 0 || column >= header_->count()) return -1;
  // The style and font must be settled before anything is measured.
  ensurePolished();
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const int yOffset = verticalOffset();
  const int first = yOffset / rowHeight_;
  // Includes a row cut by the lower edge: offset 130, height 100 and rows of 20 give rows 6 to 11.
  // With no rows the loop does not run and the hint stays 0.
  const int last = std::min(rowCount() - 1, toInt((qint64(yOffset) + viewport()->height()) / rowHeight_));
  int hint = 0;
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model()->index(row, column, rootIndex());
    option.rect = cellRect(row, column, yOffset);
    hint = std::max(hint, itemDelegateForIndex(index)->sizeHint(option, index).width());
  }
  return hint;
}

QModelIndex UniformRowsView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  const int rows = rowCount();
  const int firstColumn = firstVisibleColumn();
  if (rows == 0 || firstColumn < 0) return {};
  const QModelIndex current = currentIndex();
  // With no current cell, whatever key was pressed enters the list at its first row, or at the
  // last for MoveEnd.
  if (!current.isValid()) return model()->index(action == MoveEnd ? rows - 1 : 0, firstColumn, rootIndex());
  // Held in 64 bits so a page step near the end cannot overflow before the clamp below.
  qint64 row = current.row();
  // From here the column is a position on screen, the order in which the arrow keys walk. A
  // current cell in a hidden column starts from the first shown one.
  int visual = header_->visualIndex(header_->isSectionHidden(current.column()) ? firstColumn : current.column());
  // Left and right trade places in a mirrored layout; next and previous already follow the column
  // order and stay.
  if (isRightToLeft() && (action == MoveLeft || action == MoveRight)) action = action == MoveLeft ? MoveRight : MoveLeft;
  switch (action) {
    case MoveUp: --row; break;
    case MoveDown: ++row; break;
    case MovePageUp: row -= rowsPerPage(); break;
    case MovePageDown: row += rowsPerPage(); break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = rows - 1; break;
    case MoveLeft:
    case MovePrevious: visual = nextVisibleColumn(visual, -1); break;
    case MoveRight:
    case MoveNext: visual = nextVisibleColumn(visual, 1); break;
  }
  // Steps past an end stop there: page up by 10 from row 3 gives -7, which becomes row 0.
  return model()->index(static_cast<int>(std::clamp<qint64>(row, 0, rows - 1)), header_->logicalIndex(visual),
                        rootIndex());
}

// A change of many cells (a sort tells one of every row) paints again what is in view of them:
// the base view would measure each cell of the range to find that out.
void UniformRowsView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  // A single cell goes to the base view, which also refreshes an editor open on it.
  if (topLeft == bottomRight || !topLeft.isValid() || !bottomRight.isValid())
    return QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
  if (!isVisible()) return;
  const int yOffset = verticalOffset();
  const qint64 top = qint64(std::min(topLeft.row(), bottomRight.row())) * rowHeight_ - yOffset;
  // One row further than the last, so this is the first pixel below the changed rows.
  const qint64 bottom = (qint64(std::max(topLeft.row(), bottomRight.row())) + 1) * rowHeight_ - yOffset;
  const QRect shown = viewport()->rect();
  const int from = toInt(std::max<qint64>(top, shown.top()));
  // Cut to the viewport: 100,000 rows of 20 changed at offset 500 span -500 to 1,999,500, but in a
  // viewport 300 high only 0 to 300 is repainted. When nothing remains, from is not below to.
  const int to = toInt(std::min<qint64>(bottom, qint64(shown.bottom()) + 1));
  if (from < to) viewport()->update(QRect(shown.left(), from, shown.width(), to - from));
}

int UniformRowsView::horizontalOffset() const { return header_->offset(); }

// Scrolled by rows, the value is the first row shown; at the end the last row sits at the bottom
// (the first one shown may be cut), as a table places it.
int UniformRowsView::verticalOffset() const {
  const QScrollBar* bar = verticalScrollBar();
  if (verticalScrollMode() == ScrollPerPixel) return bar->value();
  // With 50 rows of 20 in a viewport of 110, the bar ends at 45. There the offset is 1000 - 110 =
  // 890 rather than 900, so the last row touches the bottom; at 44 it is the plain 880.
  if (bar->maximum() > 0 && bar->value() == bar->maximum())
    return toInt(std::max<qint64>(0, qint64(rowCount()) * rowHeight_ - viewport()->height()));
  return toInt(qint64(bar->value()) * rowHeight_);
}

bool UniformRowsView::isIndexHidden(const QModelIndex& index) const { return header_->isSectionHidden(index.column()); }

// The cells between the rectangle's corners, which are viewport positions (one may lie outside it).
void UniformRowsView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (!model() || !selectionModel()) return;
  // Dragging up or backwards gives a rectangle with negative sides, which is turned round first.
  const QRect r = rect.normalized();
  const QModelIndex from = indexAt(QPoint(isRightToLeft() ? r.right() : r.left(), r.top()));
  const QModelIndex to = indexAt(QPoint(isRightToLeft() ? r.left() : r.right(), r.bottom()));
  // A corner that lies over no cell leaves the selection as it was.
  if (!from.isValid() || !to.isValid()) return;
  const int top = std::min(from.row(), to.row());
  const int bottom = std::max(from.row(), to.row());
  // Compared by position on screen, since the rectangle covers what is seen, not a run of model
  // columns.
  const int left = std::min(header_->visualIndex(from.column()), header_->visualIndex(to.column()));
  const int right = std::max(header_->visualIndex(from.column()), header_->visualIndex(to.column()));
  QItemSelection selection;
  if (!header_->sectionsMoved()) {
    // Unmoved columns have equal screen and model numbers, so a single range will do.
    selection.select(model()->index(top, left, rootIndex()), model()->index(bottom, right, rootIndex()));
  } else {
    // After a move, neighbours on screen may lie apart in the model, so the selection gets a range
    // for each shown column.
    for (int v = left; v <= right; ++v) {
      const int column = header_->logicalIndex(v);
      if (!header_->isSectionHidden(column))
        selection.select(model()->index(top, column, rootIndex()), model()->index(bottom, column, rootIndex()));
    }
  }
  selectionModel()->select(selection, command);
}

// What the selection covers of the rows in view: a selection of every row costs what one of a page does.
QRegion UniformRowsView::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const int rows = rowCount();
  if (rows == 0) return region;
  const int yOffset = verticalOffset();
  const int first = yOffset / rowHeight_;
  const int last = std::min(rows - 1, toInt((qint64(yOffset) + viewport()->height()) / rowHeight_));
  for (const QItemSelectionRange& range : selection) {
    // A range of another model or parent has row numbers that mean nothing here.
    if (!range.isValid() || range.parent() != rootIndex() || range.model() != model()) continue;
    const int top = std::max(range.top(), first);
    const int bottom = std::min(range.bottom(), last);
    if (top > bottom) continue;
    for (int column = range.left(); column <= range.right(); ++column) {
      if (header_->isSectionHidden(column)) continue;
      const QRect cell = cellRect(top, column, yOffset);
      // One rectangle covers the column's whole run of rows, so the cost grows with the columns
      // and not with the rows selected.
      region += QRect(cell.left(), cell.top(), cell.width(), (bottom - top + 1) * rowHeight_);
    }
  }
  return region;
}

void UniformRowsView::initViewItemOption(QStyleOptionViewItem* option) const {
  QAbstractItemView::initViewItemOption(option);
  // Lets the selection colour run behind a cell's icon as well as its text.
  option->showDecorationSelected = true;
}

// Each part of the dirty region paints the cells under it, every cell once (a cell drawn twice
// would have its antialiased text drawn darker).
void UniformRowsView::paintEvent(QPaintEvent* event) {
  const int rows = rowCount();
  const int columns = header_->count();
  if (rows == 0 || columns == 0) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QPainter painter(viewport());
  const int yOffset = verticalOffset();
  const int firstRow = yOffset / rowHeight_;
  const int lastRow = std::min(rows - 1, toInt((qint64(yOffset) + viewport()->height()) / rowHeight_));
  // Left to right this is the last pixel of the columns: length 500 at offset 100 gives 399.
  // Mirrored it is a width, 400, which is taken from the viewport's width to find the left edge.
  const int contentRight = header_->length() - header_->offset() - (isRightToLeft() ? 0 : 1);
  const int contentBottom = toInt(qint64(rows) * rowHeight_ - yOffset - 1);
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  // One bit for each cell of the rows in view, counted from firstRow: with 4 columns and firstRow
  // 5, row 7 at position 3 is bit 2 * 4 + 3 = 11.
  QBitArray drawn((lastRow - firstRow + 1) * columns);
  for (QRect dirty : event->region()) {
    dirty.setBottom(std::min(dirty.bottom(), contentBottom));
    if (isRightToLeft()) dirty.setLeft(std::max(dirty.left(), viewport()->width() - contentRight));
    else dirty.setRight(std::min(dirty.right(), contentRight));
    // A part lying wholly beyond the last row or column was cut to nothing above.
    if (!dirty.isValid()) continue;
    int left = header_->visualIndexAt(dirty.left());
    int right = header_->visualIndexAt(dirty.right());
    // In a mirrored layout the left edge meets the higher position, and the loop below needs them
    // ascending.
    if (isRightToLeft()) std::swap(left, right);
    // An edge that meets no section widens the part to the first or last column.
    if (left == -1) left = 0;
    if (right == -1) right = columns - 1;
    const int top = std::max(firstRow, toInt((qint64(dirty.top()) + yOffset) / rowHeight_));
    const int bottom = std::min(lastRow, toInt((qint64(dirty.bottom()) + yOffset) / rowHeight_));
    for (int row = top; row <= bottom; ++row) {
      for (int visual = left; visual <= right; ++visual) {
        const int bit = (row - firstRow) * columns + visual;
        if (drawn.testBit(bit)) continue;
        drawn.setBit(bit);
        const int column = header_->logicalIndex(visual);
        if (header_->isSectionHidden(column)) continue;
        const QModelIndex index = model()->index(row, column, rootIndex());
        if (!index.isValid()) continue;
        option.rect = cellRect(row, column, yOffset);
        drawCell(painter, option, index, focus && index == current);
      }
    }
  }
}

// The option is taken by value, so the state set for one cell does not carry over to the next.
void UniformRowsView::drawCell(QPainter& painter, QStyleOptionViewItem option, const QModelIndex& index,
                               bool focus) const {
  if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
  if (hover_.isValid() && index == hover_) option.state |= QStyle::State_MouseOver;
  // Applies while the view is enabled: an item the model disables is then drawn in the disabled
  // colours. In a disabled view the option keeps the state and palette it came with.
  if (option.state & QStyle::State_Enabled) {
    QPalette::ColorGroup group = QPalette::Normal;
    if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
      option.state &= ~QStyle::State_Enabled;
      group = QPalette::Disabled;
    }
    option.palette.setCurrentColorGroup(group);
  }
  if (focus) option.state |= QStyle::State_HasFocus;
  // The row's panel goes down first, since the delegate paints the cell over it.
  style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
  itemDelegateForIndex(index)->paint(&painter, option, index);
}

void UniformRowsView::scrollContentsBy(int dx, int dy) {
  if (dx) {
    const int was = header_->offset();
    followHeader();
    // The bar may count columns, but the base view needs pixels. With a first column of 80, going
    // from 0 to 1 moves the header's offset from 0 to 80, so dx becomes -80; a mirrored layout
    // moves the other way.
    dx = isRightToLeft() ? header_->offset() - was : was - header_->offset();
  }
  if (dy) {
    const int now = verticalOffset();
    // The bar already has its new value, so the old offset comes from shownYOffset_. A step need
    // not be a whole row: leaving the end from offset 890 to 880 moves the picture by 10, not by
    // 20.
    dy = shownYOffset_ - now;
    shownYOffset_ = now;
  }
  QAbstractItemView::scrollContentsBy(dx, dy);
}

// The header sits in the viewport's top margin; the scroll bars count columns and rows (or pixels).
void UniformRowsView::updateGeometries() {
  // Margins, ranges and header changes below can lead back into this method; the inner call
  // returns at once and the outer one finishes the layout.
  if (layingOut_) return;
  layingOut_ = true;
  int height = 0;
  if (!header_->isHidden())
    height = std::min(std::max(header_->minimumHeight(), header_->sizeHint().height()), header_->maximumHeight());
  setViewportMargins(0, height, 0, 0);
  // Read after the margins are set, as they move the viewport that the header is aligned to.
  const QRect at = viewport()->geometry();
  header_->setGeometry(at.left(), at.top() - height, at.width(), height);
  // Called by name because the slot is protected in QHeaderView.
  if (header_->isHidden()) QMetaObject::invokeMethod(header_, "updateGeometries");
  // Without scroll bars all would fit: the ranges are taken for the room they would leave.
  QSize room = viewport()->size();
  // Otherwise a bar could keep itself in place: with content 590 wide, a 15-pixel bar leaves 585
  // of 600 and seems needed, though without it everything fits.
  const QSize most = maximumViewportSize();
  if (most.width() >= header_->length() && qint64(most.height()) >= qint64(rowCount()) * rowHeight_) room = most;
  setHorizontalRange(room);
  setVerticalRange(room);
  // Follows the ranges, because setting them may have pulled the bar's value back.
  followHeader();
  layingOut_ = false;
  QAbstractItemView::updateGeometries();
  // The offset can also change without a scroll, for instance with the row height or at the end of
  // the range. The remembered offset must catch up, or the next scroll would move the picture by a
  // wrong distance.
  if (verticalOffset() != shownYOffset_) {
    shownYOffset_ = verticalOffset();
    viewport()->update();
  }
}

void UniformRowsView::setHorizontalRange(QSize room) {
  int fitting = 0;
  // Counts from the last column back, as the range must end where the last columns fill the view.
  // In a room of 300, widths 100 and 150 fit and a further 200 does not, so fitting is 2; with 6
  // visible columns the range is 0 to 4.
  for (int width = 0, visual = header_->count() - 1; visual >= 0; --visual) {
    const int logical = header_->logicalIndex(visual);
    if (header_->isSectionHidden(logical)) continue;
    width += header_->sectionSize(logical);
    if (width > room.width()) break;
    ++fitting;
  }
  // A last column wider than the room still counts as one, so the range ends at it and the page
  // step is not 0.
  fitting = std::max(fitting, 1);
  QScrollBar* bar = horizontalScrollBar();
  if (horizontalScrollMode() == ScrollPerItem) {
    const int visible = visibleColumnCount();
    bar->setRange(0, std::max(0, visible - fitting));
    bar->setPageStep(fitting);
    if (fitting >= visible) header_->setOffset(0);
    bar->setSingleStep(1);
  } else {
    bar->setPageStep(room.width());
    bar->setRange(0, std::max(0, header_->length() - room.width()));
    bar->setSingleStep(std::max(room.width() / (fitting + 1), 2));
  }
}

void UniformRowsView::setVerticalRange(QSize room) {
  const int rows = rowCount();
  const int fitting = fullRowsIn(room.height());
  QScrollBar* bar = verticalScrollBar();
  if (verticalScrollMode() == ScrollPerItem) {
    // The end value puts the last full page in view: 50 rows with 5 fitting give 0 to 45.
    bar->setRange(0, std::max(0, rows - fitting));
    bar->setPageStep(fitting);
    bar->setSingleStep(1);
  } else {
    bar->setPageStep(room.height());
    bar->setRange(0, toInt(std::max<qint64>(0, qint64(rows) * rowHeight_ - room.height())));
    // About one row a step: a height of 110 with 5 rows fitting gives 110 / 6 = 18 pixels, and a
    // tiny viewport still moves by 2.
    bar->setSingleStep(std::max(room.height() / (fitting + 1), 2));
  }
}

// The header's offset from the horizontal bar: by sections (the last one brought in whole at the end) or pixels.
void UniformRowsView::followHeader() {
  const QScrollBar* bar = horizontalScrollBar();
  if (horizontalScrollMode() == ScrollPerPixel) header_->setOffset(bar->value());
  else if (bar->maximum() > 0 && bar->value() == bar->maximum()) header_->setOffsetToLastSection();
  else header_->setOffsetToSectionPosition(bar->value());
}

// Lays out first, so the repaint uses ranges and offset that match the new number of rows.
void UniformRowsView::rowsChanged() {
  updateGeometries();
  viewport()->update();
}

bool UniformRowsView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    // Recorded before the base view handles the event, so the repaint it asks for finds the new
    // cell in drawCell.
    case QEvent::HoverMove: hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()); break;
    case QEvent::HoverLeave:
    case QEvent::Leave: hover_ = QPersistentModelIndex(); break;
    default: break;
  }
  return QAbstractItemView::viewportEvent(event);
}

// The size at which no scroll bar would be needed: the full width of the columns, and the rows
// plus a visible header, clamped for very long lists.
QSize UniformRowsView::viewportSizeHint() const {
  return QSize(header_->length(),
               toInt((header_->isHidden() ? 0 : header_->height()) + qint64(rowCount()) * rowHeight_));
}

}  // namespace zephyn::gui
