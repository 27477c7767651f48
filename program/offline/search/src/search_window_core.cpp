// search_window_core.cpp: the search window's refresh, query, count text and hit targets.
#include "zephyn/search/search_window_core.h"

#include "zephyn/review/message.h"
#include "zephyn/search/capture_sources.h"

namespace zephyn::search {

// Only stores the two paths. The index is opened by the first refresh, so a failure to open it
// surfaces there and not here.
SearchWindowCore::SearchWindowCore(std::string programDirectory, std::string configurationFile)
    : programDirectory_(std::move(programDirectory)), configurationFile_(std::move(configurationFile)) {}

SearchWindowCore::~SearchWindowCore() = default;

// An IndexError from opening or updating ends up in refreshText_, and the caller gets the default
// report. If opening failed, index_ stays null and the next refresh tries again; if only the
// update failed, the open index stays usable by run.
UpdateReport SearchWindowCore::refresh(const ProgressFunction& progress) {
  UpdateReport report;
  try {
    if (!index_) index_ = std::make_unique<SearchIndex>(defaultDatabasePath(programDirectory_));
    report = index_->update(captureSources(programDirectory_, configurationFile_), progress);
  } catch (const IndexError& e) {
    refreshText_ = e.what();
    return report;
  }
  refreshText_.clear();
  // A reason of "new" marks a first build, which is no damage to tell the user about.
  if (report.rebuilt && report.rebuildReason != "new") refreshText_ = "The search index was damaged and has been built again. ";
  if (!report.skipped.empty()) {
    refreshText_ += "Not searched: ";
    for (size_t i = 0; i < report.skipped.size(); ++i) refreshText_ += (i ? "; " : "") + report.skipped[i];
  }
  return report;
}

bool SearchWindowCore::run(const std::string& query) {
  hits_.clear();
  total_ = 0;
  error_.clear();
  // Without an index the reason kept by the last refresh is the better explanation, so it takes
  // the place of the general one.
  if (!index_) {
    error_ = refreshText_.empty() ? "The search index is not open." : refreshText_;
    return false;
  }
  SearchRequest request;
  request.query = query;
  request.limit = kShownHits;
  try {
    hits_ = index_->search(request);
    // Fewer hits than the limit means the list is complete and its size is the total; the second
    // query runs only when the list is full.
    total_ = hits_.size() < static_cast<size_t>(kShownHits) ? static_cast<int64_t>(hits_.size()) : index_->count(request);
  } catch (const QueryError& e) {
    error_ = e.what();
    return false;
  }
  return true;
}

// With a total of 500 and 200 hits held this gives "500 found, the best 200 shown".
std::string SearchWindowCore::countText() const {
  if (!error_.empty()) return error_;
  if (total_ == 0) return "Nothing found";
  std::string text = std::to_string(total_) + " found";
  if (total_ > static_cast<int64_t>(hits_.size())) text += ", the best " + std::to_string(hits_.size()) + " shown";
  return text;
}

// The row counts within the hits of the last run; at() throws std::out_of_range for a row beyond
// them.
HitTarget SearchWindowCore::target(size_t row) const {
  const SearchHit& h = hits_.at(row);
  HitTarget t;
  t.window = h.kind == EntryKind::Catalog ? HitTarget::Window::Catalog : HitTarget::Window::Review;
  t.forum = h.forum;
  t.kind = h.kind;
  t.file = h.file;
  t.position = h.position;
  return t;
}

std::string SearchWindowCore::dateText(uint32_t when) {
  return when ? review::displayDateTime(when) : "";
}

}  // namespace zephyn::search
