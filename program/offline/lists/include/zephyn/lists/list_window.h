// list_window.h: the list window's core in one of its five modes: opening, loading, marks, find, sort, options, "&Ok".
#pragma once

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"
#include "zephyn/host/control_registry.h"
#include "zephyn/lists/capture_caption.h"
#include "zephyn/lists/catalog_description.h"
#include "zephyn/lists/list_modes.h"
#include "zephyn/lists/list_sources.h"
#include "zephyn/lists/pattern_form.h"
#include "zephyn/lists/prime_list.h"
#include "zephyn/lists/sort_choices.h"
#include "zephyn/reply/address_entry.h"
#include "zephyn/shell/column_spec.h"
#include "zephyn/shell/prompter.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::shell {
class ProgramSettings;
}

namespace zephyn::lists {

// The files a mode reads and writes (native paths; the caller resolves a forum's directories).
struct ListFiles {
  std::string forumList;      // FORUMS.LST
  std::string addressBook;    // ADDRESS.CFG
  std::string forumName;
  std::string sectionNames;   // FORUM.SEC: the library and section names
  std::string catalog;        // FORUM.LBR
  std::string downloadMarks;  // FORUM.LXR
  std::string headerScan;     // FORUM.MQS
  std::string threadMarks;    // FORUM.MXS
  std::string patterns;       // FORUM.LSC
  std::string scanList;       // FORUM.LXC
};

// A forum's files when all of them lie in one directory (and FORUMS.LST and ADDRESS.CFG too).
ListFiles forumFilesIn(const std::string& directory, const std::string& forumName);

// What the window shows while it loads.
class ListWindowView {
 public:
  virtual ~ListWindowView() = default;
  virtual void showStatus(std::string_view text) = 0;
};

// The pattern description area: the selected pattern's values under their labels.
struct PatternDescription {
  std::string name, scanType, fileName, age, libraries, keywords;
};

class ListWindow {
 public:
  ListWindow(ListMode mode, ListFiles files, const shell::ProgramSettings& settings, shell::Prompter& prompter,
             ListWindowView* view = nullptr, std::time_t today = std::time(nullptr));
  ~ListWindow();
  ListWindow(const ListWindow&) = delete;
  ListWindow& operator=(const ListWindow&) = delete;

  // The line's nominal rate (characters per second) for the "XFerTime" estimate.
  void setTransferRate(long charactersPerSecond) { transferRate_ = charactersPerSecond; }
  long transferRate() const { return transferRate_; }

  // Loads the list. False when the window must not open (no capture, nothing found), after
  // telling the person why.
  bool open();

  const ModeInfo& info() const { return modeInfo(mode_); }
  ListMode mode() const { return mode_; }
  const std::string& caption() const { return caption_; }
  const std::vector<shell::Column>& columns() const { return columns_; }
  std::vector<SortChoice> sortMenu() const;
  PrimeList& list() { return list_; }
  const PrimeList& list() const { return list_; }

  // The current entry (the one the description shows, where find goes on from) and its group.
  int32_t current() const { return current_; }
  void setCurrent(int32_t row);
  int32_t currentGroup() const { return list_.groupOf(current_); }
  // Combo1, "&Previous" and "&Next": the group's first entry becomes current.
  void showGroup(int32_t group);
  void previousGroup() { showGroup(currentGroup() - 1); }
  void nextGroup() { showGroup(currentGroup() + 1); }

  // Marking.
  void mark(const std::vector<int32_t>& rows, bool on);
  void markGroup(bool on);
  void markAll(bool on);
  std::string listedText() const;  // "<n> Records Listed"
  std::string markedText() const { return markedText(list_.markedCount()); }  // "<m> of <n>"
  // The same for a count already known (SubList's rows), sparing a pass over the whole list.
  std::string markedText(size_t marked) const;

  // The description area (catalog and patterns modes) of the current entry.
  std::optional<CatalogDescription> catalogDescription() const;
  std::optional<PatternDescription> patternDescription() const;

  // "&Find..." and "Find &Next": from the entry after the current one; the entry found becomes
  // current. Not found: "Text Not Found!" under "Find" and false.
  bool find(std::string text, bool caseSensitive);
  bool findNext();
  bool hasFindText() const { return !findText_.empty(); }

  // "Sort By ": orders every group by the column; the choice is kept as "SortBy" when the
  // window closes (saveSortChoice, also called by the destructor).
  void sortBy(int column);
  void saveSortChoice();
  int sortColumn() const { return sortColumn_; }

  // Window options ("Pgm Options", keys made of the mode's prefix and the name; 0 when missing).
  long option(std::string_view name) const;
  void setOption(std::string_view name, long value);

  // "&Ok": writes the mode's marks files (or the patterns' scan list and capture mode); false,
  // after saying so, when that failed; the files then hold what they held before.
  bool confirm();
  // The forum list's choice (nothing for "[Not Available]" or no current entry).
  std::optional<ForumChoice> chosenForum() const;

  // Patterns mode: "&Add", "&Update", "&Delete" start a form; a confirmed form is applied.
  std::optional<PatternForm> patternForm(PatternAction action) const;
  bool applyPattern(const PatternForm& form);
  // Address book mode: the entry "&Add" starts from (empty), or the current entry as the book holds it for
  // "&Update" and "&Delete" (the list line shows the notes on one line); nothing without a current entry.
  std::optional<reply::AddressEntry> addressEntry(reply::AddressAction action) const;
  reply::AddressBook addressBook() const { return reply::AddressBook(files_.addressBook); }
  // After the entry dialog changed the book: the list read again and sorted; the entry with the user id
  // becomes current, else the row where the current one was (a deleted entry's neighbour).
  void reloadAddressBook(const std::string& userId);

  const ListFiles& files() const { return files_; }

  // The pattern dialog's "Scan:" choices.
  std::vector<std::string> scanTypeChoices() const { return scanChoices(&settings_); }
  // The "Append/OverWrite?" choice: the "Catalog Options" entries and the one selected.
  const std::vector<std::string>& captureModes() const { return captureModes_; }
  int captureMode() const { return captureMode_; }
  void setCaptureMode(int index) { captureMode_ = index; }

 private:
  struct Groups;
  bool openCatalog();
  bool openHeaders();
  bool openPatterns();
  void openFromLines(const std::vector<std::string>& lines);
  void loadPatternLines();
  void status(std::string_view text) const;
  void applySort();
  bool saveCatalogMarks();
  bool saveThreadMarks();
  bool savePatternChoices();
  bool reportSaveFailure(const std::error_code& error);
  std::string optionKey(std::string_view name) const;
  std::vector<std::string> patternNames() const;

  ListMode mode_;
  ListFiles files_;
  const shell::ProgramSettings& settings_;
  shell::Prompter& prompter_;
  ListWindowView* view_;
  std::time_t today_;
  std::vector<shell::Column> columns_;
  std::string caption_;
  std::optional<CaptureAge> catalogAge_;
  std::unique_ptr<Groups> groups_;  // the list box models and their registration with the library
  controls::ListBoxModel single_{controls::ListBoxModel::Selection::Multiple};
  PrimeList list_;
  int32_t current_ = -1;
  int sortColumn_ = 0;
  std::string findText_;
  bool findCase_ = false;
  std::vector<std::string> captureModes_;
  int captureMode_ = -1;
  long transferRate_ = 0;
  bool sortChanged_ = false;
};

}  // namespace zephyn::lists
