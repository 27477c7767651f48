// prime_list.h: the list the window shows: runs of entries, one per library or section in Combo1 order, each run a list box model.
#pragma once

#include "zephyn/controls/list_box.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::lists {

// The loaders fill one list box per library (section); the window shows them one after the
// other, so a library's entries stay together whatever column they are sorted by, and "Mark
// Libr" is the run from its first entry to the next library's. Rows are numbered across the
// runs; nothing is copied out of the list box models.
class PrimeList {
 public:
  struct Group {
    std::string title;   // the Combo1 entry
    int32_t number = 0;  // the library or section number
    int32_t first = 0;   // the row of the group's first entry
    controls::ListBoxModel* list = nullptr;
  };

  // Empties the list (the models stay with their owner).
  void clear();
  // Appends a run; empty lists are not shown (no Combo1 entry without entries).
  void addGroup(std::string title, int32_t number, controls::ListBoxModel& list);
  // One run without a Combo1 entry (the modes without libraries or sections).
  void setSingle(controls::ListBoxModel& list);
  // The runs' first rows again, after their lists changed size.
  void recount();

  int32_t count() const { return count_; }
  const std::vector<Group>& groups() const { return groups_; }
  bool grouped() const { return grouped_; }

  // The run that holds a row (-1 for a row outside the list), and the row inside it.
  int32_t groupOf(int32_t row) const;
  std::string_view text(int32_t row) const;  // valid until the list changes
  uint32_t data(int32_t row) const;
  bool marked(int32_t row) const;
  void setMarked(int32_t row, bool on);
  void setMarkedRange(int32_t first, int32_t end, bool on);  // rows [first, end)
  int32_t markedCount() const;
  std::vector<int32_t> markedRows() const;  // in list order
  // Each marked row in list order with its text, read from its library's own list.
  template <typename Visit>
  void forEachMarked(Visit visit) const {
    for (const Group& g : groups_)
      for (int32_t i : g.list->selectedIndexes()) visit(g.first + i, std::string_view(g.list->text(i)));
  }
  // The end of a group's run (one past its last row).
  int32_t groupEnd(int32_t group) const;

  // Told after marks change (first row, end row), after the rows are reloaded (their count may
  // change), and after the same rows are ordered anew (count, runs and marks unchanged).
  std::function<void(int32_t, int32_t)> onMarksChanged;
  std::function<void()> onReset;
  std::function<void()> onReordered;
  void announceReset() const { if (onReset) onReset(); }
  void announceReorder() const { if (onReordered) onReordered(); }

 private:
  std::pair<controls::ListBoxModel*, int32_t> locate(int32_t row) const;

  std::vector<Group> groups_;
  int32_t count_ = 0;
  bool grouped_ = false;
};

// Column k (from 0) of a list line of TAB-terminated columns; empty when it has fewer.
std::string_view columnOf(std::string_view line, int column);

}  // namespace zephyn::lists
