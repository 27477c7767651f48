// dialog_buttons.cpp: makes and connects a dialog's "&Ok" and "&Cancel" buttons.
#include "zephyn/gui/dialog_buttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace zephyn::gui {

// Adds the two closing buttons to a dialog's row and hands them back to the caller. They are made
// without a parent and get one through the layout that holds the row.
OkCancel addOkCancel(QDialog* dialog, QBoxLayout* row, const char* okName, const char* cancelName) {
  OkCancel b{new QPushButton("&Ok"), new QPushButton("&Cancel")};
  b.ok->setObjectName(okName);
  b.ok->setDefault(true);
  b.cancel->setObjectName(cancelName);
  row->addWidget(b.ok);
  row->addWidget(b.cancel);
  // accept() is virtual, so an override such as ConfigDialog's can refuse to close.
  QObject::connect(b.ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return b;
}

}  // namespace zephyn::gui
