// dialog_keys.h: every key press of the program's dialogs through the dialog key rules, and insert mode in its text areas.
#pragma once

class QWidget;

namespace zephyn::gui {

// Installs, once, the application-wide filter: in a dialog Enter acts as "&Ok" and Escape as
// "&Cancel" (their accelerators are pressed) except in multi-line fields; the Insert key toggles
// overwriting in the editable text areas, and each of them is in insert mode when it gets the focus.
void installDialogKeys();

// setInsertMode for the text area `area`: brings the insert toggle into the wanted state with one
// Insert keystroke when it differs (and the Insert key is not being held down).
void setInsertMode(QWidget* area, bool on);
// The toggle's state: true while typing inserts.
bool insertMode();

}  // namespace zephyn::gui
