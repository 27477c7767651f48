// search_hit_model.cpp: the texts of the search window's columns, and the snippet without its hit marks.
#include "search_hit_model.h"

namespace zephyn::gui {

namespace {

// Makes the cell texts from the hits the search core holds, on each request and without a copy in
// the model, so reload() must follow a change of those hits. Stored bytes become text through
// fromCapture, which reads them as UTF-8. A snippet leaves in two forms: with its marks under
// kSnippetRole, and through plainSnippet for the Text column.
QString fromCapture(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString plainSnippet(const std::string& snippet) {
  QString s = fromCapture(snippet);
  s.remove(QChar(search::kHitStart));
  s.remove(QChar(search::kHitEnd));
  // Comes after the marks are gone: spaces that stood on both sides of a mark are now neighbours
  // and fold into one, as do line breaks.
  return s.simplified();
}

}  // namespace

QVariant SearchHitModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<size_t>(index.row()) >= core_.hits().size()) return {};
  const search::SearchHit& h = core_.hits()[static_cast<size_t>(index.row())];
  // Tested before the column, so the marked snippet can be asked of whichever cell the delegate
  // has.
  if (role == kSnippetRole) return fromCapture(h.snippet);
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  switch (index.column()) {
    case Forum: return fromCapture(h.forum);
    case Date: return fromCapture(search::SearchWindowCore::dateText(h.when));
    case From: return fromCapture(h.sender);
    case Subject: return fromCapture(h.subject);
    case Text: return plainSnippet(h.snippet);
    default: return {};
  }
}

QVariant SearchHitModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const kTitles[ColumnCount] = {"Forum", "Date", "From", "Subject", "Text"};
  return section >= 0 && section < ColumnCount ? QVariant(QString(kTitles[section])) : QVariant();
}

}  // namespace zephyn::gui
