// criteria.cpp: building the criteria rows, checking them on "&Ok", and matching a message against them.
#include "zephyn/criteria/criteria.h"

#include "zephyn/host/library_binding.h"
#include "zephyn/text/ascii.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/section_lists.h"

namespace zephyn::criteria {

namespace {

// Builds the rows of the criteria form, checks them and matches messages against them. The
// constructor puts the sections or libraries row at index 0 and appends the rows parsed from the
// kind's list. confirm sends each row through checkRow, which rewrites it in place, and
// matchMessage reads those rewritten values by position. So confirm must succeed before matching:
// until then the sections text lacks its commas and the dates are 0.
std::string_view withoutLeadingBlanks(std::string_view s) {
  while (!s.empty() && text::isBlank(s.front())) s.remove_prefix(1);
  return s;
}

// An empty piece only sets the gap flag for the next row and takes no position. In the message
// list five text rows come before "||", so "Date of Message" gets position 6 and gapBefore. The
// closing "|" adds no row, because start has then reached the end.
std::vector<Criterion> rowsOf(std::string_view list) {
  std::vector<Criterion> rows;
  bool gap = false;
  size_t start = 0;
  while (start < list.size()) {
    size_t bar = list.find('|', start);
    if (bar == std::string_view::npos) bar = list.size();
    std::string_view row = list.substr(start, bar - start);
    start = bar + 1;
    if (row.empty()) {
      gap = true;
      continue;
    }
    Criterion c;
    c.position = static_cast<int>(rows.size()) + 1;
    // The leading digit is the enum value: '5' - '0' gives 5, ReceivedRange.
    c.type = static_cast<RowType>(row.front() - '0');
    c.label = std::string(row.substr(1)) + ":";
    c.gapBefore = gap;
    gap = false;
    rows.push_back(std::move(c));
  }
  return rows;
}

bool isDateRow(const Criterion& c) { return c.type == RowType::DateRange || c.type == RowType::ReceivedRange; }

// The kind a dialog number names; an unknown one is the e-mail kind.
Kind kindOf(int number) {
  int k = number >= kPurge ? number - kPurge : number;
  return k == 1 ? Kind::Forum : k == 2 ? Kind::Catalog : Kind::Mail;
}


bool matchesPatterns(std::string_view patterns, const std::string& field) {
  // An empty row does not restrict, so the library is not asked.
  if (patterns.empty()) return true;
  return host::lib().WCARDLISTI(std::string(patterns).c_str(), field.c_str(), ";") != 0;
}

}  // namespace

CriteriaForm::CriteriaForm(int number, std::string forumName, std::optional<std::pair<std::string, std::string>> received)
    : kind_(kindOf(number)),
      purge_(number >= kPurge),
      forum_(std::move(forumName)) {
  Criterion first;
  first.label = kind_ == Kind::Catalog ? "Libraries:" : "Sections:";
  first.hidden = kind_ == Kind::Mail;
  rows_.push_back(first);
  for (Criterion& c : rowsOf(kind_ == Kind::Catalog ? kCatalogCriteria : kMessageCriteria)) {
    // Text and offered text get the same dates, so an untouched row does not restrict. The
    // catalog's "Date Received" is a DateRange row and keeps the default range.
    if (c.type == RowType::ReceivedRange && received) {
      c.fromText = c.offeredFrom = received->first;
      c.toText = c.offeredTo = received->second;
    }
    rows_.push_back(std::move(c));
  }
}

std::string CriteriaForm::title() const {
  std::string word = kind_ == Kind::Mail ? "CompuServe E-Mail"
                     : kind_ == Kind::Forum ? forum_ + " - Message"
                                            : forum_ + " - Catalog";
  return word + " " + (purge_ ? "Purge" : "Selection") + " Criteria";
}

std::string CriteriaForm::heading() const {
  std::string record = kind_ == Kind::Mail ? "E-Mail" : kind_ == Kind::Forum ? "Messages" : "Catalog";
  return std::string(purge_ ? "Purge" : "Select") + " " + record + " Records Based On";
}

bool validDate(std::string_view text) {
  std::string_view d = withoutLeadingBlanks(text);
  // The size test comes first and keeps the indexes below in bounds. Trailing blanks count, so
  // "01-02-92 " fails with nine characters.
  if (d.size() != 8 || d[2] != '-' || d[5] != '-') return false;
  for (size_t i : {0, 1, 3, 4, 6, 7})
    if (d[i] < '0' || d[i] > '9') return false;
  return true;
}

bool CriteriaForm::checkRow(Criterion& row) {
  if (row.position == 0) {
    // The e-mail kind never fills this row; without the early return its form could not be
    // confirmed.
    if (row.hidden) return true;
    std::string value(withoutLeadingBlanks(row.text));
    std::string_view trimmed = text::trimView(value);
    if (trimmed.empty() || text::equalsNoCase(trimmed, "[NONE]")) return false;
    // Blanks between numbers separate them as "," does, so "1 3" finds section 3.
    row.text = "," + shell::normalizeList(trimmed) + ",";
    return true;
  }
  if (row.type == RowType::Text) {
    row.text = std::string(withoutLeadingBlanks(row.text));
    return true;
  }
  if (isDateRow(row)) {
    if (!validDate(row.fromText) || !validDate(row.toText)) return false;
    // Converted only after both texts passed validDate; the std::string copy supplies the
    // terminator that a string_view lacks.
    row.from = host::lib().CONVERTMDY(std::string(withoutLeadingBlanks(row.fromText)).c_str());
    row.to = host::lib().CONVERTMDY(std::string(withoutLeadingBlanks(row.toText)).c_str());
  }
  return true;
}

bool CriteriaForm::confirm(shell::Prompter& prompter) {
  failedRow_ = -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Stops at the first failure: earlier rows are already rewritten, later ones are untouched.
    if (checkRow(rows_[i])) continue;
    failedRow_ = static_cast<int>(i);
    prompter.ask("Required Input", "Missing or Invalid Selection Criteria For: \n'" + rows_[i].label + "'",
                 shell::buttons::kOk, shell::PromptIcon::Exclamation);
    return false;
  }
  confirmed_ = true;
  return true;
}

void CriteriaForm::cancel() {
  // matchMessage accepts everything when there are no rows, so a cancelled form must not be used
  // for matching.
  rows_.clear();
  confirmed_ = false;
}

uint32_t dayOrder(uint32_t when) {
  // The low 16 bits hold the time and are dropped.
  uint32_t word = when >> 16;
  uint32_t year = word >> 9;
  // Years below 51 move up by 100, so 26 becomes 126 and sorts after 99, while 51 stays 51. The
  // low nine bits keep the order within the year.
  return ((year < 51 ? year + 100 : year) << 9) | (word & 0x1FF);
}

bool dateRowRestricts(const Criterion& row) {
  // Compares the typed texts, not the converted dates, so retyping the offered date still counts
  // as unchanged.
  return withoutLeadingBlanks(row.fromText) != withoutLeadingBlanks(row.offeredFrom) ||
         withoutLeadingBlanks(row.toText) != withoutLeadingBlanks(row.offeredTo);
}

bool withinDateRange(const Criterion& row, uint32_t when) {
  uint32_t day = dayOrder(when);
  // Both ends go through dayOrder too: 12-01-99 to 01-31-00 runs from year 99 to year 100.
  return day >= dayOrder(row.from) && day <= dayOrder(row.to);
}

bool matchMessage(const std::vector<Criterion>& rows, const MessageFields& m) {
  for (const Criterion& row : rows) {
    // The cases are positions in the message list; in a catalog form the same numbers stand for
    // other fields.
    switch (row.position) {
      case kSections:
        if (row.hidden) break;
        // The commas make the search match whole numbers: ",2,5," holds ",5,", but ",15," does
        // not.
        if (!text::equalsNoCase(text::trimView(row.text), ",ALL,") &&
            row.text.find("," + std::to_string(m.section) + ",") == std::string::npos)
          return false;
        break;
      case kSubject: if (!matchesPatterns(row.text, m.subject)) return false; break;
      case kFrom: if (!matchesPatterns(row.text, m.from)) return false; break;
      case kTo: if (!matchesPatterns(row.text, m.to)) return false; break;
      case kFromOrTo:
        // One matching side is enough; the row fails only when neither name fits.
        if (!matchesPatterns(row.text, m.from) && !matchesPatterns(row.text, m.to)) return false;
        break;
      case kMessageText: if (!matchesPatterns(row.text, m.text)) return false; break;
      case kDateOfMessage:
        if (dateRowRestricts(row) && !withinDateRange(row, m.when)) return false;
        break;
      default: break;  // "Date Received" is the review window's: it knows the capture dates
    }
  }
  return true;
}

}  // namespace zephyn::criteria
