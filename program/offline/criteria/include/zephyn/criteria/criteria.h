// criteria.h: the selection criteria of the Filter dialog: rows for the three kinds and both modes, their checks, and matchMessage.
#pragma once

#include "zephyn/shell/prompter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::criteria {

enum class Kind { Mail = 0, Forum = 1, Catalog = 2 };
inline constexpr int kPurge = 100;  // added to a kind's number: purge instead of selection

// The criteria lists: rows separated by "|", the first character the row's type, an empty row a gap.
inline constexpr std::string_view kMessageCriteria =
    "1Subject|1From (User)|1To (User)|1From or To (User)|1Containing Msg Text||2Date of Message|5Date Received|";
inline constexpr std::string_view kCatalogCriteria =
    "1Title|1Keywords|1Filename|1Uploaded By (Userid)|1Description||2File As of Date|2Date Received||3Eliminate "
    "Duplicates|";

enum class RowType { Text = 1, DateRange = 2, Check = 3, ReceivedRange = 5 };

inline constexpr std::string_view kEarliest = "01-01-51";
inline constexpr std::string_view kLatest = "12-31-99";

struct Criterion {
  int position = 0;  // 0 the sections or libraries row, then 1, 2, ... down the criteria list
  RowType type = RowType::Text;
  std::string label;  // the row's text and ":"
  bool gapBefore = false;  // an empty row of the list comes before this one
  bool hidden = false;     // the e-mail kind keeps the sections row hidden and unchecked
  std::string text;        // what was typed; after "&Ok" the checked value (see confirm)
  std::string fromText{kEarliest}, toText{kLatest};
  std::string offeredFrom{kEarliest}, offeredTo{kLatest};  // the range the dialog opened with
  uint32_t from = 0, to = 0;  // DateTimeValues after "&Ok"
  bool checked = false;
};

// Message positions of the message criteria list, as matchMessage reads them.
enum MessageRow { kSections = 0, kSubject, kFrom, kTo, kFromOrTo, kMessageText, kDateOfMessage, kDateReceived };

class CriteriaForm {
 public:
  // number: a kind's number, plus kPurge for purge. received: the range offered for "Date
  // Received" when the caller knows the file's capture dates (mm-dd-yy each).
  CriteriaForm(int number, std::string forumName,
               std::optional<std::pair<std::string, std::string>> received = std::nullopt);

  Kind kind() const { return kind_; }
  bool purge() const { return purge_; }
  std::string title() const;    // "CompuServe E-Mail Selection Criteria"
  std::string heading() const;  // "Purge Messages Records Based On"
  std::vector<Criterion>& rows() { return rows_; }
  const std::vector<Criterion>& rows() const { return rows_; }

  // Checks the rows in order; the first that fails is reported under "Required Input" and its
  // index is kept in failedRow(). When all pass the values are stored: the sections row as
  // "," + value + ",", texts without leading blanks, dates converted.
  bool confirm(shell::Prompter& prompter);
  int failedRow() const { return failedRow_; }
  // "&Cancel": nothing is returned and the rows are cleared.
  void cancel();
  bool confirmed() const { return confirmed_; }

 private:
  bool checkRow(Criterion& row);

  Kind kind_;
  bool purge_;
  std::string forum_;
  std::vector<Criterion> rows_;
  int failedRow_ = -1;
  bool confirmed_ = false;
};

// A date typed as mm-dd-yy: exactly eight characters after leading blanks, digits where the
// digits go (the dialog's mask allows only those).
bool validDate(std::string_view text);

// Whether a date row limits anything: a range left as the dialog offered it takes every date
// (the default "01-01-51" to "12-31-99" would otherwise drop everything dated 2000 and after).
bool dateRowRestricts(const Criterion& row);
// The day of `when` lies in the row's confirmed range, both days included. Two-digit years
// 51-99 are read as 1951-1999 and 00-50 as 2000-2050, so a range may span the century.
bool withinDateRange(const Criterion& row, uint32_t when);
// The day of a DateTimeValue as a number that grows with the date over 1951-2050.
uint32_t dayOrder(uint32_t when);

struct MessageFields {
  int section = 0;
  std::string subject, from, to, text;
  uint32_t when = 0;  // the message's DateTimeValue
};

// True when the message satisfies every row of a confirmed message form (the sections row
// only for the forum kind). Dates are compared by day, both ends included, and a date row left
// as offered does not restrict. Patterns are ";" lists of wildcards, compared without regard to case.
bool matchMessage(const std::vector<Criterion>& rows, const MessageFields& message);

}  // namespace zephyn::criteria
