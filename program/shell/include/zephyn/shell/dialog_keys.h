// dialog_keys.h: what Enter and Escape do in the program's dialogs, and when the insert toggle needs a keystroke.
#pragma once

#include <string_view>

namespace zephyn::shell {

// Where the keyboard focus of a dialog is when a key is pressed.
enum class DialogFocus { MultiLineText, CommandButton, Other };
enum class DialogKey { Enter, Escape, Other };

// The keys (key-string notation) that replace the press, or empty when the press goes on
// unchanged: in a multi-line field every key is its own (Enter starts a new line); elsewhere
// Escape is "%C", the accelerator of "&Cancel"; on a command button Enter presses that button;
// in any other control Enter is "%O", the accelerator of "&Ok".
std::string_view filterDialogKey(DialogKey key, DialogFocus focus);

// setInsertMode: one Insert keystroke is needed only when the toggle differs from the wanted
// state and the Insert key is not being held down (its own press is toggling it right now).
bool insertKeystrokeNeeded(bool insertOn, bool wanted, bool insertHeld);

}  // namespace zephyn::shell
