// review_core.h: the message review window's state: the file's index, the current message, deletion flags, find.
#pragma once

#include "zephyn/review/message.h"
#include "zephyn/review/message_display.h"
#include "zephyn/review/message_index.h"

#include <optional>
#include <unordered_map>
#include <string>
#include <system_error>
#include <vector>

namespace zephyn::review {

class ReviewCore {
 public:
  ReviewCore(std::string path, MessageKind kind, MessageIndex index);

  const std::string& path() const { return path_; }
  MessageKind kind() const { return kind_; }
  const MessageIndex& index() const { return index_; }
  size_t count() const { return index_.size(); }
  bool empty() const { return index_.empty(); }

  // Navigation over the index order; the current message is loaded on demand.
  size_t current() const { return current_; }
  bool moveTo(size_t i);
  bool next() { return moveTo(current_ + 1); }
  bool prior() { return current_ > 0 && moveTo(current_ - 1); }
  const Message& message();
  // The header fields of any message (the list's sender column), kept once read.
  const Message& header(size_t i);

  // "#4711 - 3 of 10", "3 of 10", "0 of 0".
  std::string positionText();
  std::string windowTitle() { return empty() ? std::string() : review::windowTitle(message(), kind_); }
  std::string titleLine() { return empty() ? std::string() : messageTitleLine(message()); }
  HeaderLabels headerLabels() { return empty() ? HeaderLabels{} : review::headerLabels(message()); }
  std::string text(bool alternateFormat) { return empty() ? std::string() : messageText(message(), kind_, alternateFormat); }

  // Deletion flags ("DeleteBox"); nothing is written until deleteFlagged().
  bool flagged(size_t i) const { return i < flags_.size() && flags_[i]; }
  void setFlagged(size_t i, bool on);
  size_t flaggedCount() const { return flaggedCount_; }
  // Deletes each flagged message in place ("~D" and TAB over its first three bytes; the file
  // keeps its length). A message whose first bytes are no longer its tag (the file changed)
  // is left alone. The first error, if any; the flags of deleted messages are cleared.
  // The window keeps showing a deleted message as it was (its tag is gone, so the loader
  // would find the next message there instead).
  std::error_code deleteFlagged();
  bool deletedInFile(size_t i) const { return removed_.count(i) != 0; }
  // The current message was marked deleted in the file by someone else (a replaced outgoing
  // item): it is kept as it was shown, like one deleted here. True when it is deleted in the file.
  bool noteIfDeleted();

  // The file changed under the window (an outgoing item replaced): takes the index as an opening
  // now would give it. Deletion flags follow their messages by position, and messages deleted in
  // the file leave the index. The current message is the one at `stayAt`; without one (or when no
  // message starts there any more) it is the replacement: the last message in file order that the
  // old index did not hold, since a new version is appended at the file's end. Failing both, the
  // current place is kept within the new count. A replacement that became current is searched for
  // from the place of the version it replaced, as long as it stays current: the person is still
  // where the item was, not at the file's end.
  void reload(MessageIndex fresh, std::optional<uint32_t> stayAt = std::nullopt);

  // An outgoing item confirmed without the host's answer: it may be on the host, so no session sends it
  // until the user queues it again. Always false for other kinds of file.
  bool inDoubt(size_t i) const;
  // The current outgoing item's line is cut short (fields missing): the loader gives what the line
  // holds and no text, and no session sends it.
  bool incompleteItem() { return kind_ == MessageKind::Outbox && !empty() && message().state < 5; }
  // Queues item `i` again (its mark back to waiting, one byte in place); an error when it is not in doubt
  // there any more (the file changed).
  std::error_code queueAgain(size_t i);

  // Searches the file from the current message on (after the last hit for "find next"); the
  // message that holds the hit becomes current. A hit in the text of a message deleted in the
  // file belongs to no message. False when nothing was found.
  bool find(const std::string& text, bool caseSensitive);
  bool findNext();
  const std::string& lastSearch() const { return search_; }

  // Appends "&Export Message Text..." of the current message to the file.
  std::error_code exportCurrent(const std::string& file);

 private:
  bool findFrom(uint32_t start);
  bool inOwnText(size_t holder, uint32_t hit) const;
  uint32_t searchStart() const;
  size_t startsUpTo(uint32_t position) const;
  size_t messageHolding(uint32_t position) const;
  uint32_t nextStartAfter(uint32_t position) const;

  std::string path_;
  MessageKind kind_;
  MessageIndex index_;
  size_t current_ = 0;
  std::optional<Message> loaded_;
  std::vector<bool> flags_;
  std::unordered_map<size_t, Message> removed_;  // deleted in the file while the window was open
  size_t flaggedCount_ = 0;
  const std::vector<uint32_t>& byPosition() const;
  mutable std::vector<uint32_t> byPosition_;  // index entries in file order, made at the first search
  std::vector<std::pair<size_t, Message>> headers_;  // a few recent headers for the list
  std::string search_;
  bool searchCase_ = false;
  uint32_t lastHit_ = 0;
  std::optional<uint32_t> replacedAt_;  // where the current message's replaced version was
};

// Reads a whole text file for "&Import Message Text..." (nothing when it cannot be read).
std::optional<std::string> readImportFile(const std::string& path);

}  // namespace zephyn::review
