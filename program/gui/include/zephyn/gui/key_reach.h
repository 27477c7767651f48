// key_reach.h: whether keys typed into a window would reach a command that can act now.
#pragma once

#include <string>

class QWidget;

namespace zephyn::gui {

// Keys in the SENDKEYS notation go first to what their first keystroke reaches: Alt+letter to a
// shown button with that access key, else to the menu of the window's bar with it (and the letters
// after it to the items they pick there); a Ctrl, Alt or function key to the action with that shortcut. False when that is disabled (the bar or a menu on
// the way included); true for keys that reach no command (plain typing, an unknown key). Buttons
// inside `besides` (the bar of buttons that send such keys) are not counted.
bool keysReachAnAvailableCommand(QWidget* window, const std::string& keys, const QWidget* besides = nullptr);

}  // namespace zephyn::gui
