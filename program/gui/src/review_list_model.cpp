// review_list_model.cpp: the message list's rows and texts, read from the review core on demand.
#include "review_list_model.h"

#include <QFont>

namespace zephyn::gui {

// Answers a view's questions from the review core at the moment they are asked; the model itself
// holds the row order, the map from an entry back to its row, and a helper for date texts. Both
// ways of filling it, the constructor and setThreads, go through setRows, which replaces order and
// map together so that they agree. data() goes from a row to its entry through rows_, while
// flagChanged goes from an entry to its row through the map.
ReviewListModel::ReviewListModel(review::ReviewCore& core, QObject* parent) : QAbstractTableModel(parent), core_(core) {
  setRows(review::threadsBySubject(core.index()));
}

void ReviewListModel::setThreads(std::vector<review::ThreadRow> rows) {
  // The reset has to enclose the swap, since indexes a view holds refer to the old order.
  beginResetModel();
  setRows(std::move(rows));
  endResetModel();
}

void ReviewListModel::setRows(std::vector<review::ThreadRow> rows) {
  rows_ = std::move(rows);
  // Sized by the core's count, not by the rows, because the next line writes at the entry's number
  // without a range check: a row's entry must be below count().
  rowOfEntry_.assign(core_.count(), 0);
  for (size_t r = 0; r < rows_.size(); ++r) rowOfEntry_[rows_[r].entry] = static_cast<int>(r);
}

int ReviewListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReviewListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

int ReviewListModel::rowOf(size_t entry) const { return entry < rowOfEntry_.size() ? rowOfEntry_[entry] : -1; }

void ReviewListModel::flagChanged(size_t entry) {
  int row = rowOf(entry);
  // The strike-out covers a whole row, so the notice spans the columns from first to last.
  if (row >= 0) emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void ReviewListModel::flagsChanged() {
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, ColumnCount - 1));
}

QVariant ReviewListModel::data(const QModelIndex& at, int role) const {
  if (!at.isValid() || at.row() >= static_cast<int>(rows_.size())) return {};
  const review::ThreadRow& row = rows_[static_cast<size_t>(at.row())];
  const review::IndexEntry& e = core_.index()[row.entry];
  if (role == Qt::FontRole && (core_.flagged(row.entry) || core_.deletedInFile(row.entry))) {
    QFont f;
    f.setStrikeOut(true);
    return f;
  }
  if (role != Qt::DisplayRole) return {};
  switch (at.column()) {
    case Date: {  // as the message says it (the packed value keeps seconds in steps of two)
      const review::Message& m = core_.header(row.entry);
      return m.date.empty() ? QString::fromStdString(dates_.text(e.when)) : QString::fromLatin1(m.date + " " + m.time);
    }
    case Sender: return QString::fromLatin1(core_.header(row.entry).sender);
    case Subject: {
      std::string_view s = core_.index().subjectOf(e);
      // Replies are indented by two spaces a level: depth 3 puts six spaces before the subject.
      return QString(row.depth * 2, ' ') + QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
    }
    case Section: return core_.kind() == review::MessageKind::Mail ? QVariant() : QVariant(int{e.section});
  }
  return {};
}

QVariant ReviewListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kTitles[] = {"Date", "From", "Subject", "Section"};
  return section >= 0 && section < ColumnCount ? QString(kTitles[section]) : QVariant();
}

}  // namespace zephyn::gui
