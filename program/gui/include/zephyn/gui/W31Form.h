// W31Form.h: the address book entry dialog (add, update, delete) and the "Send To?" chooser over the book.
#pragma once

#include "zephyn/reply/address_entry.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace zephyn::gui {

class W31Form : public QDialog {
  Q_OBJECT

 public:
  W31Form(const reply::AddressBook& book, reply::AddressAction action, reply::AddressEntry entry, QWidget* parent = nullptr);
  const reply::AddressEntry& entry() const { return entry_; }
  void accept() override;

 private:
  const reply::AddressBook& book_;
  reply::AddressAction action_;
  reply::AddressEntry entry_;
  std::string originalId_;
  QLineEdit *name_, *id_;
  QPlainTextEdit* notes_;
};

// Shows W31Form; true when the change was made (the entry as confirmed in `entry`).
bool editAddressEntry(QWidget* parent, const reply::AddressBook& book, reply::AddressAction action, reply::AddressEntry& entry);

// "Send To?": the book's entries to pick one from; nothing when cancelled or the book is empty.
std::optional<reply::AddressEntry> chooseAddress(QWidget* parent, const reply::AddressBook& book);

}  // namespace zephyn::gui
