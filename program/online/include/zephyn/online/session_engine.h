// session_engine.h: the online engine: the port and what it shows, the capture, log and error report, composing
// the line, the prompt driver and the host operations. One instance per session.
//
// Layers: the line (EngineLine: the serial line, receive translation, screen and look-back text) sits at
// the bottom; the engine reads and sends through it and turns its codes into error reports, status and
// log lines; what the line shows goes on to the capture file and the printer echo from here. Above the
// line, the prompt driver (PromptDriver: the host's lines and prompts from the look-back text, commands
// with their echo checked) reads through the engine's commReadPort, so a transfer the host starts runs
// inside its waits. The host operations (HostOperations: dialing, logon, forums, messages, mail, library,
// downloads, sending, logoff) sit on the driver and the line and reach the engine only through its
// services (reports, status, state word, log, capture files, the session record). The engine composes
// both; the script interpreter, the session runners and the transfer runner sit above it and drive the
// host operations and the driver directly (host(), driver()). A window reads snapshot() and hears
// EngineView.
#pragma once

#include "zephyn/events/busy_state.h"
#include "zephyn/events/event_loop.h"
#include "zephyn/online/engine_config.h"
#include "zephyn/online/engine_line.h"
#include "zephyn/online/engine_view.h"
#include "zephyn/online/file_table.h"
#include "zephyn/online/host_operations.h"
#include "zephyn/online/host_texts.h"
#include "zephyn/online/outgoing_item.h"
#include "zephyn/online/print_queue.h"
#include "zephyn/online/prompt_driver.h"
#include "zephyn/online/session_record.h"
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

class SessionEngine : private EngineLine::Listener, private PromptDriver::Engine, private HostOperations::Services {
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
  int terminalType() const { return lineLayer_.terminalType(); }   // 0 TTY, 1 ANSI
  int transferPriority() const { return transferPriority_; }
  void setTransferPriority(int priority);              // clamped; kept for the next session at close
  // LabelTime shows the connect time with its seconds ("ShowElapsedSeconds").
  void setShowElapsedSeconds(bool on) { showElapsedSeconds_ = on; }
  // What the host sent that no step has taken yet (the prompt matcher's look-back).
  const std::string& received() const { return lineLayer_.received(); }

  // ---- the line (communications and terminal) ------------------------------------------------------
  bool initialize();
  int commChangePort();
  void closePort(bool hideWindow = false);
  int commPutString(const std::string& text);
  void commReadPort();
  void commTermType(int type);
  // LOADFILTER: the standard translation, then the pairs of a filter file (native path).
  bool loadFilterFile(const std::string& path);
  bool delay(long milliseconds);
  void showStatus(const std::string& text) override;
  void showStateWord(const std::string& word) override;
  void refreshLabels() override;
  void writeLog(const std::string& text);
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

  // ---- the layers a caller drives directly -----------------------------------------------------------
  // The host operations (dialing, logon, forums, reads, downloads, sending, logoff) and the prompt driver
  // (the host's lines and prompts, commands with their echo checked).
  HostOperations& host() { return host_; }
  const HostOperations& host() const { return host_; }
  PromptDriver& driver() { return prompts_; }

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
  FileTable& files() override { return files_; }
  SessionRecord& record() override { return record_; }
  // A stored path ("&ZephynPath\...", "C:\...", "\..." or native) as a native path.
  std::string nativePath(const std::string& stored) const;
  // Texts that must never be shown, logged or captured have the password masked.
  std::string masked(const std::string& text) const;
  bool errorReported() const { return errorReported_; }
  const std::string& lastErrorTitle() const { return lastErrorTitle_; }
  const std::string& lastErrorMessage() const { return lastErrorMessage_; }
  bool lineLost();                 // the link itself is gone (a pseudo-terminal or socket peer closed, or NO CARRIER)
  void setScriptLabel(const std::string& text);
  void setLogonScriptRunner(std::function<bool(const std::string&)> run) { setup_.runLogonScript = std::move(run); }
  // A failure that leaves the session running: logged with "ERROR: ", captured, shown, and recorded among
  // the session's errors unless it is only a note (a missing outbox: nothing was waiting to be sent).
  using HostOperations::Services::commandFailed;

 private:
  // The line's steps with their failures reported (the public ones above are those callers use).
  int commOpen();
  int commClrRecvQ();
  int commClrXmitQ();
  int commPutChar(const std::string& text);
  void commRegister();
  int commSetFilter(bool active);
  // The error report: logged, recorded, shown, and the port closed (the first report is the cause).
  void reportError(const std::string& operation);
  void takeLineParameters();
  int clearQueue(bool receive);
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
  // What the host operations need from the engine (HostOperations::Services; the rest are public above).
  int putChar(const std::string& text) override { return commPutChar(text); }
  int putString(const std::string& text) override { return commPutString(text); }
  int clearReceiveQueue() override { return commClrRecvQ(); }
  int clearTransmitQueue() override { return commClrXmitQ(); }
  void closeLine() override { closePort(false); }
  void setReturnCode(int code) override { returnCode_ = code; }
  void captureNotStored(const std::string& path, int error) override;
  void reportCommandFailure(const std::string& text, bool isError) override;
  EngineQuestions& questions() override { return questions_; }
  bool runLogonScript(const std::string& script) override {
    return setup_.runLogonScript && setup_.runLogonScript(script);
  }
  // The request the next transfer the host starts is for (set before the command that starts it).
  void expectTransfer(const TransferRequest& request) override { pendingRequest_ = request; }
  unsigned transfersRun() const override { return transfersRun_; }
  const TransferOutcome& lastTransfer() const override { return lastTransfer_; }
  void flushHeldDisplay() { lineLayer_.flushHeld(); }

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
  std::string statusMessage_;
  bool showElapsedSeconds_ = true;

  EngineSetup setup_;
  events::CancelRequest cancel_;
  std::atomic<bool> stopRequested_{false};
  events::BusyState busy_;
  std::unique_ptr<WaitPump> waitPump_;
  events::EventLoop loop_;
  EngineLine lineLayer_;
  PromptDriver prompts_;
  HostOperations host_;
  EngineQuestions questions_;
  std::string shownStateWord_;
  bool transferShown_ = false;
  TransferView transferShownProgress_;
  FileTable files_;
  PrintQueue print_;
  SessionRecord record_;
  StatusLabels labels_;
  bool closing_ = false;
  bool errorReported_ = false;
  std::string errorDetail_;   // what the failing line said beyond its code, for the next error report
  std::string lastErrorTitle_, lastErrorMessage_;
  bool transferRan_ = false;
  unsigned transfersRun_ = 0;   // every transfer that ran, for a caller that must know one ran during its wait
  TransferOutcome lastTransfer_;
  TransferRequest pendingRequest_;
  std::string captureName_;
};

}  // namespace zephyn::online
