// outgoing_draft.h: the item being written (a reply, a new message, mail or a file to send), its item line as
// the outgoing file stores it, and appending it to the file whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace zephyn::reply {

// The send options in the order of the "Se&nd" menu; the numbers are what the session reads.
enum class SendOption : int { Standard = 0, Unformatted = 1, Private = 2, PrivateUnformatted = 3, ReceiptRequested = 4, Mail = 5 };

struct OutgoingDraft {
  std::string kind = "Compose";  // "Reply", "Compose", "ASCII", "BINARY"
  int section = 0;
  int32_t messageNumber = 0, threadNumber = 0;
  SendOption sendOption = SendOption::Standard;
  std::string date, time;        // mm-dd-yyyy and hh:mm:ss, set when stored
  std::string subject, recipient, sender, sectionName, fileName;
  // The name and user id the header dialog shows; the recipient is made of them when stored.
  std::string recipientName, recipientId;

  bool sendsFile() const { return kind == "ASCII" || kind == "BINARY"; }
};

// The recipient field: the user id when there is one (an Internet address as ">INTERNET:..."), else the name.
std::string recipientOf(const OutgoingDraft& draft);

// "~X", TAB and the twelve fields, each followed by a TAB. Fields never hold a TAB or a line end (a blank
// instead), and no field but the file name is ever empty (a blank instead), since a run of TABs is one
// separator to the readers.
std::string itemLine(const OutgoingDraft& draft);

// What is appended to the outgoing file: an empty line, the item line and, for a text item, the body with
// CR LF line ends. A body line that would read as an item line or a deletion tag ("~X" or "~D" and TAB) has
// its TAB made a blank, so the text cannot split the item.
std::string storedItem(const OutgoingDraft& draft, const std::string& body);

// Appends the bytes in one piece; on any failure the file is cut back to its old length.
std::error_code appendWhole(const std::string& path, const std::string& bytes);

// Marks the item whose line starts at the 1-based position deleted ("~D" and TAB over "~X" and TAB, or over
// "~x" and TAB, an item in doubt); an error when the bytes there are not an item line's (the file changed).
std::error_code markItemDeleted(const std::string& path, uint32_t position);

}  // namespace zephyn::reply
