// outbox.h: a forum's (or the mail area's) outgoing file: its items, whether any waits to be sent, and the
// mark that says an item went.
#pragma once

#include <string>
#include <vector>

namespace zephyn::store {

// An item starts at an item line: after leading white space, "~", its mark letter and a TAB. The lines up
// to the next item line are its body.
enum class OutboxMark : char {
  Waiting = 'X',   // to be sent
  Sent = 'D',      // sent (or deleted): kept in the file, never sent again
};

struct OutboxItem {
  OutboxMark mark = OutboxMark::Waiting;
  std::string line;                 // the item line without its line end (the header fields, TAB-separated)
  long markOffset = -1;             // byte position of the item line's "~" in the file
  std::vector<std::string> body;    // the lines after it, without line ends; trailing blank lines dropped
  bool waiting() const { return mark == OutboxMark::Waiting; }
};

// Every item of the outgoing file (a native path), in file order; lines before the first item and item
// lines with another mark letter belong to no item. A missing or unreadable file holds none.
std::vector<OutboxItem> readOutbox(const std::string& outboxPath);

// True when the outgoing file holds at least one waiting item; reads only the first characters of each
// line, so it costs nothing on large files.
bool outgoingQueued(const std::string& outboxPath);

// Changes the mark of `item` in place (one byte: the file's length and every other byte stay as they
// are, so a session that breaks off later finds it marked). False, and nothing written, when the file
// no longer has the item's mark at that place (it was rewritten since it was read) or cannot be written.
bool markOutboxItem(const std::string& outboxPath, const OutboxItem& item, OutboxMark mark);

}  // namespace zephyn::store
