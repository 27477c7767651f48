// views.cpp: VIEWS.INI, view membership, "CurrentView", view-name checks and the session scope.
#include "zephyn/shell/views.h"

#include "zephyn/files/native_path.h"
#include "zephyn/text/ascii.h"
#include "zephyn/profile/profile.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/paths.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/validation.h"

#include <cstdio>
#include <ctime>
#include <unordered_set>

namespace zephyn::shell {

namespace {

// Keeps the user's views in a profile file and works out which forums a view or session covers. A
// user view is a section whose keys are forum names, next to two date keys that are filtered out
// on reading. Built-in views are not stored; viewMembers derives them from the forum table.
// ViewStore goes to the file on each call, and the functions outside it handle stored view names,
// checks on new names and the session scope.
constexpr std::string_view kCreatedOn = "CreatedOn", kUpdatedOn = "UpdatedOn";

// One bracket at either end is enough, which keeps user views apart from the bracketed names of
// the built-in ones.
bool bracketed(std::string_view name) { return !name.empty() && (name.front() == '[' || name.back() == ']'); }

bool inList(std::string_view name, const std::vector<std::string>& list) {
  for (const std::string& v : list)
    if (text::equalsNoCase(v, name)) return true;
  return false;
}

}  // namespace

bool isBuiltInView(std::string_view name) {
  for (std::string_view v : views::kBuiltIn)
    if (text::equalsNoCase(v, text::trimView(name))) return true;
  return false;
}

std::string storedViewName(std::string_view view) {
  std::string_view t = text::trimView(view);
  // Swaps the brackets for a leading "@": "[X]" is stored as "@X", and viewFromStored puts the
  // brackets back.
  if (isBuiltInView(t)) return "@" + std::string(t.substr(1, t.size() - 2));
  return std::string(t);
}

// Returns the spelling used in viewList, not the stored one. A view that is no longer in the list
// falls back to kAll.
std::string viewFromStored(std::string_view stored, const std::vector<std::string>& viewList) {
  std::string_view t = text::trimView(stored);
  std::string name = !t.empty() && t.front() == '@' ? "[" + std::string(t.substr(1)) + "]" : std::string(t);
  for (const std::string& v : viewList)
    if (text::equalsNoCase(v, name)) return v;
  return std::string(views::kAll);
}

std::string viewDate(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[40];
  // tm_mon counts from 0 and tm_year from 1900, so month 2, day 5 and year 100 give "03-05-2000".
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
  return text;
}

ViewStore::ViewStore(const ProgramSettings& settings)
    : path_(files::nativePath(joinPath(settings.programDirectory(), kViewsFile), settings.programDirectory())) {}

std::vector<std::string> ViewStore::userViews() const {
  std::vector<std::string> out;
  for (const std::string& s : profile::ProfileFile(path_).sections())
    if (!bracketed(s) && !s.empty()) out.push_back(s);
  return out;
}

std::vector<std::string> ViewStore::viewList(int maxViews) const {
  std::vector<std::string> list(views::kBuiltIn.begin(), views::kBuiltIn.end());
  for (const std::string& v : userViews()) {
    // The limit counts the built-in views too, and these are listed even when it is smaller than
    // their number. Zero or less means no limit.
    if (maxViews > 0 && list.size() >= static_cast<size_t>(maxViews)) break;
    list.push_back(v);
  }
  return list;
}

std::vector<std::string> ViewStore::members(std::string_view view) const {
  std::vector<std::string> out;
  for (const std::string& key : profile::ProfileFile(path_).keys(view))
    if (!text::equalsNoCase(key, kCreatedOn) && !text::equalsNoCase(key, kUpdatedOn)) out.push_back(key);
  return out;
}

// Writing the creation date is what brings the view's section into being; it has no members yet.
std::error_code ViewStore::addView(std::string_view name, std::string_view date) const {
  return profile::ProfileFile(path_).write(text::trimView(name), kCreatedOn, date);
}

std::error_code ViewStore::saveMembership(std::string_view name, const std::vector<std::string>& forums,
                                          std::string_view date) const {
  std::string view = text::trim(name);
  return profile::ProfileFile(path_).edit([&](profile::ProfileDocument& doc) {
    // Has to be read before removeSection, which drops this key with the rest. A view without a
    // creation date does not get one here.
    std::optional<std::string> created = doc.value(view, kCreatedOn);
    // Starting from an empty section is what removes forums that are no longer in the list.
    doc.removeSection(view);
    if (created) doc.set(view, kCreatedOn, *created);
    doc.set(view, kUpdatedOn, date);
    for (const std::string& forum : forums) doc.set(view, forum, "");
    return true;
  });
}

std::error_code ViewStore::deleteView(std::string_view name) const {
  return profile::ProfileFile(path_).removeSection(text::trimView(name));
}

// The results are indexes into the forum table, in table order. A stored member that matches no
// forum in the table adds nothing.
std::vector<uint16_t> viewMembers(std::string_view view, const ForumTable& table, const ViewStore& store) {
  std::vector<uint16_t> out;
  const auto& forums = table.forums();
  std::unordered_set<std::string> members;   // upper-cased: names match without regard to case
  bool user = !isBuiltInView(view);
  if (user)
    for (const std::string& m : store.members(view)) members.insert(text::upperCase(m));
  for (size_t i = 0; i < forums.size(); ++i) {
    const ForumDefinition& f = forums[i];
    // The last branch serves the one remaining kind of built-in view, forums with something
    // pending. A new built-in view needs its own test before it, or it would be treated the same
    // way.
    bool in = user ? members.count(text::upperCase(f.name)) > 0
              : text::equalsNoCase(view, views::kAll)         ? true
              : text::equalsNoCase(view, views::kWithActions) ? f.actions != 0
              : text::equalsNoCase(view, views::kNoActions)   ? f.actions == 0
                                                                 : f.pending != 0;
    if (in) out.push_back(static_cast<uint16_t>(i));
  }
  return out;
}

// The checks run from blank to brackets to duplicates, and the first that fails shows its message
// and ends the test. Duplicates are found without regard to case, and viewList should include the
// built-in views if their names are to count.
bool acceptNewViewName(Prompter& prompter, std::string_view name, const std::vector<std::string>& viewList) {
  std::string n = text::trim(name);
  if (!requireField(prompter, n, "View Name")) return false;
  if (bracketed(n)) {
    prompter.ask("Invalid Value", n + "\n\nThe View Name Cannot Contain '[' or ']'", buttons::kOk, PromptIcon::Exclamation);
    return false;
  }
  if (inList(n, viewList)) {
    prompter.ask("Duplicate Entry", n + "\n\nIs Already defined as a View", buttons::kOk, PromptIcon::Exclamation);
    return false;
  }
  return true;
}

// Whatever differs from the forum caption reads as View.
Scope readScope(const ProgramSettings& settings) {
  return text::equalsNoCase(settings.get(settings::kProcessOption), kForumScopeCaption) ? Scope::Forum : Scope::View;
}

std::error_code writeScope(const ProgramSettings& settings, Scope scope) {
  // Only the forum scope has a caption to store; View is written as empty text.
  return settings.set(settings::kProcessOption, scope == Scope::Forum ? kForumScopeCaption : std::string_view());
}

// An unknown word gives no value, so the caller can tell it from a real choice.
std::optional<Scope> scopeFromWord(std::string_view word) {
  std::string_view t = text::trimView(word);
  if (text::equalsNoCase(t, "FORUM")) return Scope::Forum;
  if (text::equalsNoCase(t, "VIEW")) return Scope::View;
  return std::nullopt;
}

// The view scope ignores selected. In the forum scope a negative number means that nothing is
// selected and gives an empty session.
std::vector<uint16_t> sessionForums(Scope scope, const std::vector<uint16_t>& currentView, int selected) {
  if (scope == Scope::View) return currentView;
  if (selected < 0) return {};
  return {static_cast<uint16_t>(selected)};
}

}  // namespace zephyn::shell
