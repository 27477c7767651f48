// dialog_buttons.h: the "&Ok" and "&Cancel" pair that ends the program's dialogs.
#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

namespace zephyn::gui {

struct OkCancel {
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
};

// Adds "&Ok" (the default button; it calls the dialog's accept(), which a dialog overrides to
// check its fields first) and "&Cancel" (reject) to `row`, named `okName` and `cancelName`.
OkCancel addOkCancel(QDialog* dialog, QBoxLayout* row, const char* okName = "CmdOk", const char* cancelName = "CmdCancel");

}  // namespace zephyn::gui
