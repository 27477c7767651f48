// address_book_commands.cpp: the review window's "&Address Book" commands over the current message's sender and recipient.
#include "zephyn/gui/address_book_commands.h"

#include "zephyn/gui/W31Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/list_windows.h"
#include "zephyn/reply/address_entry.h"

#include <QAction>

namespace zephyn::gui {

namespace {

// Connects the address book menu to the message under review. A save command gathers the sender,
// the recipient or both from the current message, and opens an entry for each address in turn; the
// edit command opens the address book list instead.
enum class Whose { Sender, Addressee, Both };

void saveAddresses(W43Form& window, DesktopContext& context, Whose whose) {
  review::ReviewCore* core = window.core();
  // Without a message there is nothing to save, and message() is not asked for one.
  if (!core || core->empty()) return;
  const review::Message& m = core->message();
  std::vector<std::string> texts;
  // Both passes each test and gives two texts, sender first; Sender and Addressee give one each.
  if (whose != Whose::Addressee) texts.push_back(m.sender);
  if (whose != Whose::Sender) texts.push_back(m.recipient);
  const reply::AddressBook book = reply::AddressBook::inProgramDirectory(context.programDirectory());
  for (const std::string& text : texts) {
    if (text.empty()) continue;  // mail names no recipient
    reply::AddressSave save = reply::addressToSave(book, text);
    editAddressEntry(&window, book, save.action, save.entry);
  }
}

}  // namespace

// The handlers hold the context by reference, so it must outlive the window; the window is the
// connections' receiver, so they end with it.
void connectAddressBookCommands(W43Form& window, DesktopContext& context) {
  const std::pair<const char*, Whose> saves[] = {
      {"actionSaveSender", Whose::Sender}, {"actionSaveAddressee", Whose::Addressee}, {"actionSaveBoth", Whose::Both}};
  for (auto [name, whose] : saves)
    if (QAction* a = window.menuAction(name))
      QObject::connect(a, &QAction::triggered, &window, [&window, &context, whose] { saveAddresses(window, context, whose); });
  if (QAction* a = window.menuAction("actionEditAddressBook"))
    QObject::connect(a, &QAction::triggered, &window,
                     [&window, &context] { runListWindow(lists::ListMode::AddressBook, nullptr, context, &window); });
  if (QAction* menu = window.menuAction("menuAddressBook")) menu->setEnabled(true);
}

}  // namespace zephyn::gui
