// session_engine.h: the online engine: port, receive translation, display, capture, log and error report;
// dialing and logon; the host's prompts and the commands built on them. One instance per session.
//
// Layers: the line (EngineLine: the serial line, receive translation, screen and look-back text) sits at
// the bottom; the engine reads and sends through it and turns its codes into error reports, status and
// log lines; what the line shows goes on to the capture file and the printer echo from here. Above the
// line, the prompt driver (PromptDriver: the host's lines and prompts from the look-back text, commands
// with their echo checked) reads through the engine's commReadPort, so a transfer the host starts runs
// inside its waits. The host operations (forum, messages, mail, library, sending, logon, logoff) are the
// engine's own, built on the driver; the script interpreter and the transfer runner sit above the engine
// and use its public operations.
#pragma once

#include "zephyn/events/busy_state.h"
#include "zephyn/events/event_loop.h"
#include "zephyn/online/engine_config.h"
#include "zephyn/online/engine_line.h"
#include "zephyn/online/engine_view.h"
#include "zephyn/online/file_table.h"
#include "zephyn/online/host_texts.h"
#include "zephyn/online/outgoing_item.h"
#include "zephyn/online/print_queue.h"
#include "zephyn/online/prompt_driver.h"
#include "zephyn/online/transfer_runner.h"
#include "zephyn/serial/serial_line.h"
#include "zephyn/terminal/screen.h"

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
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

// What the session did, for its summary and for telling done from not done.
struct SessionRecord {
  struct Capture {
    std::string forum, file, title;
    int messages = 0;
    bool wrote = false;   // the read put something into the file
  };
  std::vector<Capture> captures;
  std::vector<std::string> downloads;     // completed files
  std::vector<std::string> failedDownloads;
  int itemsSent = 0, itemsAbandoned = 0;
  int readActionAnswers = 0;              // per-message prompts answered so that reads went on to their end
  std::vector<std::string> sent;          // "forum: subject" of each posted item
  std::vector<std::string> inDoubt;       // "forum: subject" of each item confirmed without the host's answer
  std::vector<std::string> errors;        // "operation: message" of each error report and failure line
  std::vector<std::string> notStored;     // capture files that could not be written
  bool loggedOff = false;
};

struct EngineSetup {
  EngineConfig config;
  serial::SerialLine* line = nullptr;
  events::Clock* clock = nullptr;
  events::EventPump* pump = nullptr;
  EngineView* view = nullptr;
  prompt::Prompter* prompter = nullptr;                  // none: every question is refused
  TransferRunner* transfer = nullptr;                   // none: transfers are reported as not available
  OutgoingAnalyzer analyzeOutgoing;                     // none: the library's analysis
  std::function<std::optional<ForumDirectories>(const std::string& forum)> forumDirectories;
  // Keeps the terminal emulation and transfer priority a session ended with for the next one (none: not kept).
  std::function<void(int terminalType, int transferPriority)> saveLineOptions;
  bool automated = true;                                // an automated session (a script drives it)
  // Runs a logon script (the interpreter sits above the engine); none: logon scripts are not run.
  std::function<bool(const std::string& script)> runLogonScript;
  // A stop set from anywhere (a signal handler, another thread): works as the Cancel button at the
  // engine's next wait. Read only; none: only requestStop() and the window's Cancel stop the session.
  const std::atomic<bool>* stopRequest = nullptr;
};

class SessionEngine : private EngineLine::Listener, private PromptDriver::Engine {
 public:
  explicit SessionEngine(EngineSetup setup);
  ~SessionEngine();
  SessionEngine(const SessionEngine&) = delete;
  SessionEngine& operator=(const SessionEngine&) = delete;

  // ---- the state a step reads (a window reads snapshot()) ------------------------------------------
  bool portOpen() const { return lineLayer_.isOpen(); }
  bool connected() const { return lineLayer_.connected(); }
  int returnCode() const { return returnCode_; }       // the last line or host failure code (0: none)
  long baudRate() const { return lineLayer_.parameters().baudRate; }
  bool checkCarrier() const { return lineLayer_.parameters().checkCarrier; }
  bool printerEcho() const { return printerEcho_; }
  bool automated() const { return automated_; }
  int terminalType() const { return lineLayer_.terminalType(); }   // 0 TTY, 1 ANSI
  int transferPriority() const { return transferPriority_; }
  void setTransferPriority(int priority);              // clamped; kept for the next session at close
  // LabelTime shows the connect time with its seconds ("ShowElapsedSeconds").
  void setShowElapsedSeconds(bool on) { showElapsedSeconds_ = on; }
  const NavigationState& navigation() const { return nav_; }
  // The forum flags a script's GO, JOIN and RESETFLAGS change, and a state set whole (scripts' tests).
  void setForumFlags(bool joined, bool messagesWaiting);
  void setNavigation(const NavigationState& state) { nav_ = state; }
  // What the host sent that no step has taken yet (the prompt matcher's look-back).
  const std::string& received() const { return lineLayer_.received(); }
  // The request the next transfer the host starts is for (set before the command that starts it).
  void expectTransfer(const TransferRequest& request) { pendingRequest_ = request; }

  // ---- the line (communications and terminal) ------------------------------------------------------
  bool initialize();
  int commOpen();
  int commChangePort();
  void closePort(bool hideWindow = false);
  int commClrRecvQ();
  int commClrXmitQ();
  int commPutChar(const std::string& text);
  int commPutString(const std::string& text);
  void commReadPort();
  void commRegister();
  void commTermType(int type);
  int commSetFilter(bool active);
  // LOADFILTER: the standard translation, then the pairs of a filter file (native path).
  bool loadFilterFile(const std::string& path);
  void termLocalEcho(const std::string& text);
  bool delay(long milliseconds);
  void showStatus(const std::string& text);
  void showStateWord(const std::string& word);
  void refreshLabels();
  void writeLog(const std::string& text);
  void reportError(const std::string& operation);
  void cancelSession();            // the Cancel button
  bool cancelled() const { return cancel_.requested(); }
  void requestCancel() { cancel_.request(); }
  // The Cancel button pressed from a signal handler or another thread: only a lock-free flag is set;
  // the engine runs cancelSession() at its next wait, on its own thread.
  void requestStop() noexcept { stopRequested_.store(true, std::memory_order_relaxed); }

  // ---- what a window shows --------------------------------------------------------------------------
  // The whole shown state at once; every change is also sent to EngineView::snapshotChanged.
  EngineSnapshot snapshot() const;
  // True while a wait of the engine is on the stack (window events then run from inside it). Long
  // operations hold a BusyScope around their waits so a window hears one change for the whole of them.
  bool busy() const { return busy_.busy(); }
  class BusyScope {
   public:
    explicit BusyScope(SessionEngine& e) : scope_(e.busy_) {}

   private:
    events::BusyState::Scope scope_;
  };
  // The line's descriptor that turns readable when bytes arrive (-1: closed, or poll the line).
  int lineDescriptor() const { return setup_.line ? setup_.line->readableDescriptor() : -1; }
  // The transfer panel: shown while a transfer runs, with its progress.
  void showTransfer(bool visible);
  void showTransferProgress(const TransferView& progress);

  // Capture (CAPTURE command, menu): file is a native path; false when no entry is free.
  bool captureOn(const std::string& path, bool overwrite);
  void captureOff();
  void setPrinterEcho(bool on);
  // The printer failed: echo goes off with "Printer Error Echo turned OFF!"; the session goes on.
  void printerFailed();
  // New configuration values (after a settings dialog): labels and, with commChangePort, the line follow.
  void replaceConfiguration(EngineConfig config);
  PrintQueue& printQueue() { return print_; }

  // ---- dialing and logon --------------------------------------------------------------------------
  bool sendModemCommand(const std::string& command);
  int dial();
  void hangUp();
  void escapeSequence();
  bool cisLogon();
  void drainInput();

  // ---- host prompts and commands ------------------------------------------------------------------
  // The next line (kind 0) or prompt (its kind); see PromptDriver.
  int cisGetToken(std::string& text) { return prompts_.getToken(text); }
  // The same, but a host that stays quiet past "MaximumCisResponseTime" is the caller's business:
  // *quiet is set and kNoPrompt returned, without an error report (a dialogue the engine does not
  // know waits for text: the item is given up, the session goes on).
  int cisGetToken(std::string& text, bool* quiet) { return prompts_.getToken(text, quiet); }
  int getToken(std::string& text) { return prompts_.getPrompt(text); }   // lines passed over up to a prompt
  bool cisSendCommand(const std::string& command) { return prompts_.sendCommand(command); }
  std::string readResponse(long milliseconds) { return prompts_.readResponse(milliseconds); }
  bool enterForum(const std::string& forum);
  bool join();
  bool goLibrary(const std::string& number);
  bool goMessages();
  bool enterMail();
  bool readMail(const std::string& captureFile);
  bool readMessages(const std::string& command, const std::string& captureFile, const std::string& title);
  bool readAnnouncements(const std::string& captureFile);
  bool download(const std::string& fileName, const std::string& ownerTag, const std::string& localDirectory);
  bool sendMail(const std::string& outgoingFile);
  bool sendMessages(const std::string& outgoingFile);
  void logoff(bool closeAfterwards);
  void writeMarker(int fileEntry, const std::string& title, const std::string& lastField = "");

  // ---- services for the interpreter and the transfer ------------------------------------------------
  const EngineConfig& config() const { return setup_.config; }
  // Overwrites the engine's copy of the password (the session is over; masking needs it no longer).
  void wipeSecrets();
  EngineView& view() { return *setup_.view; }
  EngineQuestions& prompter() { return questions_; }
  events::EventLoop& loop() { return loop_; }
  std::time_t wallTime() const { return setup_.clock->wallTime(); }
  serial::SerialLine& line() { return *setup_.line; }
  terminal::Screen& screen() { return lineLayer_.screen(); }
  FileTable& files() { return files_; }
  SessionRecord& record() { return record_; }
  // A stored path ("&ZephynPath\...", "C:\...", "\..." or native) as a native path.
  std::string nativePath(const std::string& stored) const;
  // Texts that must never be shown, logged or captured have the password masked.
  std::string masked(const std::string& text) const;
  bool errorReported() const { return errorReported_; }
  const std::string& lastErrorTitle() const { return lastErrorTitle_; }
  const std::string& lastErrorMessage() const { return lastErrorMessage_; }
  bool lineLost();                 // the link itself is gone (a pseudo-terminal or socket peer closed, or NO CARRIER)
  bool linkGone();                 // the port or its peer is gone: no modem left to talk to
  void setScriptLabel(const std::string& text);
  void setLogonScriptRunner(std::function<bool(const std::string&)> run) { setup_.runLogonScript = std::move(run); }
  // A failure that leaves the session running: logged with "ERROR: ", captured, shown, and recorded among
  // the session's errors unless it is only a note (a missing outbox: nothing was waiting to be sent).
  void commandFailed(const std::string& text, bool isError = true);

  // While one lives the host may send lines for as long as it likes before its prompt (a read into a
  // capture, a script's own waits). Elsewhere a host that talks on without coming to a prompt is reported
  // once it has done so for ten times "MaximumCisResponseTime" since the engine last sent anything.
  class LongOutput {
   public:
    explicit LongOutput(SessionEngine& e) : e_(e), was_(e.prompts_.allowLongOutput(true)) {}
    ~LongOutput() { e_.prompts_.allowLongOutput(was_); }
    LongOutput(const LongOutput&) = delete;
    LongOutput& operator=(const LongOutput&) = delete;

   private:
    SessionEngine& e_;
    bool was_;
  };

 private:
  struct TokenState;
  void takeLineParameters();
  int clearQueue(bool receive);
  bool hasCompleteLine() const { return lineLayer_.hasCompleteLine(); }
  std::string takeLine() { return lineLayer_.takeLine(); }
  bool waitForLine(long milliseconds) { return prompts_.waitForLine(milliseconds); }
  std::string runTransfer(const std::string& fromEnq);   // the bytes from a further ENQ in what followed
  // What the line tells the engine (EngineLine::Listener).
  void shown(const std::string& text) override;
  void screenChanged(terminal::RowRange rows) override;
  void carrierLost(const std::string& noCarrier) override;
  // What the prompt driver needs from the engine (PromptDriver::Engine).
  void readPort() override { commReadPort(); }
  int sendText(const std::string& text) override { return commPutString(text); }
  void failed(const std::string& operation, int code) override;
  bool hasFailed() const override { return errorReported_; }
  void logLine(const std::string& text) override { writeLog(text); }
  bool takeTransferEnded() override;
  void captureNotStored(const std::string& path, int error);
  bool closeCapture(int entry);
  struct ReadActionState {
    int answers = 0, idle = 0;
    long linesSeen = 0, linesAtLast = -1;
  };
  bool answerReadAction(ReadActionState& state);
  int modemWaitForConnection(std::string& response);
  bool wakeHost();
  int answerLogonQuestions();
  int readGreeting(bool& accepted, bool& sentGoTop, std::string& promptText);
  void writeCaptureText(int entry, const std::string& text);
  void flushHeldDisplay() { lineLayer_.flushHeld(); }
  int openCaptureEntry(const std::string& path);
  void forumDirectoriesFor(const std::string& forum);
  void writeNewsFlash(const std::string& flash);
  void takeGreeting(const ForumGreeting& greeting, const std::string& gateway, const std::string& forum);
  bool expectPrompt(int kind, std::string& text);
  bool abandonItem();
  std::string nextMailFileName(const std::string& directory);

  // The pump every wait of the engine goes through: it marks the engine busy while window events run,
  // and turns a stop request into the Cancel button on the engine's own thread.
  class WaitPump : public events::EventPump {
   public:
    WaitPump(SessionEngine& e, events::EventPump& inner) : e_(e), inner_(inner) {}
    void pump() override;

   private:
    SessionEngine& e_;
    events::EventPump& inner_;
  };
  void announce();   // sends the snapshot to the view

  int returnCode_ = 0;
  bool readBusy_ = false;          // a read (and the transfer it started) is under way
  bool printerEcho_ = false;
  int captureFile_ = -1;
  int logFile_ = -1;
  int transferPriority_ = 0;
  std::time_t connectTime_ = 0;
  std::string statusMessage_;
  NavigationState nav_;
  bool automated_ = true;
  bool showElapsedSeconds_ = true;

  EngineSetup setup_;
  events::CancelRequest cancel_;
  std::atomic<bool> stopRequested_{false};
  events::BusyState busy_;
  std::unique_ptr<WaitPump> waitPump_;
  events::EventLoop loop_;
  EngineLine lineLayer_;
  PromptDriver prompts_;
  EngineQuestions questions_;
  std::string shownStateWord_;
  bool transferShown_ = false;
  TransferView transferShownProgress_;
  FileTable files_;
  PrintQueue print_;
  SessionRecord record_;
  StatusLabels labels_;
  bool closing_ = false, hangingUp_ = false, loggingOff_ = false;
  bool errorReported_ = false;
  std::string errorDetail_;   // what the failing line said beyond its code, for the next error report
  std::string lastErrorTitle_, lastErrorMessage_;
  bool transferRan_ = false;
  unsigned transfersRun_ = 0;   // every transfer that ran, for a caller that must know one ran during its wait
  TransferOutcome lastTransfer_;
  TransferRequest pendingRequest_;
  std::string captureName_;
  int mailSequence_ = 0;
  std::string mailSequenceDate_;
  std::string lastAnnouncementTitle_;
  std::time_t markerForumEntry_ = 0;
  std::vector<std::string> markedFiles_;   // capture files that got their marker for this forum entry
};

}  // namespace zephyn::online
