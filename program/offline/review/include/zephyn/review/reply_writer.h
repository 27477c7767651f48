// reply_writer.h: what the review window asks of the reply core ("&Message Reply" and "Se&nd" commands), which another part of the program provides.
#pragma once

#include "zephyn/review/message.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zephyn::review {

enum class ReplyCommand {
  ComposeNew,
  ComposeToSender,
  ComposeToAddressee,
  ReplyToSender,
  ReplyToAddressee,
  ForwardAsMail,
  ForwardStandard,
  ForwardReceipt,
  SendAsciiFile,
  SendAsciiStandard,
  SendAsciiReceipt,
  SendBinary,
};

enum class SendCommand { Standard, Unformatted, Private, BothPrivateUnformatted, ReceiptRequested, AsMail, ChangeDestination, Cancel };

// The reply area's text lives in the window; the writer is told what to start and what to
// store, and answers with the title line over the reply area.
class ReplyWriter {
 public:
  virtual ~ReplyWriter() = default;
  // Starts an item for the current message (null when the file is empty); false when the
  // person cancelled. `replyTitle` gets "Reply To:  " or "Compose To:  ", the recipient,
  // "  -  Subject:  " and the subject.
  virtual bool start(ReplyCommand command, const Message* current, std::string& replyTitle) = 0;
  // Stores the item with the reply area's text; false when nothing was stored.
  virtual bool send(SendCommand command, const std::string& replyText) = 0;
  // An item is being written and not yet stored.
  virtual bool unsaved() const = 0;
  // The window is about to close (or leave the item) with the reply area's text: asks what to do with
  // unsent or changed work; false keeps the window open.
  virtual bool mayLeave(bool textChanged, const std::string& replyText) = 0;
  // Opens an item of the outgoing file for editing in the reply area (the outbox window does so
  // for the item it shows); storing it replaces the stored version. False when the writer keeps
  // no stored items. `replyTitle` as for start().
  virtual bool openStored(const Message& item, uint32_t position, std::string& replyTitle) {
    (void)item, (void)position, (void)replyTitle;
    return false;
  }
  // The title line of the item being written now (after "Change &Destination..." too); empty when none.
  virtual std::string replyTitle() const { return ""; }
  // Text a started item puts into the reply area (a forwarded message's), once.
  virtual std::optional<std::string> textForReplyArea() { return std::nullopt; }
};

}  // namespace zephyn::review
