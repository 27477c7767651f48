// views.h: the view list (four built-in views, then the user's views of VIEWS.INI), membership,
// the remembered "CurrentView" and the checks of a new view's name.
#pragma once

#include "zephyn/shell/forum_table.h"
#include "zephyn/shell/prompter.h"

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zephyn::shell {

class ProgramSettings;

namespace views {
inline constexpr std::string_view kAll = "[Forums...ALL]";
inline constexpr std::string_view kWithActions = "[Forums...with Actions]";
inline constexpr std::string_view kNoActions = "[Forums...NO Actions]";
inline constexpr std::string_view kPendingOffline = "[Forums...Pending Offline]";
inline constexpr std::array<std::string_view, 4> kBuiltIn = {kAll, kWithActions, kNoActions, kPendingOffline};
}  // namespace views

bool isBuiltInView(std::string_view name);  // exactly one of the four (any case)

// "CurrentView" keeps a built-in view with "@" in place of its brackets.
std::string storedViewName(std::string_view view);
// Back from the stored form; a view no longer in the list gives the first built-in view.
std::string viewFromStored(std::string_view stored, const std::vector<std::string>& viewList);

// The current date as "mm-dd-yyyy" in local time.
std::string viewDate(std::chrono::system_clock::time_point when);

// VIEWS.INI in the program directory: one section per user view, "CreatedOn", "UpdatedOn" and
// one empty-valued key per member forum.
class ViewStore {
 public:
  explicit ViewStore(const ProgramSettings& settings);
  const std::string& path() const { return path_; }

  // The user views in file order (names with brackets at either end are skipped: they could
  // not be told from the built-in ones).
  std::vector<std::string> userViews() const;
  // The four built-in views, then the user views, at most `maxViews` entries in all (never
  // fewer than the four).
  std::vector<std::string> viewList(int maxViews) const;
  // The forum names a user view holds.
  std::vector<std::string> members(std::string_view view) const;

  std::error_code addView(std::string_view name, std::string_view date) const;
  // Replaces the view's members; "UpdatedOn" gets the date and "CreatedOn" is kept.
  std::error_code saveMembership(std::string_view name, const std::vector<std::string>& forums, std::string_view date) const;
  std::error_code deleteView(std::string_view name) const;

 private:
  std::string path_;
};

// The table positions of a view's forums, in table order: every forum, those with and without
// actions, those with a pending-offline flag, or the members of a user view.
std::vector<uint16_t> viewMembers(std::string_view view, const ForumTable& table, const ViewStore& store);

// The checks of "&Add View...": required ("View Name"); no "[" at the start nor "]" at the end
// ("Invalid Value"); not the name of a view already listed in any case ("Duplicate Entry").
// Tells the person and returns false when refused.
bool acceptNewViewName(Prompter& prompter, std::string_view name, const std::vector<std::string>& viewList);

// The session scope: "Vie&w" (the forums of the current view) or "For&um" (the selected forum).
enum class Scope { View, Forum };
inline constexpr std::string_view kForumScopeCaption = "For&um";
inline constexpr std::string_view kViewScopeCaption = "Vie&w";
// "ProcessOption": the forum caption selects the forum scope (any case), anything else the view.
Scope readScope(const ProgramSettings& settings);
std::error_code writeScope(const ProgramSettings& settings, Scope scope);
// The command line's SCOPE: "FORUM" or "VIEW" (any case); other values give nothing.
std::optional<Scope> scopeFromWord(std::string_view word);

// The forums a session covers: the current view's in table order, or the selected one (none
// when no forum is selected).
std::vector<uint16_t> sessionForums(Scope scope, const std::vector<uint16_t>& currentView, int selected);

}  // namespace zephyn::shell
