// report_setup.h: the report dialog as each window sets it up (its caption, option lists and check box), and the
// person's choice that the report writer receives.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zephyn::report {

struct OptionList {
  std::vector<std::string> items;
  bool enabled = true;
  int chosen = 0;
};

struct ReportSetup {
  std::string identifier;  // "W20", "W30" (and "W05"), "W42", "W43"
  std::string caption;
  OptionList select, sort, type;
  std::string checkText = "Print Totals on Report:";
  bool checkEnabled = true;
  bool checkOn = true;
};

// Nothing for an identifier no window uses. `callerCaption` is the list window's caption, for "W30".
std::optional<ReportSetup> reportSetup(const std::string& identifier, const std::string& callerCaption = "");

struct ReportRequest {
  std::string identifier;
  int select = 0, sort = 0, type = 0;  // 0-based positions in the lists
  bool check = false;
};

}  // namespace zephyn::report
