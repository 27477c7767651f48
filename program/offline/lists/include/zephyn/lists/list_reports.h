// list_reports.h: the list window's "&Print...": the records the report dialog's choice takes from the list as it stands, printed by the mode's report.
#pragma once

#include "zephyn/report/report_layout.h"
#include "zephyn/report/report_setup.h"
#include "zephyn/report/report_writers.h"

#include <cstddef>
#include <string>

namespace zephyn::lists {

class ListWindow;

// The catalog's "Records to be Selected:" positions ("W20").
enum CatalogSelection { kAllFiles = 0, kCurrentLibrary, kCurrentFile, kMarkedFiles, kUnmarkedFiles };
// The header list's ("W42").
enum HeaderSelection { kAllListed = 0, kCurrentSection, kMarkedRecords, kUnmarkedRecords };

// Prints what the request selects, in list order, with the marks as the window shows them (saved or
// not); `date` is the pages' "m/d/yy". Returns the records printed; a catalog entry that cannot be read
// back from the capture is left out. A mode without a report prints nothing.
size_t printListReport(const ListWindow& window, const report::ReportRequest& request, report::PageSurface& page,
                       const std::string& date, const report::BetweenRecords& between = {});

}  // namespace zephyn::lists
