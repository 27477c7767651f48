// list_reports.cpp: the list, catalog and header reports fed from the list window's rows by the dialog's selection.
#include "zephyn/lists/list_reports.h"

#include "zephyn/lists/list_window.h"
#include "zephyn/shell/section_lists.h"
#include "zephyn/store/catalog_entry.h"

#include <cctype>

namespace zephyn::lists {

namespace {

// Whether a row of the group is taken: the selections after "current group" and "current row" test marks.
bool taken(const ListWindow& w, int32_t row, int32_t group, int selection, bool catalog) {
  // The two dialogs number their choices differently, so the flag must match the request:
  // selection 3 means marked files for the catalog but unmarked records for the headers.
  if (catalog) {
    switch (selection) {
      // With no current entry currentGroup() is -1, which equals no group index, so nothing is
      // taken.
      case kCurrentLibrary: return group == w.currentGroup();
      case kCurrentFile: return row == w.current();
      case kMarkedFiles: return w.list().marked(row);
      case kUnmarkedFiles: return !w.list().marked(row);
      // A selection outside the listed values falls here too and takes every row.
      default: return true;
    }
  }
  switch (selection) {
    case kCurrentSection: return group == w.currentGroup();
    case kMarkedRecords: return w.list().marked(row);
    case kUnmarkedRecords: return !w.list().marked(row);
    default: return true;
  }
}

// The first entry with the number wins; a number that is not in the list gives an empty name.
std::string sectionNameOf(const std::vector<shell::SectionName>& names, int32_t number) {
  for (const shell::SectionName& s : names)
    if (s.number == number) return s.entry;
  return {};
}

// "02 Vegetables" without its number: the report puts the number before "..." itself.
std::string withoutNumber(std::string_view title) {
  size_t at = 0;
  while (at < title.size() && std::isdigit(static_cast<unsigned char>(title[at]))) ++at;
  // A title that does not begin with a digit is kept whole, leading blanks included. For "02
  // Vegetables" the digits end at 2, the blank is skipped and the text from 3 on is returned.
  if (at == 0) return std::string(title);
  while (at < title.size() && (title[at] == ' ' || title[at] == '/')) ++at;
  return std::string(title.substr(at));
}

// The selected entries are read back one at a time as the report asks for them, so a catalog of
// 100,000 entries is never held whole. A library whose selected entries all fail to read back
// prints nothing, not even its page.
size_t printCatalog(const ListWindow& w, const report::ReportRequest& request, report::PageSurface& page,
                    const std::string& date, const report::BetweenRecords& between) {
  const bool summary = request.type == 1;
  // The summary needs no more than the fields up to the keywords, so each entry is read only to
  // that depth.
  const int depth = summary ? store::kCatalogDepthKeywords : store::kCatalogDepthAll;
  const std::vector<shell::SectionName> names = shell::readSectionNames(w.files().sectionNames, "LIB");
  const std::vector<PrimeList::Group>& groups = w.list().groups();
  auto groupCount = static_cast<int32_t>(groups.size());
  // Counted from the rows and marks alone, before any entry is read. The number can exceed the
  // entries printed, because those that fail to read back are still in it.
  size_t selected = 0;
  for (int32_t g = 0; g < groupCount; ++g)
    for (int32_t row = groups[static_cast<size_t>(g)].first; row < w.list().groupEnd(g); ++row)
      if (taken(w, row, g, request.select, true)) ++selected;
  // These three are captured by reference and carry the position between calls of next, so each
  // call goes on where the last one stopped. lastGroup starts at -1 so that the first entry
  // delivered opens a library.
  int32_t g = 0, row = groupCount > 0 ? groups[0].first : 0, lastGroup = -1;
  store::CatalogEntryReader catalog(w.files().catalog);
  auto next = [&](report::CatalogItem& item) {
    // The step moves row to the next group's first row; the bound is tested again there because g
    // may just have passed the last group.
    for (; g < groupCount; ++g, row = g < groupCount ? groups[static_cast<size_t>(g)].first : 0) {
      while (row < w.list().groupEnd(g)) {
        // row moves on before the tests, so neither a skipped entry nor a returned one is visited
        // again by a later call.
        const int32_t at = row++;
        if (!taken(w, at, g, request.select, true)) continue;
        std::optional<store::CatalogEntry> e = catalog.read(w.list().data(at), depth);
        if (!e) continue;
        const PrimeList::Group& group = groups[static_cast<size_t>(g)];
        // Compared with the group of the last entry delivered, not the last one tried: if a
        // library's first selected entry cannot be read, its second still carries the flag.
        item.newLibrary = g != lastGroup;
        item.libraryNumber = group.number;
        item.libraryName = sectionNameOf(names, group.number);
        item.entry = std::move(*e);
        lastGroup = g;
        return true;
      }
    }
    // The end of the entries; g stays at groupCount, so a further call returns false again.
    return false;
  };
  return report::catalogReport(page, w.files().forumName, date, selected, next, summary, request.check, between);
}

size_t printHeaders(const ListWindow& w, const report::ReportRequest& request, report::PageSurface& page,
                    const std::string& date, const report::BetweenRecords& between) {
  std::vector<report::HeaderSection> sections;
  const std::vector<PrimeList::Group>& groups = w.list().groups();
  for (int32_t g = 0; g < static_cast<int32_t>(groups.size()); ++g) {
    report::HeaderSection section{groups[static_cast<size_t>(g)].number, withoutNumber(groups[static_cast<size_t>(g)].title), {}};
    // Unlike the catalog, the header lines are copied from the list up front, as they hold what
    // the report prints and no capture has to be read.
    for (int32_t row = groups[static_cast<size_t>(g)].first; row < w.list().groupEnd(g); ++row)
      if (taken(w, row, g, request.select, false)) section.lines.emplace_back(w.list().text(row));
    // A section without a selected row is dropped, so the report gets no section with an empty
    // body.
    if (!section.lines.empty()) sections.push_back(std::move(section));
  }
  return report::headerReport(page, w.files().forumName, date, sections, between);
}

size_t printLines(const ListWindow& w, const report::ReportRequest& request, report::PageSurface& page,
                  const std::string& date, const report::BetweenRecords& between) {
  // The setup supplies the report's caption; when there is none for this identifier, the window's
  // caption takes its place.
  std::optional<report::ReportSetup> setup = report::reportSetup(request.identifier, w.caption());
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(w.list().count()));
  // Every row is taken in list order: request.select is not consulted for these two modes.
  for (int32_t row = 0; row < w.list().count(); ++row) lines.emplace_back(w.list().text(row));
  return report::listReport(page, setup ? setup->caption : w.caption(), date, std::string(w.info().columns), lines,
                            request.check, between);
}

}  // namespace

size_t printListReport(const ListWindow& window, const report::ReportRequest& request, report::PageSurface& page,
                       const std::string& date, const report::BetweenRecords& between) {
  // Identifier and window mode must agree, since the print functions read the rows in their own
  // mode's format. "W20" asked of a header list matches no branch and prints nothing.
  if (request.identifier == "W20" && window.mode() == ListMode::Catalog) return printCatalog(window, request, page, date, between);
  if (request.identifier == "W42" && window.mode() == ListMode::Headers) return printHeaders(window, request, page, date, between);
  if ((request.identifier == "W30" || request.identifier == "W05") &&
      (window.mode() == ListMode::ForumList || window.mode() == ListMode::AddressBook))
    return printLines(window, request, page, date, between);
  // The patterns mode ends here whatever the identifier, with the page untouched.
  return 0;
}

}  // namespace zephyn::lists
