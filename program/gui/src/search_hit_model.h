// search_hit_model.h: the search window's hits as table rows: forum, date, sender, subject, the text around the hits.
#pragma once

#include "zephyn/search/search_window_core.h"

#include <QAbstractTableModel>

namespace zephyn::gui {

class SearchHitModel : public QAbstractTableModel {
 public:
  enum Column { Forum, Date, From, Subject, Text, ColumnCount };
  // The snippet with its hits between kHitStart and kHitEnd, for the delegate that marks them.
  static constexpr int kSnippetRole = Qt::UserRole + 1;

  explicit SearchHitModel(const search::SearchWindowCore& core, QObject* parent = nullptr)
      : QAbstractTableModel(parent), core_(core) {}

  // The core's hits changed.
  void reload() {
    beginResetModel();
    endResetModel();
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(core_.hits().size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  const search::SearchWindowCore& core_;
};

}  // namespace zephyn::gui
