// list_modes.h: the list window's five modes and what each decides: heading, columns, buttons, captions, options, report.
#pragma once

#include <array>
#include <string_view>

namespace zephyn::lists {

enum class ListMode { ForumList, AddressBook, Catalog, Headers, Patterns };

// The button array of the window, by index.
enum Button {
  kOk = 0, kCancel = 1, kPrintPicture = 2, kPrevious = 3, kNext = 4, kFindPicture = 5, kMark = 6, kClear = 7,
  kFindNextPicture = 8, kAdd = 9, kUpdate = 10, kDelete = 11, kMarkGroup = 12, kClearGroup = 13, kMarkAll = 14,
  kClearAll = 15, kButtonCount = 16
};

struct ModeInfo {
  ListMode mode;
  std::string_view heading;      // the list's heading
  std::string_view columns;      // the column specification
  std::string_view reportId;     // the report dialog's identifier; empty: the mode prints nothing
  std::string_view optionPrefix; // "W" and the mode's number: the window options' keys start with it
  std::string_view captionWord;  // the caption, before the capture's date and age
  std::array<std::string_view, kButtonCount> buttons;  // captions; empty: hidden in this mode
  std::array<short, 8> sortTypes;  // LBSORT key kind of each column
  bool grouped;                  // entries come in libraries or sections, chosen in Combo1
  bool marks;                    // entries can be marked
  bool description;              // the description area exists
  bool findInCapture;            // find reads the capture's entry lines (else the list lines)
};

const ModeInfo& modeInfo(ListMode mode);

// Window option names (keys are the mode's prefix and the name).
inline constexpr std::string_view kDisplayFormat = "DisplayFormat";
inline constexpr std::string_view kLibrListPosition = "LibrListPosition";
inline constexpr std::string_view kPatternListPosition = "PatternListPosition";
inline constexpr std::string_view kSortBy = "SortBy";
inline constexpr std::string_view kButtonBarPosition = "ButtonBarPosition";
inline constexpr std::string_view kLeftJustify = "LeftJustify";

}  // namespace zephyn::lists
