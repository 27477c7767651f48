// address_entry.h: the address book entry dialog's rules (add, update, delete with their questions) and the
// address check a reply runs when it is stored.
#pragma once

#include "zephyn/reply/address_book.h"
#include "zephyn/shell/prompter.h"

#include <functional>
#include <string>

namespace zephyn::reply {

enum class AddressAction { Add = 1, Update = 2, Delete = 3 };

// "Add To Address Book", "Update Address Book", "Delete From Address Book".
std::string addressActionCaption(AddressAction action);
// Which fields the dialog lets the person change: all for an add, all but the id for an update, none for a delete.
struct EditableFields {
  bool name, userId, notes;
};
EditableFields editableFields(AddressAction action);

// The dialog's "&Ok": the fields trimmed and checked, the change made; false keeps the dialog open or
// abandons the change (the person was told why). `originalId` is the id the dialog opened with.
bool confirmAddressEntry(const AddressBook& book, AddressAction action, AddressEntry& entry,
                         const std::string& originalId, shell::Prompter& prompter);

// What "Save &Sender's Address..." (or the addressee's) offers for a message's sender or recipient
// text: its name and user id as a reply reads them, normalised; an id the book holds already is
// offered for update (with its notes), any other for adding.
struct AddressSave {
  AddressAction action = AddressAction::Add;
  AddressEntry entry;
};
AddressSave addressToSave(const AddressBook& book, const std::string& senderOrRecipient);

// Shows the entry dialog for an action; true when it was confirmed (the GUI's W31Form, or a test's).
using AddressEditor = std::function<bool(AddressAction action, AddressEntry& entry)>;

// Before a reply is stored: the name and id normalised and looked up; a known id fills what is empty, and
// a differing name is offered for update ("&Prompt Address Save?" on) or replaced by the stored one (off);
// an unknown id is offered for adding (option on). `name` and `userId` are changed in place.
void checkAddress(const AddressBook& book, std::string& name, std::string& userId, bool promptAddressSave,
                  shell::Prompter& prompter, const AddressEditor& edit);

}  // namespace zephyn::reply
