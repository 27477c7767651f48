// prime_list_model.cpp: the list window's rows as a table model; marks as check boxes of the first column.
#include "prime_list_model.h"

namespace zephyn::gui {

// Presents a PrimeList to Qt views as a table: row count, texts and marks are read from the list
// on each request, while titles and alignments come from the column specs. The constructor hangs
// three callbacks on the list that turn its notices into model signals, and the destructor takes
// them off, so the list must outlive the model. Cell text goes through cellText both for data()
// and for a delegate reading Latin1Cells, which keeps the two in step. A check box click travels
// through setData to the list and then to onMarked.
PrimeListModel::PrimeListModel(lists::PrimeList& list, std::vector<shell::Column> columns, bool checkable,
                               QObject* parent)
    : QAbstractTableModel(parent), list_(list), columns_(std::move(columns)), checkable_(checkable) {
  // The range is half-open: first 3 and end 7 mean rows 3 to 6, hence the end - 1 below. An empty
  // range emits nothing.
  list_.onMarksChanged = [this](int32_t first, int32_t end) {
    if (first < end) emit dataChanged(index(first, 0), index(end - 1, 0), {Qt::CheckStateRole});
  };
  // The rows were reordered or read anew; the views ask again for everything.
  list_.onReset = [this] {
    beginResetModel();
    endResetModel();
  };
  // A sort keeps every row, so the views keep their headers and sections: only the cells' texts moved.
  list_.onReordered = [this] {
    // With no rows or no columns there is no bottom right cell to name, so the signal is held
    // back; reordered() still goes out, after the cells' change.
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit reordered();
  };
}

PrimeListModel::~PrimeListModel() {
  // The callbacks capture this, and the list lives on after the model; a later notice would
  // otherwise run on a destroyed object.
  list_.onMarksChanged = nullptr;
  list_.onReset = nullptr;
  list_.onReordered = nullptr;
}

// A valid parent is a cell, and cells of a table have no children, so the answer is 0 for it.
int PrimeListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.count(); }

int PrimeListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant PrimeListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= list_.count()) return {};
  if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
    const std::string_view text = cellText(index.row(), index.column());
    // The view is a slice of a longer line and need not end in a zero, so its length has to be
    // passed along.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  }
  if (role == Qt::CheckStateRole && checkable_ && index.column() == 0)
    return list_.marked(index.row()) ? Qt::Checked : Qt::Unchecked;
  if (role == Qt::TextAlignmentRole) {
    switch (columns_[static_cast<size_t>(index.column())].alignment) {
      case shell::ColumnAlignment::Right: return int(Qt::AlignRight | Qt::AlignVCenter);
      case shell::ColumnAlignment::Centre: return int(Qt::AlignHCenter | Qt::AlignVCenter);
      default: return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  return {};
}

std::string_view PrimeListModel::cellText(int row, int column) const {
  if (row < 0 || row >= list_.count() || column < 0 || column >= columnCount()) return {};
  std::string_view line = list_.text(row);
  // A line without columns ("[Not Available]") shows whole in the first one.
  if (line.find('\t') == std::string_view::npos) return column == 0 ? line : std::string_view();
  return lists::columnOf(line, column);
}

QVariant PrimeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(columns_.size()))
    return {};
  return QString::fromStdString(columns_[static_cast<size_t>(section)].title);
}

Qt::ItemFlags PrimeListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  // Without this flag the styled delegate ignores clicks on the check box and setData is not
  // reached.
  if (checkable_ && index.column() == 0) f |= Qt::ItemIsUserCheckable;
  return f;
}

bool PrimeListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !checkable_ || index.column() != 0) return false;
  list_.setMarked(index.row(), value.toInt() == Qt::Checked);
  // Runs after the mark is stored, so a handler that counts marks sees the new state; it may be
  // unset.
  if (onMarked) onMarked();
  return true;
}

}  // namespace zephyn::gui
