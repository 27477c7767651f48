// reply_core.h: starting, addressing and storing the items of the review window's reply area: every
// "&Message Reply" command, the reply header with its checks, every "Se&nd" option, replacing an item opened
// from the outgoing file, and the questions when unsent or changed work would be lost.
#pragma once

#include "zephyn/reply/address_entry.h"
#include "zephyn/reply/outgoing_draft.h"
#include "zephyn/review/reply_writer.h"
#include "zephyn/shell/prompter.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zephyn::reply {

// What the reply header dialog shows and the person changes.
struct ReplyHeader {
  std::string subject, name, userId;
  int section = 0;
  std::string sectionName;
  bool mail = false;                                // no "Section:" field; a user id is required
  std::vector<std::pair<int, std::string>> sections;  // the forum's sections: number, "01 General"
  // Before a session has captured the forum's section names there is no list to choose from: the
  // section is typed, its number and, if wanted, its name ("3", "03 Poetry").
  std::optional<std::string> typedSection = std::nullopt;
};

// The header dialog's "&Ok": name and id normalised, a typed section read into section and
// sectionName, the required fields checked (told through the prompter, the dialog kept open on false).
bool checkReplyHeader(ReplyHeader& header, shell::Prompter& prompter);

// The section as it is typed: "03 Poetry"; empty for section 0 (none yet).
std::string typedSectionText(int section, const std::string& sectionName);

// Shows the reply header dialog; true on "&Ok" (after checkReplyHeader passed).
using HeaderEditor = std::function<bool(ReplyHeader& header)>;

struct ReplySetup {
  std::string outboxPath;  // the forum's (or the mail area's) outgoing file, a native path
  bool mailArea = false;
  std::string sender;      // the user's name from the configuration
  std::vector<std::pair<int, std::string>> sections;
  shell::Prompter* prompter = nullptr;  // required
  HeaderEditor editHeader;              // required
  AddressBook addressBook{""};
  bool promptAddressSave = false;       // "&Prompt Address Save?"
  AddressEditor editAddress;            // the entry dialog, for the address check
  // The date (mm-dd-yyyy) and time (hh:mm:ss) an item is stored with; none: the local clock.
  std::function<std::pair<std::string, std::string>()> now;
};

class ReplyCore : public review::ReplyWriter {
 public:
  explicit ReplyCore(ReplySetup setup);

  bool start(review::ReplyCommand command, const review::Message* current, std::string& replyTitle) override;
  bool send(review::SendCommand command, const std::string& replyText) override;
  bool unsaved() const override { return draft_.has_value(); }
  bool mayLeave(bool textChanged, const std::string& replyText) override;

  // "Forward As &Mail" copies the message's text into the reply area: the text to put there, once.
  std::optional<std::string> textForReplyArea() override;
  // Opens an item of the outgoing file for editing: storing it marks the old version deleted.
  void editStored(const review::Message& item, uint32_t position);
  bool openStored(const review::Message& item, uint32_t position, std::string& replyTitle) override;

  const std::optional<OutgoingDraft>& draft() const { return draft_; }
  // The item title over the reply area: "Reply To:  " or "Compose To:  ", the recipient and the subject.
  std::string replyTitle() const override;

 private:
  bool startFrom(review::ReplyCommand command, const review::Message* current);
  bool chooseFileToSend(OutgoingDraft& draft);
  bool editHeader(OutgoingDraft& draft);
  bool store(SendOption option, const std::string& text);
  std::pair<std::string, std::string> now() const;

  ReplySetup setup_;
  std::optional<OutgoingDraft> draft_;
  std::optional<uint32_t> replacing_;  // the stored item being edited
  std::optional<std::string> areaText_;
};

}  // namespace zephyn::reply
