// forum_table.h: the main window's forum table: every defined forum with its flags, sorted by the
// library's forum sort, and view orders sorted by the library's view sort.
#pragma once

#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/forum_state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::shell {

// "Sort By &Title" or "Sort By &Name", stored as "ViewSortOrder" 0 or 1.
enum class ForumOrder { ByTitle = 0, ByName = 1 };

class ForumTable {
 public:
  // Loads the forums of FORUMS.INI in file order, at most `limit` of them ("MaxNumberOfForums"),
  // derives each one's action and pending-offline flags (the chosen flags kept in FORUMS.INI
  // join the derived ones), then sorts the table.
  void load(const ForumStore& store, const ForumFileProbe& probe, int limit, ForumOrder order);

  // Sorts the records in place (SORTFORUMS): by title then name, or by name then title,
  // without regard to case.
  void sort(ForumOrder order);
  ForumOrder order() const { return order_; }

  // Table positions in the forum order (SORTVIEW over the table; the records stay in place).
  std::vector<uint16_t> inOrder(std::vector<uint16_t> positions, ForumOrder order) const;

  std::vector<ForumDefinition>& forums() { return forums_; }
  const std::vector<ForumDefinition>& forums() const { return forums_; }
  size_t size() const { return forums_.size(); }
  int find(std::string_view name) const;  // without regard to case; -1 when not there
  // What the table shows: the title, or the name when the title is empty.
  std::string displayTitle(size_t position) const;

  // The selected forum (the target of the Forum menu), -1 for none.
  int selected() const { return selected_; }
  void select(int position) { selected_ = position >= 0 && static_cast<size_t>(position) < forums_.size() ? position : -1; }

 private:
  std::vector<ForumDefinition> forums_;
  ForumOrder order_ = ForumOrder::ByTitle;
  int selected_ = -1;
};

}  // namespace zephyn::shell
