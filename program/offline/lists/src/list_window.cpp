// list_window.cpp: opening each mode, loading its list, marking, the description, sorting and options.
#include "zephyn/lists/list_window.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"
#include "zephyn/text/ascii.h"
#include "zephyn/files/read_file.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/forum_files.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/section_lists.h"
#include "zephyn/store/catalog_entry.h"
#include "zephyn/store/download_marks.h"
#include "zephyn/store/scan_list.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/lists/entry_find.h"
#include "zephyn/store/thread_selections.h"

#include <algorithm>
#include <sys/stat.h>
#include <unordered_set>

namespace zephyn::lists {

namespace {

using controls::ListBoxModel;

// Library and section numbers seen in captures stay well below this; the names file may
// name higher ones, and then the table grows to hold them.
constexpr int32_t kLeastGroupCount = 256;
// The combo box sits at index count + 1, so this limit puts it at 65535 at the most, the highest
// index a uint16_t holds.
constexpr int32_t kMostGroupCount = 65534;
// Text keys of LBSORT are cut to width - 1 characters: room for any column.
constexpr int16_t kSortWidth = 256;

bool fileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// One more than the highest number in use, so that the number itself can serve as an index: a
// highest section of 300 gives 301 groups, and an empty names file gives the least count, 256.
int32_t groupCount(const std::vector<shell::SectionName>& names) {
  int32_t n = kLeastGroupCount;
  for (const shell::SectionName& s : names) n = std::max(n, s.number + 1);
  return std::min(n, kMostGroupCount);
}

std::string nameOf(const std::vector<shell::SectionName>& names, int32_t number, std::string_view fallback) {
  for (const shell::SectionName& s : names)
    if (s.number == number) return s.entry;
  return std::string(fallback);
}

// A file that cannot be read counts as an empty one, so the forum list then shows its
// kNotAvailable line and the address book opens with no rows.
std::string readOrEmpty(const std::string& path) {
  std::string content;
  if (path.empty() || files::readWholeFile(path, content)) return {};
  return content;
}

}  // namespace

ListFiles forumFilesIn(const std::string& directory, const std::string& forumName) {
  auto in = [&](std::string_view name) { return directory + "/" + std::string(name); };
  auto of = [&](shell::ForumFile file) { return in(shell::forumFileName(forumName, file)); };
  return {in("FORUMS.LST"), in("ADDRESS.CFG"), forumName,
          of(shell::ForumFile::SectionNames), of(shell::ForumFile::CatalogCapture), of(shell::ForumFile::DownloadMarks),
          of(shell::ForumFile::HeaderScan), of(shell::ForumFile::ThreadSelection), of(shell::ForumFile::Patterns),
          of(shell::ForumFile::ScanList)};
}

// One list box per library or section and the combo box, each known to the library by handle.
struct ListWindow::Groups {
  // PrimeList keeps plain pointers to these boxes, so they are held by unique_ptr and stay in
  // place while the vector grows. The handles are declared after the controls and are therefore
  // destroyed before them.
  std::vector<std::unique_ptr<ListBoxModel>> lists;
  controls::ComboBoxModel combo;
  std::vector<std::unique_ptr<host::ScopedControl>> handles;
  std::vector<HostControl> table;
  std::unique_ptr<host::ScopedControl> single;

  explicit Groups(ListBoxModel& singleList)
      : single(std::make_unique<host::ScopedControl>(host::runtime().controls, singleList)) {}

  // Lists take the table slots 0 to count - 1 and the combo box takes count + 1. With 256 groups
  // that is 0 to 255 and 257, in a table of 258. Handles are appended in the same order, so
  // handles[n] belongs to lists[n], which applySort relies on. This holds when make starts from
  // empty vectors.
  void make(int32_t count) {
    table.assign(static_cast<size_t>(count) + 2, 0);
    for (int32_t i = 0; i < count; ++i) {
      lists.push_back(std::make_unique<ListBoxModel>(ListBoxModel::Selection::Multiple));
      add(*lists.back(), static_cast<uint16_t>(i));
    }
    add(combo, static_cast<uint16_t>(count + 1));
  }
  void add(controls::Control& control, uint16_t index) {
    handles.push_back(std::make_unique<host::ScopedControl>(host::runtime().controls, control));
    host::lib().W42LOADCTLS(*handles.back(), index, table.data());
  }
  // The combo's groups in number order, for Combo1.
  std::vector<int32_t> numbersSeen() const {
    // The item data of the combo box is a group number, and several items may carry the same one.
    // Data of 7, 2, 7 gives 2, 7, so the callers add a group's rows to the list once.
    std::vector<int32_t> numbers;
    for (int32_t i = 0; i < combo.count(); ++i) numbers.push_back(static_cast<int32_t>(combo.data(i)));
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
  }
  std::string comboText(int32_t number) const {
    for (int32_t i = 0; i < combo.count(); ++i)
      if (static_cast<int32_t>(combo.data(i)) == number) return combo.text(i);
    return {};
  }
};

// groups_ takes a handle on single_ as it is built, so that applySort can pass the single list to
// the library. The view may be null; status then shows nothing.
ListWindow::ListWindow(ListMode mode, ListFiles files, const shell::ProgramSettings& settings,
                       shell::Prompter& prompter, ListWindowView* view, std::time_t today)
    : mode_(mode),
      files_(std::move(files)),
      settings_(settings),
      prompter_(prompter),
      view_(view),
      today_(today),
      columns_(shell::parseColumns(modeInfo(mode).columns)),
      caption_(modeInfo(mode).captionWord),
      groups_(std::make_unique<Groups>(single_)) {}

ListWindow::~ListWindow() { saveSortChoice(); }

// The destructor calls this too. Clearing the flag before the write means that a second call, with
// no new sort in between, leaves the settings alone.
void ListWindow::saveSortChoice() {
  if (!sortChanged_) return;
  sortChanged_ = false;
  setOption(kSortBy, sortColumn_);
}

void ListWindow::status(std::string_view text) const {
  if (view_) view_->showStatus(text);
}

// The mode's prefix keeps options of the same name, such as the sort column, apart for modes whose
// prefixes differ.
std::string ListWindow::optionKey(std::string_view name) const { return std::string(info().optionPrefix) + std::string(name); }

long ListWindow::option(std::string_view name) const {
  return profile::leadingNumber(settings_.readProgramOption(optionKey(name)));
}

void ListWindow::setOption(std::string_view name, long value) {
  settings_.writeProgramOption(optionKey(name), std::to_string(value));
}

bool ListWindow::open() {
  long sortBy = option(kSortBy);
  // The column has to be known before the switch, because the loaders sort by it. A stored number
  // outside the columns falls back to the first: 7 with five columns gives 0.
  sortColumn_ = sortBy >= 0 && sortBy < static_cast<long>(columns_.size()) ? static_cast<int>(sortBy) : 0;
  bool opened = false;
  switch (mode_) {
    case ListMode::ForumList: openFromLines(forumListLines(readOrEmpty(files_.forumList))); opened = true; break;
    case ListMode::AddressBook: openFromLines(addressBookLines(readOrEmpty(files_.addressBook))); opened = true; break;
    case ListMode::Catalog: opened = openCatalog(); break;
    case ListMode::Headers: opened = openHeaders(); break;
    case ListMode::Patterns: opened = openPatterns(); break;
  }
  // A loader that returns false has already told the user why, so nothing is added here and the
  // current row is not touched.
  if (!opened) return false;
  status("");
  setCurrent(list_.count() > 0 ? 0 : -1);
  return true;
}

void ListWindow::openFromLines(const std::vector<std::string>& lines) {
  single_.clear();
  // The item data is the line's index as it was read, set before any sorting.
  for (size_t i = 0; i < lines.size(); ++i) single_.setData(single_.add(lines[i]), static_cast<uint32_t>(i));
  list_.setSingle(single_);
  // The address book is sorted here, also after a reload; the forum list keeps the order of its
  // file.
  if (mode_ == ListMode::AddressBook) applySort();
}

bool ListWindow::openCatalog() {
  if (!fileExists(files_.catalog)) {
    prompter_.ask("Library List", "Catalog Search Required First!", shell::buttons::kOk, shell::PromptIcon::Exclamation);
    return false;
  }
  caption_ = captionWithAge(info().captionWord, captureAge(files_.catalog, today_));
  status("Allocating Catalog");
  // Marks that cannot be read count as none. Removing the repeats keeps them from using up the
  // places the loader has for marks.
  std::vector<uint32_t> marks = store::readDownloadMarks(files_.downloadMarks).value_or(std::vector<uint32_t>{});
  std::sort(marks.begin(), marks.end());
  marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
  status("Analyzing Catalog");
  std::vector<shell::SectionName> names = shell::readSectionNames(files_.sectionNames, "LIB");
  int32_t count = groupCount(names);
  // The table has to be made before the load, since the loader reaches the lists and the combo box
  // through it. Afterwards numbersSeen tells from the combo box which groups were filled.
  groups_->make(count);
  std::vector<int16_t> flags(static_cast<size_t>(count), 0);
  status("Loading Catalog");
  // The loader takes at most 65535 marks; any beyond are set here, so none is lost on "&Ok".
  uint16_t given = static_cast<uint16_t>(std::min<size_t>(marks.size(), 65535));
  host::lib().W20LOADCATALOG(files_.catalog.c_str(), static_cast<uint16_t>(count), groups_->table.data(),
                             flags.data(), given, given ? marks.data() : nullptr);
  // Holds what the loader was not given: of 70000 different marks it gets 65535, and the other
  // 4465 are set in the loop below.
  std::unordered_set<uint32_t> rest(marks.begin() + given, marks.end());
  list_.clear();
  for (int32_t number : groups_->numbersSeen()) {
    ListBoxModel& list = *groups_->lists[static_cast<size_t>(number)];
    // With nothing left over the loop ends at once, so the usual case does not walk the rows.
    for (int32_t i = 0; !rest.empty() && i < list.count(); ++i)
      if (rest.count(list.data(i))) list.setSelected(i, true);
    // The number stands in for a library that the names file does not list: 7 is shown as "Lib 07"
    // and 12 as "Lib 12".
    std::string fallback = number < 10 ? "0" + std::to_string(number) : std::to_string(number);
    list_.addGroup("Lib " + nameOf(names, number, fallback), number, list);
  }
  if (list_.count() == 0) {
    prompter_.ask("NO RECORD FOUND", "No Library Records Found\nPlease Check your Search Pattern Criteria!",
                  shell::buttons::kOk, shell::PromptIcon::Information);
    return false;
  }
  catalogAge_ = captureAge(files_.catalog, today_);
  status("Sorting Catalog");
  applySort();
  return true;
}

bool ListWindow::openHeaders() {
  if (!fileExists(files_.headerScan)) {
    prompter_.ask("Message Headers", "Message Header Scan Required First!", shell::buttons::kOk,
                  shell::PromptIcon::Exclamation);
    return false;
  }
  caption_ = captionWithAge(info().captionWord, captureAge(files_.headerScan, today_));
  status("Allocating Message Headers");
  // The names file decides just the size of the table here. The group titles come from the combo
  // box, unlike those of the catalog, which are looked up in the names file.
  int32_t count = groupCount(shell::readSectionNames(files_.sectionNames, "MES"));
  groups_->make(count);
  status("Loading Message Headers");
  host::OwnedString date(host::lib().W42LOADHDRS(files_.headerScan.c_str(), static_cast<uint16_t>(count),
                                                 groups_->table.data()));
  list_.clear();
  for (int32_t number : groups_->numbersSeen())
    list_.addGroup(groups_->comboText(number), number, *groups_->lists[static_cast<size_t>(number)]);
  if (list_.count() == 0) {
    prompter_.ask("NO RECORD FOUND", "No Message Header Records Found", shell::buttons::kOk,
                  shell::PromptIcon::Information);
    return false;
  }
  status("Sorting Message Headers");
  applySort();
  return true;
}

// Opens without a catalog or a scan list as well; the age is then absent and no row is marked. The
// age is taken first because loadPatternLines builds its lines with it.
bool ListWindow::openPatterns() {
  catalogAge_ = captureAge(files_.catalog, today_);
  caption_ = captionWithAge(info().captionWord, catalogAge_);
  loadPatternLines();
  std::vector<std::string> picked = store::readScanList(files_.scanList).value_or(std::vector<std::string>{});
  for (int32_t row = 0; row < list_.count(); ++row) {
    std::string_view name = columnOf(list_.text(row), 0);
    // Marks go straight to the box, as the single group starts at row 0 and a row is also its item
    // index. Names are matched without regard to case. A name in the scan list that matches no
    // pattern marks nothing and so is not among the names savePatternChoices writes.
    for (const std::string& p : picked)
      if (text::equalsNoCase(p, name)) single_.setSelected(row, true);
  }
  captureModes_ = settings_.optionList(shell::option_lists::kCatalogCapture);
  std::string word = store::catalogCaptureMode(files_.patterns);
  captureMode_ = shell::findOptionItem(captureModes_, word);
  return true;
}

// Rebuilding the box drops its marks, so callers set them again afterwards.
void ListWindow::loadPatternLines() {
  single_.clear();
  std::optional<int> age;
  if (catalogAge_) age = static_cast<int>(catalogAge_->days);
  for (const store::PatternListEntry& e : store::readPatternList(files_.patterns))
    single_.add(store::patternListLine(e, age));
  list_.setSingle(single_);
}

std::vector<SortChoice> ListWindow::sortMenu() const { return sortChoices(columns_, "FP"); }

// Sorts inside the groups, not across them: rows stay in their library or section. The group
// number picks the handle, which works because make added the lists in number order. The recount
// at the end brings the first rows and the total back in line with the boxes.
void ListWindow::applySort() {
  if (sortColumn_ < 0 || sortColumn_ >= static_cast<int>(columns_.size())) return;
  int16_t type = info().sortTypes[static_cast<size_t>(sortColumn_)];
  if (list_.grouped()) {
    for (const PrimeList::Group& g : list_.groups())
      host::lib().LBSORT(*groups_->handles[static_cast<size_t>(g.number)], static_cast<int16_t>(sortColumn_), type,
                         kSortWidth);
  } else {
    host::lib().LBSORT(*groups_->single, static_cast<int16_t>(sortColumn_), type, kSortWidth);
  }
  list_.recount();
}

// A column out of range changes nothing, the remembered choice included. After a sort the current
// row is the first one of its group and does not follow the entry that was current; with no
// current row it is the first of the list.
void ListWindow::sortBy(int column) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  sortColumn_ = column;
  applySort();
  sortChanged_ = true;  // kept when the window closes: an options file rewrite per click would cost more than the sort
  showGroup(std::max(0, currentGroup()));  // before the views hear of it, so they show this entry
  list_.announceReorder();
}

// Turns a row outside the list into -1, so the other methods need to test just for a negative
// current_. Callers may pass count() - 1 of an empty list for the same reason.
void ListWindow::setCurrent(int32_t row) { current_ = row >= 0 && row < list_.count() ? row : -1; }

void ListWindow::showGroup(int32_t group) {
  if (group < 0 || group >= static_cast<int32_t>(list_.groups().size())) return;
  setCurrent(list_.groups()[static_cast<size_t>(group)].first);
}

// Rows are announced one by one through setMarked, while markGroup and markAll announce their
// whole range once.
void ListWindow::mark(const std::vector<int32_t>& rows, bool on) {
  if (!info().marks) return;
  for (int32_t row : rows) list_.setMarked(row, on);
}

void ListWindow::markGroup(bool on) {
  int32_t g = currentGroup();
  if (!info().marks || g < 0) return;
  // The end is one past the group's last row, as setMarkedRange expects.
  list_.setMarkedRange(list_.groups()[static_cast<size_t>(g)].first, list_.groupEnd(g), on);
}

void ListWindow::markAll(bool on) {
  if (info().marks) list_.setMarkedRange(0, list_.count(), on);
}

std::string ListWindow::listedText() const { return std::to_string(list_.count()) + " Records Listed"; }

std::string ListWindow::markedText(size_t marked) const {
  return std::to_string(marked) + " of " + std::to_string(list_.count());
}

// The item data of a catalog row tells readCatalogEntry which entry to read. The capture file is
// read on every call, and an entry that cannot be read gives no description.
std::optional<CatalogDescription> ListWindow::catalogDescription() const {
  if (mode_ != ListMode::Catalog || current_ < 0) return std::nullopt;
  std::optional<store::CatalogEntry> entry =
      store::readCatalogEntry(files_.catalog, list_.data(current_), store::kCatalogDepthAll);
  if (!entry) return std::nullopt;
  return describeEntry(*entry, transferRate_);
}

std::optional<PatternDescription> ListWindow::patternDescription() const {
  if (mode_ != ListMode::Patterns || current_ < 0) return std::nullopt;
  std::string_view line = list_.text(current_);
  // The columns shown come from the list line, and the keywords are looked up in the file by name.
  // A pattern the file no longer yields therefore still gets a description, with kNoKeywords in
  // it.
  PatternDescription d{std::string(columnOf(line, 0)), std::string(columnOf(line, 1)), std::string(columnOf(line, 2)),
                       std::string(columnOf(line, 3)), std::string(columnOf(line, 4)), std::string()};
  if (std::optional<store::SearchPattern> p = store::readPattern(files_.patterns, d.name)) d.keywords = p->keywords;
  if (d.keywords.empty()) d.keywords = store::kNoKeywords;  // none are stored then
  return d;
}

// Keeps the text and the case choice, so findNext can be repeated without them.
bool ListWindow::find(std::string text, bool caseSensitive) {
  findText_ = std::move(text);
  findCase_ = caseSensitive;
  return findNext();
}

bool ListWindow::findNext() {
  if (findText_.empty()) return false;
  // Opened once for the whole search instead of once for a row.
  std::optional<store::CatalogEntryReader> capture;
  if (info().findInCapture) capture.emplace(files_.catalog);
  // Starts after the current row, so a repeated find moves on: from row 4 it looks at 5 and later.
  // With no current row, -1, it starts at 0. It does not wrap round to the top, and a miss leaves
  // the current row as it was.
  for (int32_t row = current_ + 1; row < list_.count(); ++row) {
    // When the capture cannot be read, the search falls back to the text of the list line.
    std::string entry = capture && capture->ok() ? capture->entryText(list_.data(row)) : std::string(list_.text(row));
    if (holdsText(entry, findText_, findCase_)) {
      setCurrent(row);
      return true;
    }
  }
  prompter_.ask("Find", textNotFoundMessage(findText_), shell::buttons::kOk, shell::PromptIcon::Information);
  return false;
}

// The forum list and the address book have nothing to save here and confirm at once. For the
// others false means that the save failed and the user has been told.
bool ListWindow::confirm() {
  switch (mode_) {
    case ListMode::Catalog: return saveCatalogMarks();
    case ListMode::Headers: return saveThreadMarks();
    case ListMode::Patterns: return savePatternChoices();
    default: return true;
  }
}

// Returns true without a message when there is no error, so the save methods can hand on its
// result as their own.
bool ListWindow::reportSaveFailure(const std::error_code& error) {
  if (!error) return true;
  prompter_.ask("FILE ERROR",
                "The marks could not be saved (error " + std::to_string(error.value()) + ": " + error.message() +
                    ").\nThe marks saved before are kept.",
                shell::buttons::kOk, shell::PromptIcon::Stop);
  return false;
}

bool ListWindow::saveCatalogMarks() {
  std::vector<uint32_t> positions;
  // Positions are gathered in list order, group after group, from the marked rows alone. A stored
  // mark that matched no listed row is not among them.
  for (int32_t row : list_.markedRows()) positions.push_back(list_.data(row));
  return reportSaveFailure(store::writeDownloadMarks(files_.downloadMarks, positions));
}

bool ListWindow::saveThreadMarks() {
  std::vector<store::ThreadMark> marks;
  for (int32_t row : list_.markedRows())
    marks.push_back({static_cast<int16_t>(list_.groups()[static_cast<size_t>(list_.groupOf(row))].number), list_.data(row)});
  return reportSaveFailure(store::writeThreadMarks(files_.threadMarks, marks));
}

bool ListWindow::savePatternChoices() {
  std::string word;
  // An index outside the choices leaves the word empty.
  if (captureMode_ >= 0 && captureMode_ < static_cast<int>(captureModes_.size()))
    word = shell::storedValueOf(captureModes_[static_cast<size_t>(captureMode_)]);
  std::error_code error;
  // Without a pattern file "Append" is not stored, whatever its case; a different word is, and so
  // is an empty one. Once the file exists the word is written each time.
  if (fileExists(files_.patterns) || !text::equalsNoCase(text::trimView(word), "Append"))
    error = store::setCatalogCaptureMode(files_.patterns, word);
  std::vector<std::string> names;
  for (int32_t row : list_.markedRows()) names.emplace_back(columnOf(list_.text(row), 0));
  // The scan list is written after the capture mode went well, so the first error is the one
  // reported. If this second write fails, the mode has already been stored.
  if (!error) error = store::writeScanList(files_.scanList, names);
  return reportSaveFailure(error);
}

std::optional<ForumChoice> ListWindow::chosenForum() const {
  // kNotAvailable is a real row, put in by forumListLines for an empty list, and must not be taken
  // for a forum.
  if (mode_ != ListMode::ForumList || current_ < 0 || list_.text(current_) == kNotAvailable) return std::nullopt;
  return splitForumLine(list_.text(current_));
}

std::optional<reply::AddressEntry> ListWindow::addressEntry(reply::AddressAction action) const {
  if (mode_ != ListMode::AddressBook) return std::nullopt;
  // Adding needs no current row, so it is settled before the test for one.
  if (action == reply::AddressAction::Add) return reply::AddressEntry{};
  if (current_ < 0) return std::nullopt;
  // The id is column 1, since addressBookLines puts the name first.
  std::string id(columnOf(list_.text(current_), 1));
  // An entry the book no longer holds (changed behind the window) still opens, so a delete can say so.
  return addressBook().lookup(id, "").value_or(
      reply::AddressEntry{id, std::string(columnOf(list_.text(current_), 0)), std::string()});
}

void ListWindow::reloadAddressBook(const std::string& userId) {
  if (mode_ != ListMode::AddressBook) return;
  // Taken before the rows are replaced, as the place to fall back to.
  int32_t was = current_;
  openFromLines(addressBookLines(readOrEmpty(files_.addressBook)));
  int32_t at = -1;
  // The id is looked up after openFromLines, because sorting may have moved its row.
  for (int32_t row = 0; row < list_.count() && at < 0; ++row)
    if (!userId.empty() && text::equalsNoCase(columnOf(list_.text(row), 1), userId)) at = row;
  list_.announceReset();
  // When the id is not found the row stays near where it was: with row 5 current and five rows
  // left, it becomes 4. An empty book gives -1.
  setCurrent(at >= 0 ? at : std::min(was, list_.count() - 1));
}

std::vector<std::string> ListWindow::patternNames() const {
  std::vector<std::string> names;
  for (int32_t row = 0; row < list_.count(); ++row) names.emplace_back(columnOf(list_.text(row), 0));
  return names;
}

std::optional<PatternForm> ListWindow::patternForm(PatternAction action) const {
  if (mode_ != ListMode::Patterns) return std::nullopt;
  // The names already listed go along, so that the form can refuse a duplicate.
  if (action == PatternAction::Add) return PatternForm(action, newPattern(), patternNames());
  if (current_ < 0) return std::nullopt;
  std::string name(columnOf(list_.text(current_), 0));
  store::SearchPattern p = store::readPattern(files_.patterns, name).value_or(store::SearchPattern{});
  if (!store::readPattern(files_.patterns, name)) {
    // A pattern without its stamp is still shown as listed, so it can be put right or deleted.
    p.name = name;
    p.age = 0;
  }
  return PatternForm(action, p, patternNames());
}

bool ListWindow::applyPattern(const PatternForm& form) {
  store::SearchPattern p = form.result();
  std::error_code error = form.action() == PatternAction::Delete ? store::removePattern(files_.patterns, p.name)
                                                                 : store::writePattern(files_.patterns, p);
  if (error) {
    prompter_.ask("FILE ERROR",
                  "The pattern could not be saved (error " + std::to_string(error.value()) + ": " + error.message() + ").",
                  shell::buttons::kOk, shell::PromptIcon::Stop);
    return false;
  }
  // The list is read again from the file, so it shows what was stored; marks go by name.
  std::vector<std::string> marked;
  // The names have to be collected before loadPatternLines, which clears the box and the marks
  // with it.
  for (int32_t row : list_.markedRows()) marked.emplace_back(columnOf(list_.text(row), 0));
  loadPatternLines();
  int32_t at = -1;
  for (int32_t row = 0; row < list_.count(); ++row) {
    std::string_view name = columnOf(list_.text(row), 0);
    for (const std::string& m : marked)
      if (text::equalsNoCase(m, name)) single_.setSelected(row, true);
    if (text::equalsNoCase(name, p.name)) at = row;
  }
  list_.announceReset();
  // A deleted pattern is no longer found by name, so the row falls back to the old one or to the
  // last that is left: 3 becomes 2 when three rows remain.
  setCurrent(at >= 0 ? at : std::min(current_, list_.count() - 1));
  return true;
}

}  // namespace zephyn::lists
