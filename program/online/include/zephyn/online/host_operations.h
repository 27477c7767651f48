// host_operations.h: the engine's dialogues with the modem and the service, over the prompt driver and the line.
// Dialing and hang-up, logon, forums, libraries, messages, mail, downloads, sending and logoff.
//
// Text in:  the host's lines and prompts come from PromptDriver (which reads through the engine, so a
//           transfer the host starts runs inside its waits); the line's own state (open, connected, lost,
//           the look-back text) is read from EngineLine.
// Text out: commands go through PromptDriver::sendCommand (echo checked); raw bytes (ETX, modem commands,
//           the password) and the queue clearing go through Services, which reports what fails.
// Results:  where the session is with the service goes into NavigationState (owned here); what was read
//           goes into capture files through Services::files() (entries opened, written masked and closed
//           here); what the session did goes into Services::record(); every report, status line, state
//           word and log line is the engine's (Services), which also owns the error state and the port.
// A transfer the host starts is described beforehand (Services::expectTransfer) and counted afterwards
// (Services::transfersRun, lastTransfer): the transfer itself runs in the engine, inside a read.
#pragma once

#include "zephyn/events/event_loop.h"
#include "zephyn/online/engine_config.h"
#include "zephyn/online/engine_line.h"
#include "zephyn/online/engine_view.h"
#include "zephyn/online/file_table.h"
#include "zephyn/online/host_texts.h"
#include "zephyn/online/outgoing_item.h"
#include "zephyn/online/prompt_driver.h"
#include "zephyn/online/session_record.h"
#include "zephyn/online/transfer_runner.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zephyn::online {

// Where the engine is with the service: gateway, forum, library, area flags. "%" unknown, "?" failed.
struct NavigationState {
  std::string gateway, forum, library;
  bool inMessageArea = false;
  bool joined = false;
  bool mailWaiting = false;
  bool messagesWaiting = false;
  std::time_t forumEntryTime = 0;
  std::string forumTitle;
  // From the forum's greeting.
  std::string lastVisitDate, lastVisitTime, lowMessage, highMessage, lastRead, sections, members;
  // The forum's files (native paths), from its definition or the default directories.
  std::string controlDirectory, messageDirectory, downloadDirectory, scriptDirectory;
  std::string messageFile;
};

class HostOperations {
 public:
  // What the host operations need from the engine that carries them.
  class Services {
   public:
    // The line, each failure reported by the engine (the report closes the port); 0: done.
    virtual int putChar(const std::string& text) = 0;       // paced, for the modem
    virtual int putString(const std::string& text) = 0;
    virtual int clearReceiveQueue() = 0;                     // with the look-back text
    virtual int clearTransmitQueue() = 0;
    virtual void readPort() = 0;                             // one read (a transfer it starts runs inside)
    virtual void closeLine() = 0;                            // the close sequence (it hangs up)
    // Reports, status, state word, log.
    virtual void failed(const std::string& operation, int code) = 0;   // the error report
    virtual bool hasFailed() const = 0;                                 // one has been made this session
    virtual void setReturnCode(int code) = 0;                           // the line's state, no report
    // A failure that leaves the session running (logged, captured, shown, recorded unless a note).
    // Not virtual, so that the default is this one wherever it is called from.
    void commandFailed(const std::string& text, bool isError = true) { reportCommandFailure(text, isError); }
    // What the host sent could not be stored: the session stops (an error report naming the file).
    virtual void captureNotStored(const std::string& path, int error) = 0;
    virtual void showStatus(const std::string& text) = 0;
    virtual void showStateWord(const std::string& word) = 0;
    virtual void refreshLabels() = 0;
    virtual void logLine(const std::string& text) = 0;
    // The session's files, record and questions.
    virtual FileTable& files() = 0;
    virtual SessionRecord& record() = 0;
    virtual EngineQuestions& questions() = 0;
    // Runs the logon script (the interpreter sits above the engine); false when there is none to run it.
    virtual bool runLogonScript(const std::string& script) = 0;
    // The transfer the next one the host starts is for, and the transfers that ran.
    virtual void expectTransfer(const TransferRequest& request) = 0;
    virtual unsigned transfersRun() const = 0;
    virtual const TransferOutcome& lastTransfer() const = 0;

   protected:
    ~Services() = default;
    virtual void reportCommandFailure(const std::string& text, bool isError) = 0;
  };

  struct Setup {
    bool automated = true;   // a manual session stops at the host's "OK" after the logon
    // The forum's own directories (none, or empty fields: the configured ones).
    std::function<std::optional<ForumDirectories>(const std::string& forum)> forumDirectories;
    OutgoingAnalyzer analyzeOutgoing;   // none: the library's analysis
  };

  HostOperations(EngineLine& line, PromptDriver& driver, const EngineConfig& config, events::EventLoop& loop,
                 Services& services, Setup setup);
  HostOperations(const HostOperations&) = delete;
  HostOperations& operator=(const HostOperations&) = delete;

  // ---- where the session is --------------------------------------------------------------------------
  const NavigationState& navigation() const { return nav_; }
  void setNavigation(const NavigationState& state) { nav_ = state; }
  // The forum flags a script's GO, JOIN and RESETFLAGS change.
  void setForumFlags(bool joined, bool messagesWaiting) {
    nav_.joined = joined;
    nav_.messagesWaiting = messagesWaiting;
  }
  std::time_t connectTime() const { return connectTime_; }   // 0: not yet connected
  // Hanging up or logging off: the carrier is meant to go, so NO CARRIER is no error then.
  bool leavingLine() const { return hangingUp_ || loggingOff_; }

  // ---- dialing and logon --------------------------------------------------------------------------
  bool sendModemCommand(const std::string& command);
  int dial();                 // 1 connected; otherwise the last dial result (reported)
  void hangUp();
  void escapeSequence();
  bool logon();
  void drainInput();          // reads until the host has been quiet for a moment
  void logoff(bool closeAfterwards);

  // ---- forums, libraries, messages, mail -----------------------------------------------------------
  bool enterForum(const std::string& forum);
  bool join();
  bool goLibrary(const std::string& number);
  bool goMessages();
  bool enterMail();
  bool readMail(const std::string& captureFile);
  bool readMessages(const std::string& command, const std::string& captureFile, const std::string& title);
  bool readAnnouncements(const std::string& captureFile);
  bool download(const std::string& fileName, const std::string& ownerTag, const std::string& localDirectory);
  // ---- sending (the outgoing file's waiting items, each marked in it once posted) ---------------------
  bool sendMessages(const std::string& outgoingFile);   // a name with wildcards is chosen first
  bool sendMail(const std::string& outgoingFile);       // in the mail area
  // The begin marker of a read in a capture file (the forum's entry time, or now before any).
  void writeMarker(int fileEntry, const std::string& title, const std::string& lastField = "");

 private:
  class SendSession;   // one run over an outgoing file
  struct ReadActionState {
    int answers = 0, idle = 0;
    long linesSeen = 0, linesAtLast = -1;
  };

  // The line and the driver, under the names the dialogues use.
  bool cancelled() const { return loop_.cancel.requested(); }
  bool portOpen() const { return line_.isOpen(); }
  bool connected() const { return line_.connected(); }
  bool checkCarrier() const { return line_.parameters().checkCarrier; }
  bool lineLost() { return line_.lost(); }
  bool linkGone() { return line_.linkGone(); }
  bool errorReported() const { return services_.hasFailed(); }
  bool delay(long milliseconds) { return loop_.sleep(milliseconds); }
  std::time_t wallTime() const { return loop_.clock.wallTime(); }
  std::string masked(const std::string& text) const { return line_.masked(text); }
  std::string nativePath(const std::string& stored) const;
  int cisGetToken(std::string& text, bool* quiet = nullptr) { return driver_.getToken(text, quiet); }
  int getToken(std::string& text) { return driver_.getPrompt(text); }
  bool cisSendCommand(const std::string& command) { return driver_.sendCommand(command); }
  std::string readResponse(long milliseconds) { return driver_.readResponse(milliseconds); }
  void showStatus(const std::string& text) { services_.showStatus(text); }
  void showStateWord(const std::string& word) { services_.showStateWord(word); }
  void writeLog(const std::string& text) { services_.logLine(text); }
  void commandFailed(const std::string& text) { services_.commandFailed(text); }

  // Dialing and logon.
  int modemWaitForConnection(std::string& response);
  bool wakeHost();
  int answerLogonQuestions();
  int readGreeting(bool& accepted, bool& sentGoTop, std::string& promptText);
  // Forums and reads.
  void forumDirectoriesFor(const std::string& forum);
  void writeNewsFlash(const std::string& flash);
  void takeGreeting(const ForumGreeting& greeting, const std::string& gateway, const std::string& forum);
  bool answerReadAction(ReadActionState& state);
  std::string nextMailFileName(const std::string& directory);
  // Capture entries for the reads.
  int openCaptureEntry(const std::string& path);
  void writeCaptureText(int entry, const std::string& text);
  bool closeCapture(int entry);

  EngineLine& line_;
  PromptDriver& driver_;
  const EngineConfig& config_;
  events::EventLoop& loop_;
  Services& services_;
  Setup setup_;
  NavigationState nav_;
  std::time_t connectTime_ = 0;
  bool hangingUp_ = false, loggingOff_ = false;
  int mailSequence_ = 0;
  std::string mailSequenceDate_;
  std::vector<std::string> markedFiles_;   // capture files that got their marker for this forum entry
};

}  // namespace zephyn::online
