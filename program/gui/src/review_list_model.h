// review_list_model.h: the message list beside the text: date, sender, subject and section of every message, in threads.
#pragma once

#include "zephyn/review/message.h"
#include "zephyn/review/message_threads.h"
#include "zephyn/review/review_core.h"

#include <QAbstractTableModel>

#include <vector>

namespace zephyn::gui {

// Answers from the core directly: the index gives date, subject and section; the sender is
// read (header only) for the rows a view asks for, so a big file costs nothing until shown.
// Threads start by subject; once the messages' numbers are read they follow the reply chains.
class ReviewListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Date, Sender, Subject, Section, ColumnCount };
  explicit ReviewListModel(review::ReviewCore& core, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  size_t entryAt(int row) const { return rows_[static_cast<size_t>(row)].entry; }
  int rowOf(size_t entry) const;
  void flagChanged(size_t entry);
  void flagsChanged();  // any number of them (deleted in the file)
  // Other threads of the same entries (by reply chain, once the numbers are read).
  void setThreads(std::vector<review::ThreadRow> rows);

 private:
  void setRows(std::vector<review::ThreadRow> rows);

  review::ReviewCore& core_;
  std::vector<review::ThreadRow> rows_;
  std::vector<int> rowOfEntry_;
  mutable review::DateTimeTexts dates_;
};

}  // namespace zephyn::gui
