// address_entry.cpp: the entry dialog's checks and questions, and the address check of a stored reply.
#include "zephyn/reply/address_entry.h"

#include "zephyn/review/message.h"

#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/validation.h"
#include "zephyn/text/ascii.h"

namespace zephyn::reply {

// Applies the outcome of the address book dialog and compares a reply's recipient with the book
// before the reply is stored. Both paths look the entry up first and put a question to the person
// before known data is replaced. The book is written in confirmAddressEntry alone; checkAddress
// just hands a proposed entry to the editor callback and takes over what comes back.
std::string addressActionCaption(AddressAction action) {
  switch (action) {
    case AddressAction::Add: return "Add To Address Book";
    case AddressAction::Update: return "Update Address Book";
    default: return "Delete From Address Book";
  }
}

EditableFields editableFields(AddressAction action) {
  switch (action) {
    case AddressAction::Add: return {true, true, true};
    case AddressAction::Update: return {true, false, true};
    default: return {false, false, false};
  }
}

namespace {

bool overwriteConfirmed(const AddressEntry& stored, shell::Prompter& prompter) {
  std::string text = "UserId: " + stored.userId + "\n is Currently Defined as:\n" + stored.name +
                     "\n\nPress Ok to Overwrite\nCancel to Abort";
  return prompter.ask("Duplicate Entry", text, shell::buttons::kOkCancel, shell::PromptIcon::Question) == 1;
}

bool deleteEntry(const AddressBook& book, const AddressEntry& entry, shell::Prompter& prompter) {
  // The empty name makes this a search by id alone, so a missing entry is told to the person
  // rather than passed on to remove().
  if (!book.lookup(entry.userId, "")) {
    prompter.ask("No Entry Found", "UserId: " + entry.userId + " is not Defined \n\nPress Ok to continue",
                 shell::buttons::kOk, shell::PromptIcon::Information);
    return false;
  }
  // An error code converts to true on failure, hence the negation: true means the entry was
  // removed.
  return !book.remove(entry.userId);
}

}  // namespace

bool confirmAddressEntry(const AddressBook& book, AddressAction action, AddressEntry& entry,
                         const std::string& originalId, shell::Prompter& prompter) {
  // The caller's entry is trimmed in place, so it keeps the trimmed fields even when a check below
  // returns false.
  entry.name = text::trim(entry.name);
  entry.userId = text::trim(entry.userId);
  entry.notes = text::trim(entry.notes);
  if (!shell::requireField(prompter, entry.userId, "User ID:") || !shell::requireField(prompter, entry.name, "Name:"))
    return false;
  if (action == AddressAction::Delete) return deleteEntry(book, entry, prompter);
  // An update that keeps its id overwrites its own entry and needs no question. Changing "70000,1"
  // to "70000,2" counts as new, so the person is asked if "70000,2" is already in the book.
  bool newId = action == AddressAction::Add || !text::equalsNoCase(entry.userId, originalId);
  if (newId)
    if (std::optional<AddressEntry> stored = book.lookup(entry.userId, ""); stored && !overwriteConfirmed(*stored, prompter))
      return false;
  return !book.write(entry);
}

void checkAddress(const AddressBook& book, std::string& name, std::string& userId, bool promptAddressSave,
                  shell::Prompter& prompter, const AddressEditor& edit) {
  normalizeNameAndId(name, userId);
  std::optional<AddressEntry> stored = book.lookup(userId, name);
  // The entry is passed by value, so whatever the editor did to it is dropped unless it was
  // confirmed. Without an editor the name and id stay as they are.
  auto takeEntry = [&](AddressAction action, AddressEntry entry) {
    if (edit && edit(action, entry)) {
      userId = entry.userId;
      name = entry.name;
    }
  };
  if (stored) {
    // Empty fields are filled before the names are compared: an id typed without a name takes the
    // stored name and returns at the comparison, with no question asked.
    if (userId.empty()) userId = stored->userId;
    if (name.empty()) name = stored->name;
    if (text::equalsNoCase(name, stored->name)) return;
    if (!promptAddressSave) {
      name = stored->name;
      return;
    }
    std::string text = "UserId: " + userId + "\n is Currently Defined as:\n" + stored->name + "\nNOT as:\n" + name +
                       "\n\nPress YES to Update\nNo to Continue";
    if (prompter.ask("Update Address Book?", text, shell::buttons::kYesNo, shell::PromptIcon::Question) == 1)
      takeEntry(AddressAction::Update, {stored->userId, name, stored->notes});
    return;
  }
  // A name without an id has no key to be stored under, so it passes unchanged even with the
  // option on.
  if (userId.empty() || !promptAddressSave) return;
  std::string text = "UserId: " + userId + "\n" + name + "\n is NOT Currently Defined in your Address Book\n\n"
                     "Press YES to Update\nNo to Continue";
  if (prompter.ask("Add to Address Book?", text, shell::buttons::kYesNo, shell::PromptIcon::Question) == 1)
    takeEntry(AddressAction::Add, {userId, name, ""});
}

AddressSave addressToSave(const AddressBook& book, const std::string& senderOrRecipient) {
  AddressSave save;
  review::splitNameAndId(senderOrRecipient, save.entry.name, save.entry.userId);
  normalizeNameAndId(save.entry.name, save.entry.userId);
  // Without an id there is nothing to look up; the result stays an Add holding just the name.
  if (save.entry.userId.empty()) return save;
  if (std::optional<AddressEntry> known = book.lookup(save.entry.userId, "")) {
    save.action = AddressAction::Update;
    // The id is taken in the book's own spelling and the notes are carried over, so saving the
    // update does not lose them. The name stays the one from the message.
    save.entry.userId = known->userId;
    save.entry.notes = known->notes;
  }
  return save;
}

}  // namespace zephyn::reply
