// outgoing_item.h: one item of an outgoing file as the host driver sends it (the item line's fields).
#pragma once

#include "zephyn/host/library_records.h"

#include <functional>
#include <string>

namespace zephyn::online {

// The item line's fields, as the library's analysis gives them.
using OutgoingFields = host::OutgoingItemFields;

// Analyses one item line: 0 not an item (or incomplete), 1 a text item, -1 an item that sends a file.
using OutgoingAnalyzer = std::function<int(const std::string& line, OutgoingFields& item)>;

// The library's analysis (W43ANALYZESNDHDR through the host binding).
int analyzeWithLibrary(const std::string& line, OutgoingFields& item);

// The six send types of an item's option code.
enum class SendType { Standard, Unformatted, Private, PrivateUnformatted, MailReceipt, Mail };
SendType sendTypeOf(int sendOption);

}  // namespace zephyn::online
