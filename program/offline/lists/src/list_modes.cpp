// list_modes.cpp: the table of the list window's modes.
#include "zephyn/lists/list_modes.h"

#include "zephyn/shell/column_spec.h"

namespace zephyn::lists {

namespace {

namespace specs = shell::column_specs;

// The buttons every mode shares, and the ones it adds.
constexpr std::array<std::string_view, kButtonCount> buttons(bool print, bool groups, bool marking, bool editing,
                                                            bool find, std::string_view group) {
  // Value-initialised, so a button whose flag is off keeps an empty label at its own index;
  // positions are the same in every mode.
  std::array<std::string_view, kButtonCount> b{};
  b[kOk] = "&Ok";
  b[kCancel] = "&Cancel";
  if (print) b[kPrintPicture] = "Print";
  if (find) b[kFindPicture] = "Find";
  // One flag governs both find buttons, so a mode has either both or neither.
  if (find) b[kFindNextPicture] = "Find Next";
  if (groups) {
    b[kPrevious] = "&Previous";
    b[kNext] = "&Next";
    // Only "Libr" is compared; other text gives the "Sec" labels. Modes without groups pass "" and
    // never get here.
    b[kMarkGroup] = group == "Libr" ? "Mark Libr" : "Mark Sec";
    b[kClearGroup] = group == "Libr" ? "Clear Libr" : "Clear Sec";
  }
  // Independent of the groups: the patterns mode marks entries although its list has no groups.
  if (marking) {
    b[kMark] = "&Mark";
    b[kClear] = "C&lear";
    b[kMarkAll] = "Mark All";
    b[kClearAll] = "Clear All";
  }
  // Set for the address book and the patterns, the two modes whose entries can be added, updated
  // and deleted.
  if (editing) {
    b[kAdd] = "&Add";
    b[kUpdate] = "&Update";
    b[kDelete] = "&Delete";
  }
  return b;
}

// LBSORT key kinds: text 0, 32-bit numbers 4 (sizes "45K", reply counts), unsigned 5 (thread
// numbers), dd-Mon-yy dates 6.
const ModeInfo kModes[] = {
    {ListMode::ForumList, "Forums", specs::kForumList, "W30", "W30", "CIS Forum List",
     buttons(true, false, false, false, true, ""), {0, 0, 0}, false, false, false, false},
    {ListMode::AddressBook, "Address Book", specs::kAddressBook, "W30", "W31", "Address Book",
     buttons(true, false, false, true, true, ""), {0, 0, 0}, false, false, false, false},
    {ListMode::Catalog, "Libraries / Catalogs", specs::kLibraryFiles, "W20", "W20", "Catalog Of Files",
     buttons(true, true, true, false, true, "Libr"), {0, 4, 6, 0}, true, true, true, true},
    {ListMode::Headers, "Sections / Headers", specs::kMessageHeaders, "W42", "W42", "Forum Message Headers",
     buttons(true, true, true, false, true, "Sec"), {0, 4, 5}, true, true, false, false},
    {ListMode::Patterns, "Patterns", specs::kSearchPatterns, "", "W65", "Library Search Patterns",
     buttons(false, false, true, true, false, ""), {0, 0, 0, 0, 0}, false, true, true, false},
};

}  // namespace

// The enumerator's value is the index, without a bounds check or a look at the row's own mode
// field. The rows of kModes must therefore stand in the order of ListMode's enumerators, and a new
// mode needs its row at the matching position.
const ModeInfo& modeInfo(ListMode mode) { return kModes[static_cast<int>(mode)]; }

}  // namespace zephyn::lists
