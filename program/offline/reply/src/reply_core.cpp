// reply_core.cpp: what each "&Message Reply" command fills in, the header's checks, storing with each "Se&nd" option.
#include "zephyn/reply/reply_core.h"

#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/validation.h"
#include "zephyn/text/ascii.h"

#include <ctime>
#include <stdexcept>

namespace zephyn::reply {

using review::ReplyCommand;
using review::SendCommand;

namespace {

// Carries one outgoing item from a menu command to the outgoing file. start() or openStored()
// makes the current draft, the header editor addresses it, and send() or mayLeave() stores or
// drops it. The state between these calls is draft_, the item being written, and replacing_, the
// position of the stored version it will supersede, which is set just for an item opened from the
// file. A draft outlives a failed store, so the person can try again.
constexpr int kHighestSection = 32767;  // the item's section is a 16-bit number

// "3", "03 Poetry", "3/Poetry": the leading number (1 or more) and the name after it.
bool readTypedSection(const std::string& typed, int& section, std::string& name) {
  const std::string t = text::trim(typed);
  size_t digits = 0;
  long number = 0;
  // The loop stops as soon as the number passes the limit, so a long run of digits cannot
  // overflow: "99999999" ends at 99999 and is refused below.
  while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9' && number <= kHighestSection)
    number = number * 10 + (t[digits++] - '0');
  // Section 0 is refused because it stands for "none yet" elsewhere.
  if (digits == 0 || number < 1 || number > kHighestSection) return false;
  size_t rest = digits;
  while (rest < t.size() && (t[rest] == ' ' || t[rest] == '\t' || t[rest] == '/' || t[rest] == '-')) ++rest;
  if (rest == digits && rest < t.size()) return false;  // "3x": no separator after the number
  // The results are written only after the checks have passed, so refused text leaves the header's
  // section and name as they were. "03 Poetry" gives 3 and "Poetry"; "3" gives 3 and an empty
  // name.
  section = static_cast<int>(number);
  name = t.substr(rest);
  return true;
}

bool checkTypedSection(ReplyHeader& h, shell::Prompter& prompter) {
  if (!shell::requireField(prompter, *h.typedSection, "Section:")) return false;
  if (readTypedSection(*h.typedSection, h.section, h.sectionName)) return true;
  prompter.ask("Invalid Value",
               text::trim(*h.typedSection) +
                   "\n\nType the Section's number, and its name if you like: 3 or 3 Poetry.\n"
                   "The forum's sections are listed here once a session has captured them.",
               shell::buttons::kOk, shell::PromptIcon::Exclamation);
  return false;
}

}  // namespace

bool checkReplyHeader(ReplyHeader& h, shell::Prompter& prompter) {
  // Normalising comes first because it may move an address from the name to the id; mail, which
  // requires an id, then accepts an address typed into the name field.
  normalizeNameAndId(h.name, h.userId);
  h.subject = text::trim(h.subject);
  // Either field will do, so the test is made here and requireField gets an empty value just to
  // tell the person what is missing.
  if (h.name.empty() && h.userId.empty() && !shell::requireField(prompter, "", "User ID or Name:")) return false;
  if (h.mail && !shell::requireField(prompter, h.userId, "User ID:")) return false;
  // The section is checked only when there is no list to choose from. Typed text is read first,
  // because it may supply the number that the test for section 0 then looks at.
  if (!h.mail && h.sections.empty()) {
    if (h.typedSection && !checkTypedSection(h, prompter)) return false;
    if (h.section == 0 && !shell::requireField(prompter, "", "Section:")) return false;
  }
  return shell::requireField(prompter, h.subject, "Subject:");
}

std::string typedSectionText(int section, const std::string& sectionName) {
  if (section == 0) return "";
  std::string number = std::to_string(section);
  // One digit is padded to two: 3 with "Poetry" gives "03 Poetry", which readTypedSection reads
  // back as 3 and "Poetry", while 12 stays "12".
  if (number.size() < 2) number.insert(0, "0");
  const std::string name = text::trim(sectionName);
  return name.empty() ? number : number + " " + name;
}

ReplyCore::ReplyCore(ReplySetup setup) : setup_(std::move(setup)) {
  // Later calls use the prompter and the header editor without testing them, so a setup lacking
  // either is refused here.
  if (!setup_.prompter || !setup_.editHeader) throw std::invalid_argument("ReplyCore needs a prompter and a header editor");
}

namespace {

// One row per reply command: the kind of item, whom it is addressed to, whether the current
// message's subject is kept, and the send option the draft begins with. A new command needs a row
// in the table below.
struct Start {
  ReplyCommand command;
  const char* kind;
  enum class To { Nobody, Sender, Recipient } to;
  bool keepSubject;
  SendOption option;
};

constexpr Start kStarts[] = {
    {ReplyCommand::ComposeNew, "Compose", Start::To::Nobody, false, SendOption::Standard},
    {ReplyCommand::ComposeToSender, "Compose", Start::To::Sender, false, SendOption::Standard},
    {ReplyCommand::ComposeToAddressee, "Compose", Start::To::Recipient, false, SendOption::Standard},
    {ReplyCommand::ReplyToSender, "Reply", Start::To::Sender, true, SendOption::Standard},
    {ReplyCommand::ReplyToAddressee, "Reply", Start::To::Recipient, true, SendOption::Standard},
    {ReplyCommand::ForwardAsMail, "Compose", Start::To::Nobody, true, SendOption::Mail},
    {ReplyCommand::ForwardStandard, "Compose", Start::To::Nobody, true, SendOption::Mail},
    {ReplyCommand::ForwardReceipt, "Compose", Start::To::Nobody, true, SendOption::ReceiptRequested},
    {ReplyCommand::SendAsciiFile, "ASCII", Start::To::Nobody, false, SendOption::Standard},
    {ReplyCommand::SendAsciiStandard, "ASCII", Start::To::Nobody, false, SendOption::Mail},
    {ReplyCommand::SendAsciiReceipt, "ASCII", Start::To::Nobody, false, SendOption::ReceiptRequested},
    {ReplyCommand::SendBinary, "BINARY", Start::To::Nobody, false, SendOption::Mail},
};

const Start& startOf(ReplyCommand command) {
  for (const Start& s : kStarts)
    if (s.command == command) return s;
  // A command without a row is treated as the first one, a plain new message to nobody.
  return kStarts[0];
}

bool forwards(ReplyCommand c) {
  return c == ReplyCommand::ForwardAsMail || c == ReplyCommand::ForwardStandard || c == ReplyCommand::ForwardReceipt;
}

SendOption optionOf(SendCommand command) {
  switch (command) {
    case SendCommand::Unformatted: return SendOption::Unformatted;
    case SendCommand::Private: return SendOption::Private;
    case SendCommand::BothPrivateUnformatted: return SendOption::PrivateUnformatted;
    case SendCommand::ReceiptRequested: return SendOption::ReceiptRequested;
    case SendCommand::AsMail: return SendOption::Mail;
    default: return SendOption::Standard;
  }
}

}  // namespace

bool ReplyCore::start(ReplyCommand command, const review::Message* current, std::string& replyTitle) {
  // The caller's title is left alone when the start is abandoned, so it goes on describing the
  // earlier draft.
  if (!startFrom(command, current)) return false;
  replyTitle = this->replyTitle();
  return true;
}

bool ReplyCore::startFrom(ReplyCommand command, const review::Message* current) {
  const Start& s = startOf(command);
  // The new draft is built in a local and moved into draft_ only once the file and the header are
  // accepted. Cancelling either dialog therefore keeps the previous draft, its stored position and
  // its waiting text.
  OutgoingDraft d;
  d.kind = s.kind;
  d.sendOption = s.option;
  d.sender = setup_.sender;
  if (current) {
    d.section = current->section;
    d.sectionName = current->sectionName;
    if (s.keepSubject) d.subject = review::subjectProper(current->subject);
    // For To::Nobody this picks the recipient as well, but the next line then does not use it.
    const std::string& who = s.to == Start::To::Sender ? current->sender : current->recipient;
    if (s.to != Start::To::Nobody) review::splitNameAndId(who, d.recipientName, d.recipientId);
    if (command == ReplyCommand::ReplyToSender) {
      // A reply to the sender carries the message's own number and thread. A reply to the
      // addressee carries the thread number as its message number and leaves the thread at 0: for
      // message 120 in thread 100 that is 100 and 0.
      d.messageNumber = current->messageNumber;
      d.threadNumber = current->threadNumber;
    } else if (command == ReplyCommand::ReplyToAddressee) {
      d.messageNumber = current->threadNumber;
    }
  }
  if (d.sendsFile() && !chooseFileToSend(d)) return false;
  if (!editHeader(d)) return false;
  draft_ = std::move(d);
  // A newly started item supersedes no stored one. Without this reset, storing it would mark the
  // item opened earlier as deleted.
  replacing_.reset();
  areaText_.reset();
  if (forwards(command) && current) areaText_ = current->body;
  return true;
}

bool ReplyCore::chooseFileToSend(OutgoingDraft& d) {
  shell::FileRequest request{"*.TXT", ".TXT", "File to Send?", "File Name:", shell::FileMode::Open};
  std::optional<shell::FileAnswer> file = setup_.prompter->chooseFile(request);
  // A cancelled dialog and an empty path both abandon the whole start, before the header is shown.
  if (!file || file->path.empty()) return false;
  d.fileName = file->path;
  return true;
}

bool ReplyCore::editHeader(OutgoingDraft& d) {
  // The values are given by position, so they must follow the order of ReplyHeader's members. The
  // typed section is left unset for the editor to fill in.
  ReplyHeader h{d.subject, d.recipientName, d.recipientId, d.section, d.sectionName, setup_.mailArea, setup_.sections};
  // The draft takes the header's fields only on confirmation; a cancelled dialog leaves it
  // untouched.
  if (!setup_.editHeader(h)) return false;
  d.subject = h.subject;
  d.recipientName = h.name;
  d.recipientId = h.userId;
  d.section = h.section;
  d.sectionName = h.sectionName;
  return true;
}

std::optional<std::string> ReplyCore::textForReplyArea() {
  std::optional<std::string> text = std::move(areaText_);
  // Moving from an optional leaves it engaged with a moved-from string, so it must be reset for
  // the next call to return nothing.
  areaText_.reset();
  return text;
}

void ReplyCore::editStored(const review::Message& item, uint32_t position) {
  OutgoingDraft d;
  d.section = item.section;
  d.messageNumber = item.messageNumber;
  d.threadNumber = item.threadNumber;
  d.subject = item.subject;
  // An empty section name is stored as a single blank, which is turned back into an empty one
  // here.
  d.sectionName = item.sectionName == " " ? "" : item.sectionName;
  d.sender = item.sender.empty() ? setup_.sender : item.sender;
  review::splitNameAndId(item.recipient, d.recipientName, d.recipientId);
  // When the split yields neither name nor id, the whole recipient text is kept as the name, so
  // the item does not lose its addressee.
  if (d.recipientId.empty() && d.recipientName.empty()) d.recipientName = item.recipient;
  // The kind is worked out from the message number: one other than 0 makes it a reply, otherwise
  // the draft's default "Compose" stands.
  if (d.messageNumber != 0) d.kind = "Reply";
  draft_ = std::move(d);
  replacing_ = position;
}

bool ReplyCore::openStored(const review::Message& item, uint32_t position, std::string& replyTitle) {
  editStored(item, position);
  replyTitle = this->replyTitle();
  return true;
}

std::string ReplyCore::replyTitle() const {
  if (!draft_) return "";
  return std::string(draft_->kind == "Reply" ? "Reply To:  " : "Compose To:  ") + recipientOf(*draft_) +
         "  -  Subject:  " + draft_->subject;
}

std::pair<std::string, std::string> ReplyCore::now() const {
  // A clock given in the setup wins over the local one, which lets a caller fix the date and time
  // stored with an item.
  if (setup_.now) return setup_.now();
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char date[16], time[16];
  std::strftime(date, sizeof date, "%m-%d-%Y", &local);
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  return {date, time};
}

bool ReplyCore::send(SendCommand command, const std::string& replyText) {
  // True means the draft is finished, stored or cancelled; false means the reply area should keep
  // its text.
  if (!draft_) return false;
  if (command == SendCommand::Cancel) {
    draft_.reset();
    replacing_.reset();
    return true;
  }
  if (command == SendCommand::ChangeDestination) {
    // The dialog's answer makes no difference here: cancelled, it leaves the draft as it was, and
    // the text stays in either case.
    editHeader(*draft_);
    return false;  // nothing stored: the reply area keeps its text
  }
  return store(optionOf(command), replyText);
}

// A replaced item's old version is marked deleted only after the new one is in the file: a failed append
// (a full disk) must leave the stored version live rather than lose both.
bool ReplyCore::store(SendOption option, const std::string& text) {
  // The work is done on a copy, so after a failed append draft_ still has the recipient and option
  // it had before.
  OutgoingDraft d = *draft_;
  // The check may change the name and id, so it has to run before the recipient is made from them
  // below.
  checkAddress(setup_.addressBook, d.recipientName, d.recipientId, setup_.promptAddressSave, *setup_.prompter,
               setup_.editAddress);
  d.sendOption = option;
  std::tie(d.date, d.time) = now();
  d.recipient = recipientOf(d);
  // An error code tests true on failure. The person is told, and draft_ and replacing_ are kept
  // for another try.
  if (std::error_code e = appendWhole(setup_.outboxPath, storedItem(d, text))) {
    setup_.prompter->ask("FILE ERROR", "Error " + std::to_string(e.value()) + ": " + e.message() + "\n" + setup_.outboxPath,
                         shell::buttons::kOk, shell::PromptIcon::Stop);
    return false;
  }
  // The append added bytes at the end of the file, so the old item's position is still the right
  // one.
  if (replacing_) markItemDeleted(setup_.outboxPath, *replacing_);
  draft_.reset();
  replacing_.reset();
  return true;
}

bool ReplyCore::mayLeave(bool textChanged, const std::string& replyText) {
  // With no draft or no changed text there is nothing to ask. An unchanged draft is not dropped,
  // so unsaved() still reports it afterwards.
  if (!draft_ || !textChanged) return true;
  const std::string to = "To: " + recipientOf(*draft_) + "\nRe: " + draft_->subject + "\n";
  // The two questions give Yes opposite results. For a new message Yes resumes editing and refuses
  // to leave; for a stored item Yes saves it and leaves if that worked.
  if (!replacing_) {
    bool resume = setup_.prompter->ask("Send Message?",
                                       "Do you want to SEND the message you created?\n" + to +
                                           "Press Yes to resume editing, No to abort the message",
                                       shell::buttons::kYesNo, shell::PromptIcon::Question) == 1;
    if (resume) return false;
    draft_.reset();
    return true;
  }
  bool save = setup_.prompter->ask("Save Changes?",
                                   "Do you want to SAVE your changes to this message?\n" + to +
                                       "Press Yes to SAVE, No to ABORT the Changes",
                                   shell::buttons::kYesNo, shell::PromptIcon::Question) == 1;
  // No send command was chosen here, so the draft's own option is used. A failed store returns
  // false, which keeps the person with the unsaved text.
  if (save) return store(draft_->sendOption, replyText);
  // Giving up the changes forgets the draft and the position but leaves the file alone, so the
  // stored version stays as it was.
  draft_.reset();
  replacing_.reset();
  return true;
}

}  // namespace zephyn::reply
