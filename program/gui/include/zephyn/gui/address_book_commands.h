// address_book_commands.h: the review window's "&Address Book" menu: a message's addresses saved through the entry dialog, and the book's list window.
#pragma once

namespace zephyn::gui {

class DesktopContext;
class W43Form;

// "Save &Sender's Address...", "Save &Addressee's Address...", "Save &Both Addresses..." (W31Form for
// each, to add a new id or update a known one) and "&Edit Address Book..." (the list window in its
// address book mode); the menu is on from then on.
void connectAddressBookCommands(W43Form& window, DesktopContext& context);

}  // namespace zephyn::gui
