// forum_list_model.cpp: the forum rows of the main window: titles, names, icons and view-maintenance marks.
#include "forum_list_model.h"

#include "zephyn/files/native_path.h"
#include "zephyn/gui/latin1_text.h"

#include <QFileInfo>

namespace zephyn::gui {

namespace {

// Serves the shown forums from a table held by reference, which must outlive the model. Two
// numberings meet here: rows in the list and positions in the table. showRows() stores the rows
// and builds the reverse lookup, and data() turns a row into a position before it asks the table.
// After tableChanged() the list is empty until showRows() is called again.
QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

const QIcon& defaultForumIcon() {
  static const QIcon icon(QStringLiteral(":/zephyn/pictures/forum.svg"));
  return icon;
}

}  // namespace

ForumListModel::ForumListModel(const shell::ForumTable& table, std::string programDirectory, QObject* parent)
    : QAbstractListModel(parent), table_(table), programDirectory_(std::move(programDirectory)) {}

void ForumListModel::showRows(const std::vector<uint16_t>& positions) {
  beginResetModel();
  rows_ = positions;
  rowOfPosition_.assign(table_.size(), -1);
  // For a table of four and positions {2, 0}, the lookup becomes {1, -1, 0, -1}. A position beyond
  // the table gets no entry, and for a repeated one the last row wins.
  for (size_t row = 0; row < rows_.size(); ++row)
    if (rows_[row] < rowOfPosition_.size()) rowOfPosition_[rows_[row]] = static_cast<int>(row);
  endResetModel();
}

void ForumListModel::tableChanged() {
  // Icons are cached by position, so after a sort they would appear beside other forums.
  icons_.clear();
  showRows({});
}

void ForumListModel::setIcons(bool on) {
  if (showIcons_ == on) return;
  showIcons_ = on;
  // An empty list has no valid first and last index to report.
  if (!rows_.empty()) emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), {Qt::DecorationRole});
}

// Keeps the caller's pointer, so the set must live until another or null is given. A bit changed
// in it later shows once markChanged() is called for its row.
void ForumListModel::setMarks(const shell::BitSet* marks) {
  marks_ = marks;
  if (!rows_.empty()) emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), {Qt::CheckStateRole});
}

void ForumListModel::markChanged(int row) {
  if (row >= 0 && row < rowCount()) emit dataChanged(index(row), index(row), {Qt::CheckStateRole});
}

int ForumListModel::rowOf(int position) const {
  return position >= 0 && static_cast<size_t>(position) < rowOfPosition_.size() ? rowOfPosition_[static_cast<size_t>(position)]
                                                                                : -1;
}

int ForumListModel::positionAt(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<size_t>(row)] : -1;
}

int ForumListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }

QVariant ForumListModel::data(const QModelIndex& index, int role) const {
  const int position = positionAt(index.row());
  // Rows set before the table shrank may point past its end; they yield empty values.
  if (position < 0 || static_cast<size_t>(position) >= table_.size()) return {};
  const auto at = static_cast<uint16_t>(position);
  switch (role) {
    case Qt::DisplayRole:
      return latin1(table_.displayTitle(at));  // the title's bytes, as W15Form stores them
    case Qt::ToolTipRole:
      return qs(table_.forums()[at].name);
    case Qt::DecorationRole:
      // The empty value makes the delegate reserve no room for an icon, and with icons off no file
      // is loaded.
      return showIcons_ ? QVariant(iconOf(at)) : QVariant();
    case Qt::CheckStateRole:
      return marks_ ? QVariant(shell::isSet(*marks_, position) ? Qt::Checked : Qt::Unchecked) : QVariant();
    case kPositionRole:
      return position;
    default:
      return {};
  }
}

// A forum's ".ICO" through Qt's image plugins; a missing or unreadable one gives the program's own picture.
const QIcon& ForumListModel::iconOf(uint16_t position) const {
  // Sizes the cache on first use after it was cleared; a null entry means not loaded yet.
  if (icons_.size() != table_.size()) icons_.assign(table_.size(), QIcon());
  QIcon& icon = icons_[position];
  if (!icon.isNull()) return icon;
  const std::string& file = table_.forums()[position].icon;
  const std::string path = file.empty() ? std::string() : files::nativePath(file, programDirectory_);
  QIcon picture = !path.empty() && QFileInfo::exists(qs(path)) ? QIcon(qs(path)) : QIcon();
  // An icon made from an unreadable file can be non-null yet have no sizes, hence both tests. The
  // default is cached too, so a missing file is not looked up at every paint.
  icon = picture.isNull() || picture.availableSizes().isEmpty() ? defaultForumIcon() : picture;
  return icon;
}

}  // namespace zephyn::gui
