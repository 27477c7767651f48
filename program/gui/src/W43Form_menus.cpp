// W43Form_menus.cpp: the table of the message review window's menus: captions, action names, shortcuts, states.
#include "W43Form_menus.h"

namespace zephyn::gui {

namespace {

// Describes a whole menu bar as data, which reviewMenuTable() hands out as a read-only view. Each
// row gives a nesting level, a caption, an object name, and optionally a shortcut and flags. The
// short names below keep the rows readable and are joined with | where a row needs more than one,
// as "&1" does with kSep | kOff.
constexpr unsigned kSep = kMenuSeparatorBefore;
constexpr unsigned kOff = kMenuDisabled;
constexpr unsigned kCheck = kMenuCheckable;

// Row order is the structure: a row belongs to the nearest row above it with a lower level.
// "&Binary..." at level 2 thus falls under "menuSendFile" at level 1, which falls under
// "menuMessageReply" at level 0, so moving a parent without its children would hand them to
// another menu. Names starting with "menu" mark the rows that hold others, and those starting with
// "action" mark the entries. A row with flags but no shortcut must still give "" to reach the
// flags column. The keys shown for Cut, Copy, Paste and Delete are caption text only; those rows
// set no shortcut.
const MenuEntry kReviewMenus[] = {
    {0, "&File", "menuFile"},
    {1, "&Save Changes", "actionSaveChanges"},
    {1, "&Print Message...", "actionPrintMessage", "Ctrl+P", kSep},
    {1, "&Delete Message", "actionDeleteMessage"},
    {1, "&Queue Again", "actionQueueAgain", "", kOff},   // an outgoing item in doubt
    {1, "&Import Message Text...", "actionImportText", "Ctrl+I", kSep},
    {1, "&Export Message Text...", "actionExportText", "Ctrl+E"},
    {1, "Export &Subject...", "actionExportSubject", "", kOff},
    {1, "&1", "actionExport1", "Ctrl+W", kSep | kOff},
    {1, "&2", "actionExport2", "", kOff},
    {1, "&3", "actionExport3", "", kOff},
    {1, "&4", "actionExport4", "", kOff},
    {1, "&5", "actionExport5", "", kOff},
    {1, "&6", "actionExport6", "", kOff},
    {1, "&7", "actionExport7", "", kOff},
    {1, "&8", "actionExport8", "", kOff},
    {1, "&9", "actionExport9", "", kOff},
    {1, "E&xit", "actionExit", "", kSep},
    {0, "&Edit", "menuEdit"},
    {1, "Cu&t        Shift-Del", "actionCut"},
    {1, "&Copy     Cntl-Ins", "actionCopy"},
    {1, "&Paste    Shift-Ins", "actionPaste"},
    {1, "&Delete   Del", "actionDelete"},
    {1, "Edit &Undo", "actionUndo", "", kSep},
    {1, "C&lear All", "actionClearAll"},
    {1, "&Select All", "actionSelectAll"},
    {0, "&Search", "menuSearch"},
    {1, "&Find...", "actionFind", "Ctrl+F"},
    {1, "Find &Next...", "actionFindNext", "F3"},
    {0, "&Message Reply", "menuMessageReply"},
    {1, "&Compose New...", "actionComposeNew", "Ctrl+N"},
    {1, "Compose to S&ender, New Subject...", "actionComposeToSender"},
    {1, "Compose to &Addressee, New Subject...", "actionComposeToAddressee"},
    {1, "&Reply to Sender, Same Subject...", "actionReplyToSender", "Ctrl+R", kSep},
    {1, "Reply to A&ddressee, Same Subject...", "actionReplyToAddressee"},
    {1, "Forward As &Mail...", "actionForwardAsMail", "", kSep},
    {1, "Forward As &Mail", "menuForwardAsMail"},
    {2, "&Standard...", "actionForwardStandard"},
    {2, "&Receipt Requested...", "actionForwardReceipt"},
    {1, "&Send Ascii File...", "actionSendAsciiFile", "", kSep},
    {1, "&Send File", "menuSendFile"},
    {2, "Ascii - &Standard...", "actionSendAsciiStandard"},
    {2, "Ascii - &Receipt Requested...", "actionSendAsciiReceipt"},
    {2, "&Binary...", "actionSendBinary", "", kSep},
    {0, "Se&nd", "menuSend"},
    {1, "&Standard", "actionSendStandard", "Ctrl+S"},
    {1, "&Unformated", "actionSendUnformatted", "Ctrl+U"},
    {1, "&Private", "actionSendPrivate", "Ctrl+V"},
    {1, "&Both Pri/Unf", "actionSendBoth", "Ctrl+B"},
    {1, "&Receipt Requested", "actionSendReceipt", "Ctrl+Q"},
    {1, "Send as &Mail", "actionSendAsMail", "Ctrl+M", kSep},
    {1, "Change &Destination...", "actionChangeDestination", "Ctrl+D", kSep},
    {1, "&Cancel", "actionSendCancel", "Ctrl+Z", kSep},
    {0, "&Address Book", "menuAddressBook"},
    {1, "Save &Sender's Address...", "actionSaveSender"},
    {1, "Save &Addressee's Address...", "actionSaveAddressee"},
    {1, "Save &Both Addresses...", "actionSaveBoth"},
    {1, "&Edit Address Book...", "actionEditAddressBook", "Ctrl+A", kSep},
    {0, "&Options", "menuOptions"},
    {1, "&Confirm Deletes?", "actionConfirmDeletes", "", kCheck},
    {1, "&Prompt Address Save?", "actionPromptAddressSave", "", kCheck},
    {1, "&Reset Reply Area?", "actionResetReplyArea", "", kCheck},
    {1, "&Alternate Format?", "actionAlternateFormat", "", kCheck},
    {1, "Show Message &List?", "actionMessageList", "", kCheck},
    {1, "&Button Bar Position", "menuButtonBarPosition", "", kSep},
    {2, "&Top", "actionBarTop", "", kCheck},
    {2, "&Middle", "actionBarMiddle", "", kCheck},
    {2, "&Bottom", "actionBarBottom", "", kCheck},
    {0, "&Help", "menuHelp"},
    {1, "Hel&p", "actionHelp"},
    {1, "&Contents", "actionContents"},
    {1, "How &Do I?", "actionHowDoI"},
    {1, "Using &Help", "actionUsingHelp"},
    {1, "&About", "actionAbout", "", kSep},
};

}  // namespace

// The span points at the static array without copying it and takes its length from it, so it stays
// valid for the whole run and a new row needs no count changed elsewhere.
std::span<const MenuEntry> reviewMenuTable() { return kReviewMenus; }

}  // namespace zephyn::gui
