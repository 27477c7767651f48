// outbox.h: a forum's (or the mail area's) outgoing file: its items, whether any waits to be sent, and the
// mark that says an item went.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zephyn::store {

// An item starts at an item line: after leading white space, "~", its mark letter and a TAB. The lines up
// to the next item line are its body.
//
// An item in doubt went out whole with its final confirmation, but the line was lost before the host
// said whether it took it: it may be on the host already, so it is never sent again until the user queues
// it again. Its mark is the lower-case "x": the library's readers take "~x" for an item line (they read the
// tag without regard to case), so the review window still lists and shows it, while only the upper-case
// "X" counts as waiting here and in the engine.
enum class OutboxMark : char {
  Waiting = 'X',   // to be sent
  Sent = 'D',      // sent (or deleted): kept in the file, never sent again
  InDoubt = 'x',   // confirmed without an answer: kept, not sent until queued again
};

struct OutboxItem {
  OutboxMark mark = OutboxMark::Waiting;
  std::string line;                 // the item line without its line end (the header fields, TAB-separated)
  long markOffset = -1;             // byte position of the item line's "~" in the file
  std::vector<std::string> body;    // the lines after it, without line ends; trailing blank lines dropped
  bool waiting() const { return mark == OutboxMark::Waiting; }
  bool inDoubt() const { return mark == OutboxMark::InDoubt; }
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

// The mark of the item line whose "~" stands at `markOffset` (a review window's message position less one);
// none when no item line starts there (the file changed, or it is no outgoing file).
std::optional<OutboxMark> outboxMarkAt(const std::string& outboxPath, long markOffset);

// The number of items in doubt in the outgoing file (a missing file holds none).
int outboxInDoubtCount(const std::string& outboxPath);

// An item line with some of its fields (1 kind, 2 section, 3 message number, ... as the item line counts
// them, the mark being field 0) replaced; the mark and every other field are kept. Fields are separated by
// runs of TABs and each is followed by a TAB, as the writer of items stores them.
using ItemFieldChange = std::pair<int, std::string>;
std::string itemLineWith(const std::string& line, const std::vector<ItemFieldChange>& changes);

// The first parts of a long item went: in one atomic rewrite of the outgoing file, `item` is marked sent
// and a new waiting item that holds only what is left (`rest`, the body lines still to send) is appended,
// its item line that of `item` with `changes` applied. Between sessions the file thus always says exactly
// what is still to send. The new item as it now stands in the file; none, and the file unchanged, when
// `item` no longer stands where it was read or the file cannot be rewritten.
std::optional<OutboxItem> continueOutboxItem(const std::string& outboxPath, const OutboxItem& item,
                                             const std::vector<ItemFieldChange>& changes,
                                             const std::vector<std::string>& rest);

}  // namespace zephyn::store
