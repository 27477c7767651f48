// sub_list_model.cpp: SubList's rows: each marked entry's two cells; nothing copied out of the list lines.
#include "sub_list_model.h"

#include "zephyn/lists/list_window.h"

namespace zephyn::gui {

namespace {
QString qs(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

SubListModel::SubListModel(const lists::ListWindow& window, QObject* parent)
    : QAbstractTableModel(parent), window_(window), content_(lists::subListOf(window)) {}

void SubListModel::refresh() {
  beginResetModel();
  content_ = lists::subListOf(window_);
  endResetModel();
}

// The marks are the same, so the rows are as many: their cells change, the view's rows stay.
void SubListModel::reorder() {
  const size_t was = content_.rows.size();
  lists::reorderSubList(window_, content_);
  if (content_.rows.size() != was) {
    beginResetModel();
    endResetModel();
  } else if (!content_.rows.empty()) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
}

int SubListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(content_.rows.size());
}

int SubListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant SubListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() > 1) return {};
  if (role == Qt::DisplayRole) return qs(cellText(index.row(), index.column()));
  // Sizes and thread numbers line up at the right.
  if (role == Qt::TextAlignmentRole && (index.column() == 1) == (window_.mode() == lists::ListMode::Catalog))
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

std::string_view SubListModel::cellText(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column > 1) return {};
  return lists::subListCells(window_, content_.rows[static_cast<size_t>(row)])[static_cast<size_t>(column)];
}

QVariant SubListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1) return {};
  return QString::fromStdString(content_.titles[static_cast<size_t>(section)]);
}

}  // namespace zephyn::gui
