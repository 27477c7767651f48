// report_writers.h: the four reports: a list as shown, a library catalog (detail or summary), a header scan and
// messages; each asks `between` after every record whether to go on (events run there; Cancel stops it).
#pragma once

#include "zephyn/report/report_layout.h"
#include "zephyn/review/message.h"
#include "zephyn/store/catalog_entry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zephyn::report {

// Records done and in all; false stops the report after this record.
using BetweenRecords = std::function<bool(size_t done, size_t total)>;

// "W30"/"W05": each list line split at TAB, each field at its column with its alignment; with `totals`,
// "N Record(s) Processed" centred at the end. Returns the records printed.
size_t listReport(PageSurface& page, const std::string& title, const std::string& date,
                  const std::string& columnSpecification, const std::vector<std::string>& lines, bool totals,
                  const BetweenRecords& between = {});

struct CatalogLibrary {
  int number = 0;
  std::string name;  // "03 Utilities" from the forum's section names; "" gives "Library 3"
  std::vector<store::CatalogEntry> entries;
};
// "W20": `summary` picks the summary report; the libraries and their entries as the selection left them.
size_t catalogReport(PageSurface& page, const std::string& forum, const std::string& date,
                     const std::vector<CatalogLibrary>& libraries, bool summary, bool totals,
                     const BetweenRecords& between = {});

// One entry of a catalog being printed, with its library where one begins.
struct CatalogItem {
  bool newLibrary = false;  // the entry begins a library: the number and name are that library's
  int libraryNumber = 0;
  std::string libraryName;  // as CatalogLibrary::name
  store::CatalogEntry entry;
};
// Fills in the next entry; false when there are no more.
using CatalogFeed = std::function<bool(CatalogItem& item)>;
// "W20" fed one entry at a time, so a catalog of any size is printed without being held whole;
// `total` is what the progress counts to (the entries to come, as far as is known before reading them).
size_t catalogReport(PageSurface& page, const std::string& forum, const std::string& date, size_t total,
                     const CatalogFeed& next, bool summary, bool totals, const BetweenRecords& between = {});

struct HeaderSection {
  int number = 0;
  std::string name;                // "Vegetables"
  std::vector<std::string> lines;  // the header list's lines: subject, #replies, thread#, each ended by TAB
};
// "W42": a group line ("2...Vegetables") where the section changes, then each header under the headings.
size_t headerReport(PageSurface& page, const std::string& forum, const std::string& date,
                    const std::vector<HeaderSection>& sections, const BetweenRecords& between = {});

// "W43": forum messages, or the mail area's when `mail`; `summary` leaves the text out.
size_t messageReport(PageSurface& page, const std::string& area, bool mail, const std::string& date,
                     const std::vector<review::Message>& messages, bool summary, const BetweenRecords& between = {});

// "12 Record(s) Processed"; "1K" for 300 bytes; "###,###,##0"-style grouping.
std::string groupedNumber(uint64_t value);
std::string sizeInK(uint64_t bytes);

}  // namespace zephyn::report
