// report_writers.cpp: the list, catalog and message reports on the shared page layout.
#include "zephyn/report/report_writers.h"

#include "zephyn/shell/column_spec.h"

#include <algorithm>

namespace zephyn::report {

namespace {

// Prints list, catalog, message header and message reports through a ReportLayout that sits on the
// caller's PageSurface. For each record a writer works out the height, reserves it with fit,
// places the text by column and ends the line. After a record is counted, goOn asks the caller's
// callback whether to continue; an empty callback means yes. The writers return the number of
// records printed, also after an early stop.
bool goOn(const BetweenRecords& between, size_t done, size_t total) { return !between || between(done, total); }

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) out.push_back(line.substr(start, tab - start));
  // A line may end with a tab or without one: "a\tb\t" and "a\tb" both give two fields. Empty
  // fields between tabs are kept, so later fields stay in their columns.
  if (start < line.size()) out.push_back(line.substr(start));
  return out;
}

// Text is cut to the column's width first, so it cannot run into the next column; a negative width
// counts as 0. printRight takes the last column the text occupies, hence the - 1, while
// printCentred takes the column after the end.
void placeField(ReportLayout& r, const std::string& text, int from, const shell::Column& c) {
  int width = c.widthChars;
  std::string t = text.substr(0, static_cast<size_t>(std::max(0, width)));
  if (c.alignment == shell::ColumnAlignment::Right) r.printRight(t, from + width - 1);
  else if (c.alignment == shell::ColumnAlignment::Centre) r.printCentred(t, from, from + width);
  else r.printAt(t, from);
}

// The date inside the parentheses when the catalog's date field has them ("07-Feb-92(09-Feb-92)").
std::string shownDate(const std::string& date) {
  size_t open = date.find('('), close = date.find(')');
  // For "07-Feb-92(09-Feb-92)" open is 9 and close is 19, so 9 characters from position 10 are
  // taken. Missing or reversed parentheses give the whole text back.
  return open != std::string::npos && close != std::string::npos && close > open ? date.substr(open + 1, close - open - 1) : date;
}

// The columns here must match those in summaryEntry. The returned 2 agrees with the two lines
// ended here, the titles and the rules.
int summaryHeadings(ReportLayout& r, int) {
  r.printAt("Filename", 0);
  r.printAt("Size", 11);
  r.printCentred("Date", 16, 25);
  r.printAt("Title", 26);
  r.newLines();
  r.rule(0, 9);
  r.rule(11, 14);
  r.rule(16, 24);
  r.rule(26, r.right());
  r.newLines();
  return 2;
}

void summaryEntry(ReportLayout& r, const store::CatalogEntry& e) {
  std::vector<std::string> title = ReportLayout::wrap(e.title, r.right() - 26);
  // The title is the one part that can take several lines, so its wrapped height is the entry's
  // height. Reserving it before the first print keeps the entry on one page.
  r.fit(static_cast<int>(title.size()));
  r.printAt(e.fileName, 0);
  r.printRight(sizeInK(e.size), 14);
  r.printCentred(shownDate(e.date), 16, 25);
  // The title goes last because wrapping moves down the page; name, size and date must already
  // stand on the first line.
  r.printWrapped(e.title, 26, r.right());
  r.newLines();
}

void detailEntry(ReportLayout& r, const store::CatalogEntry& e) {
  int wrapTo = r.right() - 5;
  // This sum has to follow the newLines calls below: 4 for the three centred lines and a blank,
  // the keywords and a blank, then the description and two blanks. With one line each of keywords
  // and description it is 4 + 1 + 1 + 1 + 2 = 9.
  int lines = 4 + static_cast<int>(ReportLayout::wrap(e.keywords, wrapTo - 18).size()) + 1 +
              static_cast<int>(ReportLayout::wrap(e.description, wrapTo - 18).size()) + 2;
  r.fit(lines);
  r.printCentred(e.fileName + " - " + e.title, 0, r.right(), true);
  r.newLines();
  r.printCentred("As-Of-Date: " + e.date + ", Uploaded-By: " + e.uploader, 0, r.right());
  r.newLines();
  r.printCentred("Bytes: " + groupedNumber(e.size) + ", Downloads: " + groupedNumber(e.count), 0, r.right());
  r.newLines(2);
  r.printAt("KEYWORDS:", 0);
  r.printWrapped(e.keywords, 18, wrapTo);
  r.newLines(2);
  r.printAt("DESCRIPTION:", 0);
  r.printWrapped(e.description, 18, wrapTo);
  r.newLines(3);
}

// Header report columns: the subject wraps between its two, the counts end at theirs.
constexpr int kSubjectAt = 2, kSubjectEnd = 28, kRepliesEnd = 36, kThreadEnd = 45, kSectionAt = 47;

int headerHeadings(ReportLayout& r, int) {
  r.printAt("Subject", kSubjectAt);
  r.printRight("#Replies", kRepliesEnd);
  r.printRight("Thread#", kThreadEnd);
  r.printAt("Section#", kSectionAt);
  r.newLines();
  r.rule(kSubjectAt, kSubjectEnd);
  // The rule starts under the title's first character: "#Replies" has 8 characters ending at
  // column 36, so it begins at 36 - 7 = 29. "Thread#" has 7, hence the - 6 below.
  r.rule(kRepliesEnd - 7, kRepliesEnd + 1);
  r.rule(kThreadEnd - 6, kThreadEnd + 1);
  r.rule(kSectionAt, r.right());
  r.newLines();
  return 2;
}

void headerLine(ReportLayout& r, const std::string& line) {
  std::vector<std::string> f = fields(line);
  // Pads a short line with empty fields and drops extra ones, so f[0] to f[2] exist whatever the
  // line holds.
  f.resize(3);
  r.fit(static_cast<int>(ReportLayout::wrap(f[0], kSubjectEnd - kSubjectAt).size()));
  r.printRight(f[1], kRepliesEnd);
  r.printRight(f[2], kThreadEnd);
  // Printed after the counts, which belong on the subject's first line; a wrapped subject ends on
  // a lower one.
  r.printWrapped(f[0], kSubjectAt, kSubjectEnd);
  r.newLines();
}

}  // namespace

std::string groupedNumber(uint64_t value) {
  std::string digits = std::to_string(value), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits left, itself included, are a multiple of 3. For
    // 2048000 that is at i = 1 and i = 4, giving 2,048,000; testing i keeps a comma from leading.
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Rounds down but shows at least 1K: 300 and 2047 bytes both give 1K, 20480 gives 20K.
std::string sizeInK(uint64_t bytes) { return std::to_string(std::max<uint64_t>(1, bytes / 1024)) + "K"; }

size_t listReport(PageSurface& page, const std::string& title, const std::string& date, const std::string& columnSpecification,
                  const std::vector<std::string>& lines, bool totals, const BetweenRecords& between) {
  std::vector<shell::Column> columns = shell::parseColumns(columnSpecification);
  ReportLayout r(page, title, date);
  // The callback holds columns by reference, so columns is declared before the layout and outlives
  // it.
  r.setHeadings([&columns](ReportLayout& layout, int) {
    int at = 0;
    for (const shell::Column& c : columns) {
      placeField(layout, c.title, at, c);
      layout.newLines(0);
      at += c.widthChars + 1;
    }
    layout.newLines();
    at = 0;
    for (const shell::Column& c : columns) {
      layout.rule(at, at + c.widthChars);
      at += c.widthChars + 1;
    }
    layout.newLines();
    return 2;
  });
  size_t printed = 0;
  for (const std::string& line : lines) {
    r.fit(1);
    std::vector<std::string> f = fields(line);
    int at = 0;
    for (size_t k = 0; k < columns.size(); ++k) {
      // A record with too few fields leaves the remaining columns blank, and surplus fields are
      // ignored. The start advances by width + 1 as in the headings, so widths 20, 8 and 40 start
      // at 0, 21 and 30.
      if (k < f.size()) placeField(r, f[k], at, columns[k]);
      at += columns[k].widthChars + 1;
    }
    r.newLines();
    ++printed;
    // Breaking instead of returning lets a stopped report still print its totals line, with the
    // count reached so far.
    if (!goOn(between, printed, lines.size())) break;
  }
  if (totals) {
    r.fit(2);
    r.newLines();
    r.printCentred(std::to_string(printed) + " Record(s) Processed", 0, r.right());
    r.newLines();
  }
  // An empty list still gets a page with its header. With totals the fit(2) above has already
  // begun one.
  if (printed == 0 && !totals) r.fit(1);
  return printed;
}

size_t catalogReport(PageSurface& page, const std::string& forum, const std::string& date,
                     const std::vector<CatalogLibrary>& libraries, bool summary, bool totals, const BetweenRecords& between) {
  size_t total = 0;
  for (const CatalogLibrary& l : libraries) total += l.entries.size();
  size_t library = 0, entry = 0;
  auto next = [&](CatalogItem& item) {
    // A loop, not a single test, because several empty libraries may follow one another. Libraries
    // without entries are passed over and so get no page.
    while (library < libraries.size() && entry == libraries[library].entries.size()) {
      ++library;
      entry = 0;
    }
    if (library == libraries.size()) return false;
    // Must be read before entry is advanced below; it marks the first entry of a library, which
    // starts a new page.
    item.newLibrary = entry == 0;
    item.libraryNumber = libraries[library].number;
    item.libraryName = libraries[library].name;
    item.entry = libraries[library].entries[entry++];
    return true;
  };
  return catalogReport(page, forum, date, total, next, summary, totals, between);
}

size_t catalogReport(PageSurface& page, const std::string& forum, const std::string& date, size_t total,
                     const CatalogFeed& next, bool summary, bool totals, const BetweenRecords& between) {
  ReportLayout r(page, forum + (summary ? " Forum Summary Report of " : " Forum Detail Report of "), date);
  if (summary) r.setHeadings(summaryHeadings);
  size_t printed = 0;
  uint64_t bytes = 0;
  CatalogItem item;
  // An empty feed function counts as a feed without items. The same item is reused for each call,
  // so the feed has to set newLibrary each time or the old value stays.
  while (next && next(item)) {
    if (item.newLibrary) {
      // The subtitle is set before the break so that the new page's header already carries the new
      // library's name.
      r.setSubtitle(item.libraryName.empty() ? "Library " + std::to_string(item.libraryNumber) : item.libraryName);
      r.breakPage();  // each library begins a page under its own name
    }
    summary ? summaryEntry(r, item.entry) : detailEntry(r, item.entry);
    bytes += item.entry.size;
    ++printed;
    // A feed may deliver more than the announced total; the larger value keeps the callback from
    // seeing done exceed total.
    if (!goOn(between, printed, std::max(total, printed))) break;
  }
  if (totals) {
    r.fit(2);
    r.newLines();
    // Bytes are summed first and divided once, so the total can differ from the sum of the rounded
    // sizes shown per file.
    r.printCentred("Statistical Totals " + groupedNumber(bytes / 1024) + "K in " + groupedNumber(printed) + " File(s)", 0,
                   r.right(), true);
    r.newLines();
  }
  if (r.page() == 0) r.fit(1);
  return printed;
}

size_t headerReport(PageSurface& page, const std::string& forum, const std::string& date,
                    const std::vector<HeaderSection>& sections, const BetweenRecords& between) {
  ReportLayout r(page, forum + " Message Header Listing", date);
  r.setHeadings(headerHeadings);
  size_t total = 0, printed = 0;
  for (const HeaderSection& s : sections) total += s.lines.size();
  for (const HeaderSection& section : sections) {
    if (section.lines.empty()) continue;
    r.fit(2);  // the group line is not left alone at the foot of a page
    r.printAt(std::to_string(section.number) + "..." + section.name, kSectionAt);
    r.newLines();
    for (const std::string& line : section.lines) {
      headerLine(r, line);
      ++printed;
      // Returns directly because a break would leave the inner loop alone and go on with the next
      // section. A page exists by now, so the check at the end is not needed.
      if (!goOn(between, printed, total)) return printed;
    }
  }
  if (r.page() == 0) r.fit(1);
  return printed;
}

size_t messageReport(PageSurface& page, const std::string& area, bool mail, const std::string& date,
                     const std::vector<review::Message>& messages, bool summary, const BetweenRecords& between) {
  std::string title = (mail ? "CompuServe " + area + " " : area + " Forum Message ") + (summary ? "Summary Report" : "Detail Report");
  ReportLayout r(page, title, date);
  size_t printed = 0;
  for (const review::Message& m : messages) {
    std::string name, id;
    review::splitNameAndId(m.recipient, name, id);
    // A recipient "Jane Doe 1,2" becomes "Jane Doe (1,2)"; without an id the text is printed as it
    // came.
    std::string to = id.empty() ? m.recipient : name + " (" + id + ")";
    // Wrapped ahead of printing because fit needs the line count. The width is right() - 9 since
    // the body is printed from column 9.
    std::vector<std::string> text = summary ? std::vector<std::string>{} : ReportLayout::wrapEachLine(m.body, r.right() - 9);
    r.fit(5 + static_cast<int>(text.size()));
    auto pair = [&r](const char* label, const std::string& value, int labelAt, int valueAt) {
      r.printAt(label, labelAt);
      r.printAt(value, valueAt);
    };
    // Mail has no section and no message number: the labels stand with nothing after them, not a 0.
    pair("Section#", mail ? "" : std::to_string(m.section), 0, 9);
    pair("Msg#", mail ? "" : std::to_string(m.messageNumber), 18, 27);
    pair("Date:", m.date, 39, 48);
    r.newLines();
    pair("Subject:", m.subject, 0, 9);
    r.newLines();
    pair("From:", m.sender, 0, 9);
    pair("Time:", m.time, 39, 48);
    r.newLines();
    pair("To:", to, 0, 9);
    r.newLines();
    if (!summary) {
      r.printAt("Message:", 0);
      r.newLines();
      for (const std::string& l : text) {
        r.printAt(l, 9);
        r.newLines();
      }
    }
    r.newLines();
    ++printed;
    if (!goOn(between, printed, messages.size())) break;
  }
  if (r.page() == 0) r.fit(1);
  return printed;
}

}  // namespace zephyn::report
