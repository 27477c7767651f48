// search_window_core.h: what the search window shows and does, without a display: it brings the index up
// to date when the window opens, runs the query typed, counts and lists the hits, and says which window a
// chosen hit opens and where.
#pragma once

#include "zephyn/search/search_index.h"

#include <memory>
#include <string>
#include <vector>

namespace zephyn::search {

// Where a hit is read: the review window on a message file, or the list window on a catalog.
struct HitTarget {
  enum class Window { Review, Catalog } window = Window::Review;
  std::string forum;
  EntryKind kind = EntryKind::Message;
  std::string file;
  uint32_t position = 0;
};

class SearchWindowCore {
 public:
  static constexpr int kShownHits = 500;

  SearchWindowCore(std::string programDirectory, std::string configurationFile = "");
  ~SearchWindowCore();

  // Opens the index (making it afresh when damaged) and reads what the captures gained.
  UpdateReport refresh(const ProgressFunction& progress = {});
  // The status line after refresh: what was rebuilt and what could not be read.
  const std::string& refreshText() const { return refreshText_; }

  // Runs the query; false with errorText() when it cannot be read.
  bool run(const std::string& query);
  const std::vector<SearchHit>& hits() const { return hits_; }
  int64_t total() const { return total_; }
  const std::string& errorText() const { return error_; }
  // "12 found", "12 found, the best 500 shown", "Nothing found", or the error.
  std::string countText() const;

  HitTarget target(size_t row) const;

  // The columns of a row as the window shows them: forum, date, sender, subject, snippet.
  static std::string dateText(uint32_t when);

 private:
  std::string programDirectory_, configurationFile_;
  std::unique_ptr<SearchIndex> index_;
  std::vector<SearchHit> hits_;
  int64_t total_ = 0;
  std::string error_, refreshText_;
};

}  // namespace zephyn::search
