// sub_list_model.h: a Qt item model over SubList's content: the list window's marked rows, read from the list itself.
#pragma once

#include "plain_cell_delegate.h"
#include "zephyn/lists/sub_list.h"

#include <QAbstractTableModel>

namespace zephyn::gui {

class SubListModel : public QAbstractTableModel, public Latin1Cells {
  Q_OBJECT
 public:
  explicit SubListModel(const lists::ListWindow& window, QObject* parent = nullptr);

  // The marks as they stand now.
  void refresh();
  // The same marks after the list was sorted: their rows and order only.
  void reorder();
  const lists::SubListContent& content() const { return content_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  std::string_view cellText(int row, int column) const override;

 private:
  const lists::ListWindow& window_;
  lists::SubListContent content_;
};

}  // namespace zephyn::gui
