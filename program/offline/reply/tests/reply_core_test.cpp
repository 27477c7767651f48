// reply_core_test.cpp: items started by each reply command, checked in the header, stored with each send option
// as the outgoing file's readers expect, replaced without loss, and the questions before unsent work is lost.
#include "file_limit.h"
#include "library_fixture.h"
#include "temp_dir.h"
#include "zephyn/reply/address_entry.h"
#include "zephyn/reply/reply_core.h"
#include "zephyn/review/message.h"
#include "zephyn/shell/scripted_prompter.h"

#include <filesystem>

namespace zephyn::testing {
namespace {

using reply::ReplyCore;
using reply::ReplyHeader;
using review::ReplyCommand;
using review::SendCommand;

// Drives the reply core through a header callback, a scripted prompter and a temporary outgoing
// file, then checks the draft in memory, the bytes stored or the questions asked. forumMessage
// supplies the message being answered, and ReplyCoreTest the setup for the tests that build a
// core. Such a test starts an item or reopens a stored one, sends it and reads the file again.
// Positions given to loadMessage and editStored count from 1 at an item's '~', so they are one
// more than the string offset. Answers and file choices are queued in the prompter before the call
// that asks for them.
review::Message forumMessage() {
  review::Message m;
  m.state = 6;
  m.messageNumber = 12345;
  m.threadNumber = 12000;
  m.section = 3;
  m.sectionName = "";
  m.subject = "#12000-Printer setup";
  m.sender = "John Smith 765,210";
  m.recipient = "Jane Doe 1,2";
  m.body = "Check the cable.\r\nThen the driver.\r\n";
  return m;
}

// The prompter, the outgoing file and the header callback belong to the fixture, so cores built
// one after another in a test share them. Each setup keeps pointers into the fixture, which
// outlives the cores because they are locals of the test body.
class ReplyCoreTest : public LibraryTest {
 protected:
  TempDir dir;
  std::string outbox = dir.file("WRITERS.SND");
  shell::ScriptedPrompter prompter;
  std::vector<ReplyHeader> headersShown;
  std::function<void(ReplyHeader&)> typeIntoHeader = [](ReplyHeader&) {};
  bool headerOk = true;

  reply::ReplySetup setup(bool mail = false) {
    reply::ReplySetup s;
    s.outboxPath = outbox;
    s.mailArea = mail;
    s.sender = "Pat Example";
    s.sections = {{3, "03 Hardware"}};
    s.prompter = &prompter;
    // The copy is taken before typeIntoHeader changes the header, so headersShown holds what the
    // core offered and not what was typed.
    s.editHeader = [this](ReplyHeader& h) {
      headersShown.push_back(h);
      typeIntoHeader(h);
      return headerOk;
    };
    s.addressBook = reply::AddressBook(dir.file("ADDRESS.CFG"));
    // A fixed clock lets the tests compare a stored item line as a whole, date and time included.
    s.now = [] { return std::pair<std::string, std::string>{"02-07-1992", "14:05:38"}; };
    return s;
  }
};

// The two replies number themselves differently: to the sender the draft carries message 12345 in
// thread 12000, to the addressee it carries 12000 as the message and 0 as the thread. The subject
// loses its "#12000-" prefix wherever it is taken over.
TEST_F(ReplyCoreTest, EachCommandFillsTheItemAsItsTableSays) {
  struct Case {
    ReplyCommand command;
    const char* kind;
    const char* name;
    const char* id;
    const char* subject;
    int32_t number, thread;
    reply::SendOption option;
  } cases[] = {
      {ReplyCommand::ComposeNew, "Compose", "", "", "", 0, 0, reply::SendOption::Standard},
      {ReplyCommand::ComposeToSender, "Compose", "John Smith", "765,210", "", 0, 0, reply::SendOption::Standard},
      {ReplyCommand::ComposeToAddressee, "Compose", "Jane Doe", "1,2", "", 0, 0, reply::SendOption::Standard},
      {ReplyCommand::ReplyToSender, "Reply", "John Smith", "765,210", "Printer setup", 12345, 12000, reply::SendOption::Standard},
      {ReplyCommand::ReplyToAddressee, "Reply", "Jane Doe", "1,2", "Printer setup", 12000, 0, reply::SendOption::Standard},
      {ReplyCommand::ForwardAsMail, "Compose", "", "", "Printer setup", 0, 0, reply::SendOption::Mail},
      {ReplyCommand::ForwardReceipt, "Compose", "", "", "Printer setup", 0, 0, reply::SendOption::ReceiptRequested},
  };
  review::Message m = forumMessage();
  for (const Case& c : cases) {
    // No row sends its draft, so each gets a new core; with a shared one, the unsent item of the
    // row before could get in the way of the next start.
    ReplyCore core(setup());
    std::string title;
    ASSERT_TRUE(core.start(c.command, &m, title)) << c.kind;
    const reply::OutgoingDraft& d = *core.draft();
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.recipientName, c.name);
    EXPECT_EQ(d.recipientId, c.id);
    EXPECT_EQ(d.subject, c.subject);
    EXPECT_EQ(d.messageNumber, c.number);
    EXPECT_EQ(d.threadNumber, c.thread);
    EXPECT_EQ(d.sendOption, c.option);
    EXPECT_EQ(d.section, 3);
    EXPECT_EQ(headersShown.back().subject, c.subject);
    // The two forwarding commands hand over text for the reply area; for the other rows
    // textForReplyArea must hold no value.
    bool forwarded = c.command == ReplyCommand::ForwardAsMail || c.command == ReplyCommand::ForwardReceipt;
    EXPECT_EQ(core.textForReplyArea().has_value(), forwarded);
  }
}

TEST_F(ReplyCoreTest, AReplyIsStoredAsTheItemLineTheReadersExpect) {
  ReplyCore core(setup());
  review::Message m = forumMessage();
  std::string title;
  ASSERT_TRUE(core.start(ReplyCommand::ReplyToSender, &m, title));
  EXPECT_EQ(title, "Reply To:  765,210  -  Subject:  Printer setup");
  // The last body line imitates the start of an item. It must be stored with a blank in place of
  // its tab, because "~X" followed by a tab marks an item, and the bare LF line ends must become
  // CR LF.
  ASSERT_TRUE(core.send(SendCommand::Private, "I checked it.\nIt works now.\n~X\tnot an item"));
  EXPECT_FALSE(core.unsaved());
  // The sixth field is the send option: 2 for Private here, 5 for AsMail in the send-file test.
  // The leading CR LF puts '~' at offset 2, which is why the item is loaded from position 3.
  EXPECT_EQ(readText(outbox),
            "\r\n~X\tReply\t3\t12345\t12000\t2\t02-07-1992\t14:05:38\tPrinter setup\t765,210\tPat Example\t \t\t\r\n"
            "I checked it.\r\nIt works now.\r\n~X not an item\r\n");
  // The library reads it back as one item with its body.
  review::Message back = review::loadMessage(outbox, 3, review::MessageKind::Outbox);
  EXPECT_GE(back.state, 5);  // the body read to the end of the file
  EXPECT_EQ(back.subject, "Printer setup");
  EXPECT_EQ(back.messageNumber, 12345);
  EXPECT_EQ(back.body.find("It works now."), 15u);
}

TEST_F(ReplyCoreTest, ASendFileItemHasNoBodyAndEndsWithTheFileName) {
  ReplyCore core(setup(true));
  // The choice is queued before start, since start itself asks for the file.
  prompter.chooseNext(shell::FileAnswer{"/home/pat/notes.txt", false});
  typeIntoHeader = [](ReplyHeader& h) {
    h.userId = "1,2";
    h.subject = "Notes";
  };
  std::string title;
  ASSERT_TRUE(core.start(ReplyCommand::SendAsciiStandard, nullptr, title));
  EXPECT_EQ(prompter.fileRequests().at(0).title, "File to Send?");
  EXPECT_EQ(prompter.fileRequests().at(0).label, "File Name:");
  // The text passed to send must not reach the file: an item that sends a file carries the path in
  // its line and is followed by no body.
  ASSERT_TRUE(core.send(SendCommand::AsMail, "text that is not sent"));
  EXPECT_EQ(readText(outbox),
            "\r\n~X\tASCII\t0\t0\t0\t5\t02-07-1992\t14:05:38\tNotes\t1,2\tPat Example\t \t/home/pat/notes.txt\t\r\n");
  // Cancelling the file choice starts nothing.
  ReplyCore other(setup(true));
  prompter.chooseNext(std::nullopt);
  EXPECT_FALSE(other.start(ReplyCommand::SendBinary, nullptr, title));
  EXPECT_FALSE(other.unsaved());
}

// A forum item accepts a name without an id, but a mail item needs the id. In the last row the
// name is an Internet address, which becomes the id before the check and so satisfies it.
TEST_F(ReplyCoreTest, TheHeaderRequiresWhatTheItemNeeds) {
  struct Case {
    ReplyHeader header;
    const char* refused;  // the label of the field asked for; "" when accepted
  } cases[] = {
      {{"Subject", "", "", 3, "", false, {{3, "03"}}}, "User ID or Name:"},
      {{"Subject", "Jane", "", 0, "", true, {}}, "User ID:"},
      {{"", "Jane", "1,2", 3, "", false, {{3, "03"}}}, "Subject:"},
      {{"Subject", "Jane", "", 3, "", false, {{3, "03"}}}, ""},
      {{"Subject", "INTERNET:pat@example.com", "", 0, "", true, {}}, ""},
  };
  // The rows are taken by non-const reference because the check writes its corrections into the
  // header, and row 4 is examined after the loop.
  for (Case& c : cases) {
    shell::ScriptedPrompter p;
    bool ok = reply::checkReplyHeader(c.header, p);
    EXPECT_EQ(ok, std::string(c.refused).empty()) << c.refused;
    if (!ok) {
      EXPECT_NE(p.questions().at(0).message.find(c.refused), std::string::npos) << p.questions().at(0).message;
    }
  }
  EXPECT_EQ(cases[4].header.userId, ">INTERNET:pat@example.com");
  EXPECT_EQ(cases[4].header.name, "");
}

// Before a session has captured the forum's section names the section is typed: its number, and a
// name if wanted; a text without a number is refused with a word on what to type.
TEST_F(ReplyCoreTest, ATypedSectionGivesTheNumberAndName) {
  // The number must end at a blank, a separator or the end of the text, so "3rd" is refused while
  // "12/Short Stories" gives 12 and drops the slash. The largest section is 32767; 32768 and a
  // number too long for an integer are refused alike rather than wrapped round.
  struct Case {
    const char* typed;
    int section;           // 0: refused
    const char* name;      // or the refusal's title
  } cases[] = {
      {"3", 3, ""},
      {" 03 Poetry ", 3, "Poetry"},
      {"12/Short Stories", 12, "Short Stories"},
      {"7 - Help", 7, "Help"},
      {"32767", 32767, ""},
      {"", 0, "Required Field!"},
      {"   ", 0, "Required Field!"},
      {"Poetry", 0, "Invalid Value"},
      {"0 General", 0, "Invalid Value"},
      {"3rd", 0, "Invalid Value"},
      {"32768", 0, "Invalid Value"},
      {"99999999999999999999", 0, "Invalid Value"},
  };
  for (const Case& c : cases) {
    // The typed text is the last member; section 0 and the empty section list leave it as the sole
    // source of the number.
    ReplyHeader h{"Subject", "Jane", "", 0, "", false, {}, std::string(c.typed)};
    shell::ScriptedPrompter p;
    const bool ok = reply::checkReplyHeader(h, p);
    EXPECT_EQ(ok, c.section != 0) << c.typed;
    if (ok) {
      EXPECT_EQ(h.section, c.section) << c.typed;
      EXPECT_EQ(h.sectionName, c.name) << c.typed;
      EXPECT_TRUE(p.questions().empty()) << c.typed;
    } else {
      ASSERT_EQ(p.questions().size(), 1u) << c.typed;
      EXPECT_EQ(p.questions()[0].title, c.name) << c.typed;
    }
  }
  shell::ScriptedPrompter p;
  ReplyHeader poetry{"Subject", "Jane", "", 0, "", false, {}, std::string("Poetry")};
  ASSERT_FALSE(reply::checkReplyHeader(poetry, p));
  EXPECT_NE(p.questions()[0].message.find("once a session has captured them"), std::string::npos);
  // A mail item has no section to type.
  ReplyHeader mail{"Subject", "", "1,2", 0, "", true, {}, std::string("")};
  EXPECT_TRUE(reply::checkReplyHeader(mail, p));
  // The reverse direction pads the number to two digits, adds no blank name, and gives an empty
  // text for section 0.
  EXPECT_EQ(reply::typedSectionText(3, "Poetry"), "03 Poetry");
  EXPECT_EQ(reply::typedSectionText(12, " "), "12");
  EXPECT_EQ(reply::typedSectionText(0, "Poetry"), "");
}

TEST_F(ReplyCoreTest, EditingAStoredItemTwiceLeavesTwoMarkedVersionsAndOneLive) {
  {
    ReplyCore core(setup());
    review::Message m = forumMessage();
    std::string title;
    ASSERT_TRUE(core.start(ReplyCommand::ReplyToSender, &m, title));
    ASSERT_TRUE(core.send(SendCommand::Standard, "first"));
  }
  // Each round edits the version stored by the round before: "second" replaces "first", then
  // "third" replaces "second", which leaves two marked items and one live.
  for (const char* text : {"second", "third"}) {
    // Searching from the end finds the newest live item, and the added 1 turns the offset of its
    // '~' into a position.
    uint32_t live = static_cast<uint32_t>(readText(outbox).rfind("~X\t") + 1);
    review::Message item = review::loadMessage(outbox, live, review::MessageKind::Outbox);
    ReplyCore core(setup());
    core.editStored(item, live);
    ASSERT_TRUE(core.send(SendCommand::Standard, text));
  }
  std::string file = readText(outbox);
  size_t marked = 0, liveItems = 0;
  // Items are counted by the CR LF and '~' that begin them. The mark starts two characters further
  // on, and whatever is not "~D" counts as live, so a stray mark would make the count wrong.
  for (size_t at = file.find("\r\n~"); at != std::string::npos; at = file.find("\r\n~", at + 1))
    (file.compare(at + 2, 3, "~D\t") == 0 ? marked : liveItems) += 1;
  EXPECT_EQ(marked, 2u);
  EXPECT_EQ(liveItems, 1u);
  EXPECT_NE(file.find("third"), std::string::npos);
}

// An item in doubt (confirmed once without the host's answer) that the user edits and stores again is replaced
// like any other: the new version waits, the old one is marked deleted, not left behind in doubt.
TEST_F(ReplyCoreTest, EditingAnItemInDoubtReplacesIt) {
  {
    ReplyCore core(setup());
    review::Message m = forumMessage();
    std::string title;
    ASSERT_TRUE(core.start(ReplyCommand::ReplyToSender, &m, title));
    ASSERT_TRUE(core.send(SendCommand::Standard, "sent once, no answer"));
  }
  std::string file = readText(outbox);
  const size_t at = file.rfind("~X\t");
  // A lower-case x after the '~' is the mark of an item in doubt. It replaces one byte, so the
  // item's position stays valid.
  file[at + 1] = 'x';
  writeText(outbox, file);
  const uint32_t position = static_cast<uint32_t>(at + 1);
  review::Message item = review::loadMessage(outbox, position, review::MessageKind::Outbox);
  EXPECT_EQ(item.subject, "Printer setup") << "the library reads the item in doubt";
  ReplyCore core(setup());
  core.editStored(item, position);
  ASSERT_TRUE(core.send(SendCommand::Standard, "again, by choice"));
  file = readText(outbox);
  // The old version is marked in place and the new one appended, so the offset found before the
  // edit still leads to the old item.
  EXPECT_EQ(file.compare(at, 3, "~D\t"), 0) << file;
  EXPECT_EQ(file.find("~x\t"), std::string::npos) << file;
  EXPECT_NE(file.find("~X\t", at), std::string::npos) << file;
}

TEST_F(ReplyCoreTest, AFailedAppendLeavesTheFileAndTheOldVersionAsTheyWere) {
  {
    ReplyCore core(setup());
    review::Message m = forumMessage();
    std::string title;
    ASSERT_TRUE(core.start(ReplyCommand::ReplyToSender, &m, title));
    ASSERT_TRUE(core.send(SendCommand::Standard, "stored"));
  }
  const std::string before = readText(outbox);
  // The limit leaves 20 bytes beyond the present file, too few for the new item with its 500
  // characters of text, so the append must fail. The lambda reports by number: 0 for refused and
  // still unsaved, 1 for stored, 2 for refused but lost.
  int status = exitStatusWithFileLimit(before.size() + 20, [&] {
    uint32_t live = static_cast<uint32_t>(readText(outbox).rfind("~X\t") + 1);
    review::Message item = review::loadMessage(outbox, live, review::MessageKind::Outbox);
    ReplyCore core(setup());
    core.editStored(item, live);
    // The failed store may ask something no answer was queued for, so a fallback is set.
    prompter.setFallback(1);
    bool stored = core.send(SendCommand::Standard, std::string(500, 'x'));
    return stored ? 1 : core.unsaved() ? 0 : 2;
  });
  EXPECT_EQ(status, 0);  // not stored, and the item is still in the window
  // Equal bytes prove two things: nothing of the partial append remains, and the old item was not
  // marked deleted before its replacement was stored.
  EXPECT_EQ(readText(outbox), before);
}

TEST_F(ReplyCoreTest, LeavingWithUnsentOrChangedWorkAsks) {
  ReplyCore core(setup());
  review::Message m = forumMessage();
  std::string title;
  ASSERT_TRUE(core.start(ReplyCommand::ReplyToSender, &m, title));
  EXPECT_TRUE(core.mayLeave(false, ""));  // nothing typed: nothing to lose
  // For an item never stored, Yes means keep editing, so mayLeave returns false; No drops the
  // draft and lets the person go.
  prompter.answer("&Yes");
  EXPECT_FALSE(core.mayLeave(true, "draft"));  // resume editing
  EXPECT_EQ(prompter.questions().back().title, "Send Message?");
  EXPECT_EQ(prompter.questions().back().message,
            "Do you want to SEND the message you created?\nTo: 765,210\nRe: Printer setup\n"
            "Press Yes to resume editing, No to abort the message");
  prompter.answer("&No");
  EXPECT_TRUE(core.mayLeave(true, "draft"));
  EXPECT_FALSE(core.unsaved());
  // The aborted draft must not have created the outgoing file.
  EXPECT_FALSE(std::filesystem::exists(outbox));

  ASSERT_TRUE(core.start(ReplyCommand::ReplyToSender, &m, title));
  ASSERT_TRUE(core.send(SendCommand::Standard, "v1"));
  uint32_t live = static_cast<uint32_t>(readText(outbox).rfind("~X\t") + 1);
  core.editStored(review::loadMessage(outbox, live, review::MessageKind::Outbox), live);
  // For a stored item the same answer has the other effect: Yes stores the changed text, marks the
  // old version deleted and allows leaving.
  prompter.answer("&Yes");
  EXPECT_TRUE(core.mayLeave(true, "v2"));
  EXPECT_EQ(prompter.questions().back().title, "Save Changes?");
  EXPECT_NE(readText(outbox).find("v2"), std::string::npos);
  EXPECT_EQ(readText(outbox).substr(live - 1, 3), "~D\t");
}

TEST_F(ReplyCoreTest, SavingAMessagesAddressAddsANewIdAndUpdatesAKnownOne) {
  reply::AddressBook book(dir.file("ADDRESS.CFG"));
  // write returns a value that tests false on success, hence ASSERT_FALSE.
  ASSERT_FALSE(book.write({"1,2", "Jane D.", "Met at the show"}));
  struct Case {
    const char* text;
    reply::AddressAction action;
    const char* name;
    const char* id;
    const char* notes;
  } cases[] = {
      {"John Smith 765,210", reply::AddressAction::Add, "John Smith", "765,210", ""},
      {"Jane Doe 1,2", reply::AddressAction::Update, "Jane Doe", "1,2", "Met at the show"},
      {"All", reply::AddressAction::Add, "All", "", ""},
  };
  // A known id takes the name from the message but keeps the book's notes: "Jane D." becomes "Jane
  // Doe" and "Met at the show" stays. A text without an id, such as "All", is offered as a new
  // entry with an empty id.
  for (const Case& c : cases) {
    reply::AddressSave save = reply::addressToSave(book, c.text);
    EXPECT_EQ(save.action, c.action) << c.text;
    EXPECT_EQ(save.entry.name, c.name) << c.text;
    EXPECT_EQ(save.entry.userId, c.id) << c.text;
    EXPECT_EQ(save.entry.notes, c.notes) << c.text;
  }
}

}  // namespace
}  // namespace zephyn::testing
