// prime_list_model.h: a Qt item model over the list window's rows, answering from the list box models themselves.
#pragma once

#include "plain_cell_delegate.h"
#include "zephyn/lists/prime_list.h"
#include "zephyn/shell/column_spec.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace zephyn::gui {

// Each row is one list line; its columns are the line's TAB-terminated columns. A mark is the
// first column's check box. Nothing is copied: every answer reads the list box model, and the
// core's notices (marks changed, rows reordered or reloaded) become the model's signals.
class PrimeListModel : public QAbstractTableModel, public Latin1Cells {
  Q_OBJECT
 public:
  PrimeListModel(lists::PrimeList& list, std::vector<shell::Column> columns, bool checkable, QObject* parent = nullptr);
  ~PrimeListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  std::string_view cellText(int row, int column) const override;

  // Called when a check box changed a mark (the window updates its counts).
  std::function<void()> onMarked;

 signals:
  // The same rows in a new order (after the cells' change was told): the current entry moved.
  void reordered();

 private:
  lists::PrimeList& list_;
  std::vector<shell::Column> columns_;
  bool checkable_;
};

}  // namespace zephyn::gui
