// host_operations_test.cpp: the host operations on their own, with the engine's services recorded.
// They run over the prompt driver and the line layer on simulated time; the host answers what is sent from a table.
#include "support/queued_line.h"
#include "zephyn/online/comm_error_text.h"
#include "zephyn/online/host_operations.h"
#include "zephyn/online/prompt_kinds.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace zephyn::online {
namespace {

// Lets the operations run unattended: a question gets 0 and a file request gets no file.
class NobodyToAsk : public prompt::Prompter {
 public:
  int ask(std::string_view, std::string_view, std::string_view, prompt::PromptIcon) override { return 0; }
  std::optional<prompt::FileAnswer> chooseFile(const prompt::FileRequest&) override { return std::nullopt; }
};

struct Failure {
  std::string operation;
  int code;
};

// The engine's side, recorded: every report, status, state word, log line and note.
struct HostFixture : PromptDriver::Engine, HostOperations::Services {
  HostFixture() {
    // What is sent is answered once it ends with a text of the table (modem commands go a byte at a time).
    lf.device.answer = [this](std::string_view bytes) {
      // Bytes are gathered until their tail equals a key of the table, so "OFF\r" matches at its
      // last byte whether it was sent whole or in pieces. A match empties the gathered text, and
      // the command must be sent in full again to get another answer.
      sentSoFar += bytes;
      for (auto& [said, answers] : replies) {
        // The length test has to come before the compare: with fewer bytes than the key the
        // subtraction would wrap around and the compare would throw. The empty test protects
        // front() below.
        if (answers.empty() || sentSoFar.size() < said.size() ||
            sentSoFar.compare(sentSoFar.size() - said.size(), said.size(), said) != 0)
          continue;
        lf.device.reads.push_back(answers.front());
        // With BUSY and CONNECT queued, the first dial gets BUSY, and the second and later ones
        // get CONNECT.
        if (answers.size() > 1) answers.pop_front();   // the last answer stays for any repeat
        sentSoFar.clear();
        return;
      }
    };
    driver.restartAnswerTime();
  }
  bool sent(const std::string& text) const {
    return std::find(lf.device.sends.begin(), lf.device.sends.end(), text) != lf.device.sends.end();
  }
  bool saidStatus(const std::string& text) const {
    return std::find(statuses.begin(), statuses.end(), text) != statuses.end();
  }

  // PromptDriver::Engine and HostOperations::Services share these.
  void readPort() override {
    // No file moves here. Any bytes the line hands back count as a transfer that ran and
    // completed, and the operations learn of it through transfersRun and lastTransfer.
    std::string fromEnq;
    lf.line.read(fromEnq);
    if (fromEnq.empty()) return;
    ++transfers;   // the host started a transfer: it runs to its end inside this read
    outcome.ran = outcome.completed = true;
  }
  void failed(const std::string& operation, int code) override {
    failures.push_back({operation, code});
    lf.line.close();   // the engine's report closes the port
  }
  // Nothing empties the list, so one report keeps this true for the rest of the fixture's life.
  bool hasFailed() const override { return !failures.empty(); }
  void logLine(const std::string& text) override { log.push_back(text); }
  // PromptDriver::Engine
  int sendText(const std::string& text) override { return lf.line.putString(text); }
  bool takeTransferEnded() override { return false; }
  // HostOperations::Services
  int putChar(const std::string& text) override { return lf.line.putChar(text); }
  int putString(const std::string& text) override { return lf.line.putString(text); }
  int clearReceiveQueue() override {
    lf.line.clearReceived();
    // The result is that of the second step; the first reports nothing.
    return lf.line.clearReceive();
  }
  int clearTransmitQueue() override { return lf.line.clearTransmit(); }
  void closeLine() override {
    // Counts the closes asked for by the operations, not the one made in failed, so a test can
    // tell an orderly hang-up from an error.
    ++closes;
    lf.line.close();
  }
  void setReturnCode(int code) override { returnCode = code; }
  void reportCommandFailure(const std::string& text, bool) override { notes.push_back(text); }
  void captureNotStored(const std::string& path, int) override { notStored.push_back(path); }
  void showStatus(const std::string& text) override { statuses.push_back(text); }
  void showStateWord(const std::string& word) override { words.push_back(word); }
  void refreshLabels() override {}
  FileTable& files() override { return fileTable; }
  SessionRecord& record() override { return sessionRecord; }
  EngineQuestions& questions() override { return asked; }
  bool runLogonScript(const std::string&) override { return false; }
  // Requests are kept in order, so a test can compare what was expected before a command with what
  // is expected after it.
  void expectTransfer(const TransferRequest& request) override { expected.push_back(request); }
  unsigned transfersRun() const override { return transfers; }
  const TransferOutcome& lastTransfer() const override { return outcome; }

  LineFixture lf;
  std::map<std::string, std::deque<std::string>> replies;   // what is sent -> the host's answers in turn
  std::string sentSoFar;
  std::vector<Failure> failures;
  std::vector<std::string> log, notes, notStored, statuses, words;
  std::vector<TransferRequest> expected;
  int returnCode = 0, closes = 0;
  unsigned transfers = 0;
  TransferOutcome outcome;
  FileTable fileTable;
  SessionRecord sessionRecord;
  NobodyToAsk nobody;
  EngineQuestions asked{nobody};
  // Members are built in the order declared: asked takes nobody, driver takes lf, and host takes
  // driver. Keep each below what it refers to, or its constructor receives an object that does not
  // exist yet.
  PromptDriver driver{lf.line, lf.config, lf.loop, *this};
  HostOperations host{lf.line, driver, lf.config, lf.loop, *this, {}};
};

TEST(HostOperationsDialing, ABusyNumberIsRedialledAndTheConnectionLogged) {
  HostFixture f;
  f.lf.config.modem.typeOfModem = "Hayes";
  f.lf.config.modem.init = "ATZ";
  f.lf.config.modem.dialPrefix = "ATDT";
  f.lf.config.dialing = {"5550100", 5, 1, 1, ""};
  // Modem commands go out with a carriage return on both sides, so the keys need both. The second
  // key is the prefix and the number joined: ATDT and 5550100.
  f.replies["\rATZ\r"] = {"OK\r\n"};
  f.replies["\rATDT5550100\r"] = {"BUSY\r\n", "CONNECT 9600\r\n"};
  EXPECT_EQ(f.host.dial(), 1);
  EXPECT_TRUE(f.lf.line.connected());
  EXPECT_NE(f.host.connectTime(), 0);
  EXPECT_TRUE(f.failures.empty());
  EXPECT_TRUE(f.saidStatus("Waiting 1 seconds to re-dial"));
  EXPECT_TRUE(f.saidStatus("CONNECT 9600"));
  ASSERT_FALSE(f.log.empty());
  EXPECT_EQ(f.log.back(), "PHONE: 5550100, CONNECT 9600");
  // The word is shown once although two calls were made, so a redial does not announce the state
  // again.
  EXPECT_EQ(f.words, std::vector<std::string>{"DIALING"});
}

TEST(HostOperationsDialing, ASilentModemIsReportedAndNothingIsDialled) {
  HostFixture f;
  f.lf.config.modem.typeOfModem = "Hayes";
  f.lf.config.modem.init = "ATZ";
  f.lf.config.dialing = {"5550100", 5, 1, 1, ""};
  // No replies are set, so the wait for the answer to ATZ runs out on simulated time. The dial
  // gives 0 and the failure is filed under the initialisation step.
  EXPECT_EQ(f.host.dial(), 0);
  EXPECT_FALSE(f.lf.line.connected());
  ASSERT_EQ(f.failures.size(), 1u);
  EXPECT_EQ(f.failures[0].operation, "ModemInit");
  EXPECT_EQ(f.failures[0].code, kModemNotResponding);
  for (const std::string& s : f.lf.device.sends) EXPECT_EQ(s.find("5550100"), std::string::npos);
}

TEST(HostOperationsForum, ALibraryIsEnteredOnlyWhenTheHostsPromptNamesIt) {
  struct Case {
    const char* prompt;   // what the host shows after "LIB 3"
    bool entered;
    const char* library;
  };
  // A prompt with a different number, or one still at the forum, must leave the library as "?" so
  // that later steps do not take library 3 as entered.
  const Case cases[] = {
      {"LIB 3 !", true, "3"},
      {"LIB !", true, "3"},   // some hosts name no number
      {"LIB 4 !", false, "?"},
      {"Forum !", false, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    HostFixture f;
    // This prompt is waiting before the command goes out, so the operation begins from a known
    // place.
    f.lf.device.reads = {"Forum !"};
    // The answer opens with the echo of the command, which itself reads "LIB 3". The last two
    // cases prove that the echo is not taken for the prompt.
    f.replies["LIB 3\r"] = {std::string("LIB 3\r\n") + c.prompt};
    EXPECT_EQ(f.host.goLibrary("3"), c.entered);
    EXPECT_EQ(f.host.navigation().library, c.library);
    // A library that cannot be entered gives a note and no failure, so the line stays open.
    EXPECT_TRUE(f.failures.empty());
    if (c.entered) EXPECT_TRUE(f.notes.empty());
    else EXPECT_EQ(f.notes, std::vector<std::string>{"ERROR: Cannot enter Library# 3"});
  }
}

TEST(HostOperationsDownload, TheTransferThatRanInsideTheWaitIsCounted) {
  struct Case {
    const char* name;
    std::string afterCommand;   // the host's answer to the DOW command
    std::string afterName;      // and to the file's name at "Computer:"
    bool completed;
    const char* note;
  };
  // The byte \x05 starts the transfer in this fixture. It is a separate literal from "B" because B
  // is a hex digit and would otherwise become part of the escape.
  const Case cases[] = {
      {"asks the name", "DOW FILE.TXT PROTO:QB\r\nComputer: ", "/dl/FILE.TXT\r\n\x05" "B", true, ""},
      {"starts at once", "DOW FILE.TXT PROTO:QB\r\n\x05" "B", "", true, ""},
      {"not offered", "DOW FILE.TXT PROTO:QB\r\nNo such file\r\nLIB 1 !", "", false,
       "ERROR: Download of FILE.TXT was not offered"},
      {"never starts", "DOW FILE.TXT PROTO:QB\r\nComputer: ", "/dl/FILE.TXT\r\n", false,
       "ERROR: Download of FILE.TXT did not start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostFixture f;
    f.lf.line.setConnected(true);   // a transfer starts only while connected
    f.lf.device.reads = {"LIB 1 !"};
    f.replies["DOW FILE.TXT PROTO:QB\r"] = {c.afterCommand};
    // The answer at "Computer:" is the folder and the file's name joined, "/dl/FILE.TXT". The
    // cases without an answer here never reach that question.
    if (!c.afterName.empty()) f.replies["/dl/FILE.TXT\r"] = {c.afterName};
    EXPECT_EQ(f.host.download("FILE.TXT", "", "/dl"), c.completed);
    EXPECT_EQ(f.transfers, c.completed ? 1u : 0u);
    // Named before the command, and forgotten after it.
    ASSERT_GE(f.expected.size(), 2u);
    // The path is set before the command because the host may start sending at once, as in the
    // second case. The empty path at the end holds for failed downloads too, so a later transfer
    // does not find this name still set.
    EXPECT_EQ(f.expected.front().answeredPath, "/dl/FILE.TXT");
    EXPECT_EQ(f.expected.back().answeredPath, "");
    if (*c.note) EXPECT_EQ(f.notes, std::vector<std::string>{c.note});
    else EXPECT_TRUE(f.notes.empty());
    // A refused or unstarted download is a note for the user. A failure would have closed the
    // line.
    EXPECT_TRUE(f.failures.empty());
  }
}

TEST(HostOperationsLogoff, OffIsSentAtThePromptAndTheGoodbyeEndsIt) {
  HostFixture f;
  f.lf.line.setConnected(true);
  f.lf.device.reads = {"Forum !"};
  // The interrupt character goes first and brings the host back to a prompt, where OFF can be
  // given.
  f.replies["\x03"] = {"^C\r\nForum !"};
  f.replies["OFF\r"] = {"\r\nThank you for using the service\r\nCONNECT TIME 00:05\r\n"};
  f.host.logoff(true);
  EXPECT_TRUE(f.sent("OFF\r"));
  EXPECT_TRUE(f.sessionRecord.loggedOff);
  // An orderly logoff also leaves the cancelled code, although no failure is reported.
  EXPECT_EQ(f.returnCode, kCancelled);
  EXPECT_FALSE(f.lf.line.connected());
  EXPECT_FALSE(f.host.leavingLine());
  // The close came through the service, and just once, even though the goodbye had already ended
  // the session.
  EXPECT_EQ(f.closes, 1);
  EXPECT_TRUE(f.saidStatus("Logoff Completed!"));
  EXPECT_TRUE(f.failures.empty());

  // A session already cancelled leaves the line as it is.
  HostFixture g;
  g.lf.line.setConnected(true);
  // Requested before the logoff, so neither the interrupt nor OFF may go out, and the record must
  // not claim a logoff.
  g.lf.cancel.request();
  g.host.logoff(true);
  EXPECT_TRUE(g.lf.device.sends.empty());
  EXPECT_FALSE(g.sessionRecord.loggedOff);
  EXPECT_EQ(g.closes, 0);
}

TEST(HostOperationsSending, AMailItemIsMarkedByWhatTheHostSaidOfIt) {
  struct Case {
    const char* name;
    std::string answer;   // the host's answer to the final "Y"
    char mark;            // the item's mark in the outgoing file afterwards
    int sent;
    bool inDoubt;
  };
  // "Message not sent" also ends in "sent", so the whole answer has to be told apart, not just
  // that word. A refused item keeps its X and stays queued.
  const Case cases[] = {
      {"sent", "Y\r\nMessage sent\r\nMail!", 'D', 1, false},
      {"refused", "Y\r\nMessage not sent\r\nMail!", 'X', 0, false},
      {"no answer", "", 'x', 0, true},   // confirmed, then silence: never sent again unless queued again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir scratch("zephyn-sending");
    const std::string outbox = scratch.file("MAIL.SND");
    // An item is a tab-separated header line, opened by "~" and its mark, with the message text on
    // the lines below it.
    testing::writeText(outbox, "\r\n~X\tCompose\t0\t0\t0\t5\t04-05-1995\t10:05:00\tSeed swap\t70000,222\t"
                               "Pat Example\t \t\t\r\nYes, I will bring the runner beans.\r\n");
    HostFixture f;
    NavigationState mail;
    mail.gateway = "CIS:";
    mail.forum = "MAIL";
    // Places the operation in the mail area beforehand, so it can start composing at the "Mail!"
    // prompt.
    f.host.setNavigation(mail);
    f.lf.device.reads = {"Mail!"};
    // The replies below play the dialogue in turn: Compose, the text, /Send, the receiver, the
    // subject and the final Y. The message line has no entry, so the host stays silent while text
    // is entered.
    f.replies["Compose\r"] = {"Compose\r\nEnter message. (/Exit When Done)\r\n"};
    f.replies["/Send\r"] = {"/Send\r\nSend to (Name or User ID): "};
    f.replies["70000,222\r"] = {"70000,222\r\nSubject: "};
    f.replies["Seed swap\r"] = {"Seed swap\r\nSend message (Y or N)? "};
    // Without an entry the Y goes unanswered and the wait runs out, which makes the third case.
    if (!c.answer.empty()) f.replies["Y\r"] = {c.answer};
    EXPECT_EQ(f.host.sendMessages(outbox), c.sent == 1);
    EXPECT_TRUE(f.sent("Yes, I will bring the runner beans.\r"));
    std::string stored = testing::readText(outbox);
    // The file begins with a line end at offsets 0 and 1, so "~" is at 2 and the mark at 3.
    EXPECT_EQ(stored.substr(2, 2), std::string("~") + c.mark) << stored;
    EXPECT_EQ(f.sessionRecord.itemsSent, c.sent);
    // Silence after the Y puts the item in doubt, because the host may have taken it. A clear
    // refusal does not.
    EXPECT_EQ(f.sessionRecord.inDoubt.size(), c.inDoubt ? 1u : 0u);
    EXPECT_EQ(f.sessionRecord.sent, c.sent ? std::vector<std::string>{"MAIL: Seed swap"} : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace zephyn::online
