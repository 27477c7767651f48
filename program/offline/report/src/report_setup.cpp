// report_setup.cpp: the report dialog's set-up per report identifier.
#include "zephyn/report/report_setup.h"

namespace zephyn::report {

namespace {

// Maps a report identifier to the choices its dialog offers. The option lists are written as text
// in which ';' ends an item; they are cut into items and paired with an enabled flag and an
// initial choice. reportSetup fills one ReportSetup per known identifier, and fields a branch does
// not set keep the struct's defaults.
std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> items;
  size_t start = 0;
  // An item counts once its ';' is found, so text after the last ';' is dropped: "A;B;" gives A
  // and B, but "A;B" gives A alone.
  for (size_t semi; (semi = list.find(';', start)) != std::string::npos; start = semi + 1) items.push_back(list.substr(start, semi - start));
  return items;
}

OptionList options(const char* list, bool enabled = true, int chosen = 0) { return {split(list), enabled, chosen}; }

}  // namespace

std::optional<ReportSetup> reportSetup(const std::string& identifier, const std::string& callerCaption) {
  ReportSetup s;
  s.identifier = identifier;
  if (identifier == "W20") {
    s.caption = "Library Report Catalog";
    s.select = options("All Files in Catalog;Current Library;Current File;Marked Files;UnMarked Files;");
    s.sort = options("[Not Currently Supported];", false);
    s.type = options("Detail Report;Summary Report;");
  } else if (identifier == "W30" || identifier == "W05") {
    s.caption = callerCaption + " Report";
    s.select = s.sort = s.type = options("[All Entries As Shown];", false);
  } else if (identifier == "W42") {
    s.caption = "Message Header Report";
    s.select = options("All Listed;Current Section;Marked Records;UnMarked Records;");
    s.sort = options("[As Displayed];", false);
    s.type = options("Detail Report;", false);
    s.checkEnabled = s.checkOn = false;
  } else if (identifier == "W43") {
    s.caption = "Message Report";
    s.select = options("Current Message;Current Subject; Current Section;All Messages;", true, 3);
    s.sort = options("[As Displayed];", false);
    s.type = options("Detail Report;Summary Report;");
    s.checkText = "Print Deleted Records:";
    s.checkOn = false;
  } else {
    // An unknown identifier yields an empty optional, so callers must test the result before
    // reading it.
    return std::nullopt;
  }
  return s;
}

}  // namespace zephyn::report
