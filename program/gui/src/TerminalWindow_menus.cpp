// TerminalWindow_menus.cpp: the terminal window's menus, as one table.
#include "TerminalWindow_menus.h"

namespace zephyn::gui {

namespace {

// Describes the terminal window's whole menu tree as a flat, read-only list. The leading number is
// the nesting depth, and a row belongs to the nearest earlier row with a smaller number, so order
// carries the structure. For example, the depth 2 rows actionTty and actionAnsi hang under
// MenuTerm, and the depth 1 row actionFunctionKeys after them is back under MenuSet. Moving a
// heading without the rows that follow it would hand those rows to another menu. Fields are
// positional, so a row with flags but no shortcut must still fill the fourth place. Flags combine
// with a bitwise or.
constexpr MenuEntry kMenus[] = {
    {0, "&File", "MenuFile"},
    {1, "&Printer Echo", "actionPrinterEcho", "Ctrl+P", kMenuCheckable},
    {1, "&Capture to File...", "actionCaptureToFile", "Ctrl+F", kMenuCheckable},
    {1, "&Do Script...", "actionDoScript", "Ctrl+D", kMenuDisabled},
    {1, "&Logoff and Exit", "actionLogoffAndExit", "Ctrl+Z", kMenuDisabled | kMenuSeparatorBefore},
    {1, "E&xit", "actionExit"},
    {0, "&Edit", "MenuEdit"},
    {1, "Cu&t       Shift-Del", "actionCut"},
    {1, "&Copy    Cntl-Ins", "actionCopy"},
    {1, "&Paste", "actionPaste", "", kMenuDisabled},
    {1, "&Send", "actionSend", "Ctrl+T"},
    {1, "Se&nd with CR", "actionSendWithCr", "Ctrl+N"},
    {1, "&Delete   Del", "actionDelete", "", kMenuSeparatorBefore},
    {0, "&Settings", "MenuSet"},
    {1, "&Phone#...", "actionPhone"},
    {1, "Terminal &Emulation", "MenuTerm"},
    {2, "&TTY", "actionTty", "", kMenuCheckable},
    {2, "&ANSII", "actionAnsi", "", kMenuCheckable},
    {1, "&Function Keys...", "actionFunctionKeys", "", kMenuDisabled},
    {1, "&Text Transfers...", "actionTextTransfers", "", kMenuDisabled},
    {1, "&Binary Transfers...", "actionBinaryTransfers", "", kMenuDisabled},
    {1, "&Communications...", "actionCommunications"},
    {1, "&Modem Commands...", "actionModemCommands"},
    {0, "&Phone", "MenuPhone"},
    {1, "&Dial", "actionDial"},
    {1, "&HangUp", "actionHangUp"},
    {0, "&Transfers", "MenuXfer", "", kMenuDisabled},
    {1, "&Send Text File...", "actionSendTextFile"},
    {1, "&Receive Text File...", "actionReceiveTextFile"},
    {1, "Send Binary File...", "actionSendBinaryFile"},
    {1, "Receive Binary File...", "actionReceiveBinaryFile"},
    {1, "&Pause Transfer...", "actionPauseTransfer", "", kMenuSeparatorBefore},
    {1, "Resume Transfer...", "actionResumeTransfer"},
    {1, "&Cancel Transfer...", "actionCancelTransfer", "", kMenuSeparatorBefore},
    {0, "S&cripts", "MenuScr"},
    {1, "&Execute...", "actionExecute"},
    {1, "&Pause", "actionPause", "", kMenuCheckable | kMenuSeparatorBefore},
    {1, "&Resume", "actionResume"},
    {1, "&Stop", "actionStop", "", kMenuCheckable},
    {1, "&Debug", "actionDebug", "", kMenuCheckable | kMenuSeparatorBefore},
    {1, "&Animate", "actionAnimate", "", kMenuCheckable},
    {1, "Remain &Online...", "actionRemainOnline", "", kMenuCheckable | kMenuSeparatorBefore},
    {1, "Skip &Forum", "actionSkipForum", "", kMenuCheckable | kMenuDisabled},
    {0, "&Options", "MenuOpt"},
    {1, "Show Status &Bars", "actionShowStatusBars", "", kMenuCheckable},
    {1, "&Position Status Bars", "MenuPosSB"},
    {2, "&Top", "actionStatusBarsTop", "", kMenuCheckable},
    {2, "&Bottom", "actionStatusBarsBottom", "", kMenuCheckable},
    {1, "Show Time In &Seconds", "actionShowSeconds", "", kMenuCheckable | kMenuSeparatorBefore},
    {1, "Show Packet Transfer &Rate", "actionShowRate", "", kMenuCheckable},
    {1, "Show  &Transfer %Complete when Minimized", "actionShowTransferPercent", "", kMenuCheckable},
    {0, "&Help", "MenuHelp"},
    {1, "Hel&p", "actionHelp"},
    {1, "&Contents", "actionContents"},
    {1, "How &Do I?", "actionHowDoI"},
    {1, "Using &Help", "actionUsingHelp"},
    {1, "&About", "actionAbout", "", kMenuSeparatorBefore},
};

}  // namespace

// The span only views the table and copies no rows. That is sound because kMenus has static
// storage, so the view stays valid however long a caller keeps it. The length is taken from the
// array itself, so adding or removing a row needs no count changed here. As kMenus sits in an
// unnamed namespace, other source files can reach the rows by name only through this function.
std::span<const MenuEntry> terminalWindowMenus() { return kMenus; }

}  // namespace zephyn::gui
