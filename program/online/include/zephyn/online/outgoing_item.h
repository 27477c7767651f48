// outgoing_item.h: one item of an outgoing file as the host driver sends it (the item line's fields).
#pragma once

#include <functional>
#include <string>

namespace zephyn::online {

struct OutgoingFields {
  long messageNumber = 0, threadNumber = 0;
  int section = 0, sendOption = 0;
  std::string kind, date, time, subject, sender, recipient, sectionName, fileName;
};

// Analyses one item line: 0 not an item (or incomplete), 1 a text item, -1 an item that sends a file.
using OutgoingAnalyzer = std::function<int(const std::string& line, OutgoingFields& item)>;

// The library's analysis (W43ANALYZESNDHDR through the host binding).
int analyzeWithLibrary(const std::string& line, OutgoingFields& item);

// The six send types of an item's option code.
enum class SendType { Standard, Unformatted, Private, PrivateUnformatted, MailReceipt, Mail };
SendType sendTypeOf(int sendOption);

}  // namespace zephyn::online
