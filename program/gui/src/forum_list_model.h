// forum_list_model.h: the main window's forum table as a Qt item model whose rows are the members of the view shown.
#pragma once

#include "zephyn/shell/bit_set.h"
#include "zephyn/shell/forum_table.h"

#include <QAbstractListModel>
#include <QIcon>

#include <cstdint>
#include <string>
#include <vector>

namespace zephyn::gui {

// One model over the whole forum table, filtered to the rows of the view: a view switch hands
// over the new members and the list lays out uniform rows again, no items are made. Titles and
// names are read from the table; icons are loaded once per forum and kept until the table changes.
class ForumListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int kPositionRole = Qt::UserRole;  // the forum's table position

  ForumListModel(const shell::ForumTable& table, std::string programDirectory, QObject* parent = nullptr);

  // The forums shown, as table positions in their order.
  void showRows(const std::vector<uint16_t>& positions);
  // The table was reloaded or sorted: titles, names and icons are read again.
  void tableChanged();
  void setIcons(bool on);
  // View maintenance: each row shows its mark from `marks` (null: no marks).
  void setMarks(const shell::BitSet* marks);
  void markChanged(int row);

  int rowOf(int position) const;  // -1 when the forum is not shown
  int positionAt(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const QIcon& iconOf(uint16_t position) const;

  const shell::ForumTable& table_;
  std::string programDirectory_;
  std::vector<uint16_t> rows_;
  std::vector<int> rowOfPosition_;
  mutable std::vector<QIcon> icons_;
  bool showIcons_ = false;
  const shell::BitSet* marks_ = nullptr;
};

}  // namespace zephyn::gui
