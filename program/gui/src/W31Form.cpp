// W31Form.cpp: the address book entry dialog, its "&Ok" through the core's rules, and the "Send To?" chooser.
#include "zephyn/gui/W31Form.h"

#include "zephyn/gui/dialog_buttons.h"
#include "zephyn/gui/latin1_fields.h"
#include "zephyn/gui/latin1_text.h"
#include "zephyn/gui/window_prompter.h"

#include <algorithm>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zephyn::gui {

namespace {

// "&Ok" and "&Cancel" at the right of the dialog's last row.
void addOkCancelRow(QDialog* dialog, QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  addOkCancel(dialog, row);
  // The row was made without a parent; addLayout() gives it to the dialog's layout, which owns it
  // from then on.
  layout->addLayout(row);
}

}  // namespace

// originalId_ is copied from entry_, since the parameter has been moved from by then; entry_ must
// therefore stay declared before originalId_ in the class.
W31Form::W31Form(const reply::AddressBook& book, reply::AddressAction action, reply::AddressEntry entry, QWidget* parent)
    : QDialog(parent), book_(book), action_(action), entry_(std::move(entry)), originalId_(entry_.userId) {
  setObjectName("W31Form");
  setWindowTitle(QString::fromStdString(reply::addressActionCaption(action)));
  auto* panel = new QGroupBox("Address Book Entry", this);
  panel->setObjectName("UserPanel");
  name_ = new QLineEdit(latin1(entry_.name), panel);
  name_->setObjectName("UserName");
  id_ = new QLineEdit(latin1(entry_.userId), panel);
  id_->setObjectName("UserId");
  std::string notes = entry_.notes;
  // The editor gets bare line feeds: "a\r\nb" is shown from "a\nb", and accept() puts the carriage
  // returns back.
  notes.erase(std::remove(notes.begin(), notes.end(), '\r'), notes.end());
  notes_ = new QPlainTextEdit(latin1(notes), panel);
  notes_->setObjectName("UserNote");
  notes_->setTabChangesFocus(true);
  keepToLatin1(name_);
  keepToLatin1(id_);
  reply::EditableFields editable = reply::editableFields(action);
  name_->setReadOnly(!editable.name);
  id_->setReadOnly(!editable.userId);
  notes_->setReadOnly(!editable.notes);
  auto* form = new QFormLayout(panel);
  form->addRow("&Name:", name_);
  form->addRow("&User ID:", id_);
  form->addRow("No&tes:", notes_);  // "&Ok" has the O
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  addOkCancelRow(this, layout);
  resize(440, 300);
}

// Each early return leaves the dialog open with what was typed, and entry_ as it was.
void W31Form::accept() {
  WindowPrompter prompter(this);
  // Only the notes are tested here; the constructor put keepToLatin1() on the two line edits.
  if (refuseBeyondLatin1(notes_, "Notes", prompter)) return;
  // Starting from a copy keeps whatever the entry holds beyond the three fields edited here.
  reply::AddressEntry e = entry_;
  e.name = latin1Bytes(name_->text());
  e.userId = latin1Bytes(id_->text());
  std::string notes = latin1Bytes(notes_->toPlainText()), withCr;
  for (char c : notes) withCr += c == '\n' ? std::string("\r\n") : std::string(1, c);
  e.notes = withCr;
  // The ID the dialog opened with goes along, because e.userId may have been retyped.
  if (!reply::confirmAddressEntry(book_, action_, e, originalId_, prompter)) return;
  entry_ = e;
  QDialog::accept();
}

// The caller's entry is overwritten only on acceptance; the book is const here, so putting the
// result into it is left to the caller.
bool editAddressEntry(QWidget* parent, const reply::AddressBook& book, reply::AddressAction action, reply::AddressEntry& entry) {
  W31Form dialog(book, action, entry, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  entry = dialog.entry();
  return true;
}

std::optional<reply::AddressEntry> chooseAddress(QWidget* parent, const reply::AddressBook& book) {
  // Row n of the list stands for entries[n], so the list must stay unsorted and this vector
  // unchanged until the answer is read.
  std::vector<reply::AddressEntry> entries = book.entries();
  QDialog dialog(parent);
  dialog.setObjectName("SendToChooser");
  dialog.setWindowTitle("Send To?");
  auto* list = new QListWidget(&dialog);
  list->setObjectName("AddressList");
  for (const reply::AddressEntry& e : entries) list->addItem(latin1(e.name + "  (" + e.userId + ")"));
  if (!entries.empty()) list->setCurrentRow(0);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  addOkCancelRow(&dialog, layout);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  dialog.resize(380, 320);
  // With an empty book no row is current and currentRow() is -1, which the cast below would turn
  // into a huge index.
  if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
  return entries[static_cast<size_t>(list->currentRow())];
}

}  // namespace zephyn::gui
