// forum_actions.h: a forum's twelve action flags and three pending-offline flags, and their summary texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zephyn::shell {

// The action flags by bit value; the bit order is the order in which a session performs them.
enum ActionFlag : uint16_t {
  kActionJoin = 0x0001,
  kActionDefaults = 0x0002,
  kActionSections = 0x0004,
  kActionAnnouncements = 0x0008,
  kActionReadWaiting = 0x0010,
  kActionReadNew = 0x0020,
  kActionScanHeaders = 0x0040,
  kActionReadPending = 0x0080,
  kActionSendPending = 0x0100,
  kActionGetDownloads = 0x0200,
  kActionScanLibraries = 0x0400,
  kActionSendUploads = 0x0800,
};

// The five "**" message actions that "Me&ssages" performs, and the set of a newly added forum.
inline constexpr uint16_t kMessageActions = 0x01F0;
inline constexpr uint16_t kNewForumActions = kActionJoin | kActionSections;
inline constexpr uint16_t kAllActions = 0xFFFF;  // what an "&Actions" session counts as performing
// The flags that recomputation sets from the forum's files.
inline constexpr uint16_t kDerivedActions =
    kActionSections | kActionGetDownloads | kActionReadPending | kActionSendPending | kActionScanLibraries;

enum class ActionGroup { Forum, Message, Library };

// One check box of the processing options window, by its FOption index.
struct ActionInfo {
  int option;                 // FOption index
  ActionGroup group;
  uint16_t bit;
  std::string_view caption;   // the check box caption
  std::string_view word;      // the summary word, with its comma
  bool derived;               // recomputed from the forum's files
};

// The flags' names in the "Actions" key of FORUMS.INI, in bit order.
inline constexpr std::array<std::string_view, 12> kActionNames = {
    "Join", "Defaults", "Sections", "Announcements", "ReadWaiting", "ReadNew",
    "ScanHeaders", "ReadPending", "SendPending", "GetDownloads", "ScanLibraries", "SendUploads"};

// "Join,ReadNew" and back; names are matched without regard to case, unknown ones ignored.
std::string actionNames(uint16_t actions);
uint16_t actionsFromNames(std::string_view names);

inline constexpr std::array<ActionInfo, 12> kActions = {{
    {0, ActionGroup::Forum, kActionJoin, "Join Forum:", "Join,", false},
    {1, ActionGroup::Forum, kActionDefaults, "Set Forum Defaults:", "Defaults,", false},
    {2, ActionGroup::Forum, kActionSections, "Update Section Names:", "Sections,", true},
    {3, ActionGroup::Forum, kActionAnnouncements, "Read Forum Announcements:", "Ann,", false},
    {4, ActionGroup::Message, kActionReadWaiting, "** Read Waiting Messages:", "Waiting,", false},
    {5, ActionGroup::Message, kActionReadNew, "** Read New Messages:", "New,", false},
    {6, ActionGroup::Message, kActionSendPending, "** Send Pending Messages:", "Send,", true},
    {7, ActionGroup::Message, kActionScanHeaders, "** Scan New Message Headers:", "Scan,", false},
    {8, ActionGroup::Library, kActionScanLibraries, "Scan Forum Libraries:", "Scan,", true},
    {9, ActionGroup::Library, kActionGetDownloads, "Get Pending Downloads:", "Download,", true},
    {10, ActionGroup::Library, kActionSendUploads, "Send Pending Uploads:", "Upload,", false},
    {11, ActionGroup::Message, kActionReadPending, "** Read Pending Messages:", "Read,", true},
}};

inline constexpr std::string_view kMessageActionsNote = "** Note: Do Messages...  Automatically Performs these Actions.";

// The flag of a check box (0 for an index out of range) and the check box of a flag (-1).
uint16_t actionBitOfOption(int option);
int optionOfActionBit(uint16_t bit);

// "Forum(Join,Defaults), Library(Download)": set flags from the lowest bit up, grouped in the
// order Forum, Message, Library; empty when no flag is set.
std::string actionSummary(uint16_t actions);

// The pending-offline flags. Only "messages" is derived from the forum's files.
enum PendingFlag : uint8_t {
  kPendingHeaders = 0x01,
  kPendingMessages = 0x02,
  kPendingCatalog = 0x04,
};

// "[Headers,Messages]" without the last comma; empty when no flag is set.
std::string pendingSummary(uint8_t pending);

}  // namespace zephyn::shell
