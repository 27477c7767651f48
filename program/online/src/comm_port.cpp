// comm_port.cpp: the engine's start-up, port opening, parameter change, close sequence, queues and sending,
// through the line layer, with the line's codes turned into error reports.
#include "zephyn/online/session_engine.h"

#include "clock_text.h"
#include "text_util.h"
#include "zephyn/files/native_path.h"
#include "zephyn/online/comm_error_text.h"
#include "zephyn/serial/return_codes.h"

#include <cstring>

namespace zephyn::online {

namespace {

events::EventPump& pumpOf(EngineSetup& s) {
  static events::HeadlessPump headless;
  return s.pump ? *s.pump : headless;
}
events::Clock& clockOf(EngineSetup& s) {
  static events::SystemClock system;
  return s.clock ? *s.clock : system;
}
// An engine given no view shows nothing; its error reports stay in the activity log and the record.
class NobodyToShow : public EngineView {
 public:
  void errorBox(const std::string&, const std::string&) override {}
};
EngineView& viewOf(EngineSetup& s) {
  static NobodyToShow silent;
  return s.view ? *s.view : silent;
}
// An engine given no prompter has nobody to ask: every question is refused (no button, no file), so a
// question such as "&Cancel;&Replace" can never be answered by itself.
class NobodyToAsk : public prompt::Prompter {
 public:
  int ask(std::string_view, std::string_view, std::string_view, prompt::PromptIcon) override { return 0; }
  std::optional<prompt::FileAnswer> chooseFile(const prompt::FileRequest&) override { return std::nullopt; }
};

prompt::Prompter& prompterOf(EngineSetup& s) {
  static NobodyToAsk nobody;
  return s.prompter ? *s.prompter : nobody;
}

HostOperations::Setup hostSetupOf(const EngineSetup& s) { return {s.automated, s.forumDirectories, s.analyzeOutgoing}; }

}  // namespace

SessionEngine::SessionEngine(EngineSetup setup)
    : setup_(std::move(setup)),
      waitPump_(std::make_unique<WaitPump>(*this, pumpOf(setup_))),
      loop_{clockOf(setup_), *waitPump_, cancel_},
      lineLayer_(setup_.line, setup_.config, loop_, *this),
      prompts_(lineLayer_, setup_.config, loop_, *this),
      host_(lineLayer_, prompts_, setup_.config, loop_, *this, hostSetupOf(setup_)),
      questions_(prompterOf(setup_)) {
  setup_.clock = &loop_.clock;
  setup_.pump = &pumpOf(setup_);
  setup_.view = &viewOf(setup_);
  setup_.prompter = &prompterOf(setup_);
  transferPriority_ = clampTransferPriority(setup_.config.options.transferPriority);
  takeLineParameters();
  labels_.script = "Script: [None]";
  busy_.onChange([this](bool busy) {
    view().busyChanged(busy);
    announce();
  });
}

void SessionEngine::WaitPump::pump() {
  bool stop = e_.stopRequested_.exchange(false, std::memory_order_relaxed) ||
              (e_.setup_.stopRequest && e_.setup_.stopRequest->load(std::memory_order_relaxed));
  if (stop && !e_.cancelled()) e_.cancelSession();
  events::BusyState::Scope busy(e_.busy_);
  inner_.pump();
}

SessionEngine::~SessionEngine() {
  files_.closeAll();
  wipeSecrets();
}

void SessionEngine::wipeSecrets() {
  std::string& secret = setup_.config.user.password;
  if (secret.capacity() > 0) ::explicit_bzero(secret.data(), secret.capacity());
  secret.clear();
}

// The line parameters and the port label, from the communications settings.
void SessionEngine::takeLineParameters() {
  lineLayer_.takeParameters();
  labels_.port = portLabel(setup_.config.comm, lineLayer_.parameters());
}

std::string SessionEngine::nativePath(const std::string& stored) const {
  return files::nativePath(stored, setup_.config.programDirectory);
}

bool SessionEngine::initialize() {
  cancel_.clear();
  returnCode_ = 0;
  errorReported_ = false;
  prompts_.restartAnswerTime();
  captureOff();
  std::string logDir = nativePath(setup_.config.directories.control);
  if (logDir.empty()) logDir = setup_.config.programDirectory;
  if (setup_.config.options.logActivity) logFile_ = files_.open(logDir + "/" + activityLogName(wallTime()), 0);
  showStateWord("INITIALIZE");
  setScriptLabel("Script: [None]");
  commRegister();
  if (commOpen() != 0) return false;
  showStatus("1. Setting Communication Filter");
  if (commSetFilter(true) != 0) return false;
  showStatus("2. Clearing Receive Queue");
  if (commClrRecvQ() != 0) return false;
  showStatus("3. Clearing Transmit Queue");
  if (commClrXmitQ() != 0) return false;
  showStatus("Terminal Session Now Open");
  return true;
}

int SessionEngine::commOpen() {
  if (lineLayer_.takeOpenDevice()) return 0;
  showStateWord("OPEN PORT");
  returnCode_ = lineLayer_.open();
  if (returnCode_ != 0) {
    // The line can say more than its code (the program that holds the port): the report leads with that.
    errorDetail_ = lineLayer_.openFailure();
    reportError("CommOpen");
    errorDetail_.clear();
    return returnCode_;
  }
  showStatus("Terminal Session Now Open");
  return 0;
}

int SessionEngine::commChangePort() {
  takeLineParameters();
  returnCode_ = lineLayer_.change();
  if (returnCode_ != 0) reportError("CommChangePort");
  refreshLabels();
  return returnCode_;
}

void SessionEngine::closePort(bool hideWindow) {
  if (closing_ || !portOpen()) return;
  closing_ = true;
  flushHeldDisplay();
  host_.hangUp();
  lineLayer_.close();
  showStateWord("CLOSE PORT");
  writeLog("DISCONNECTED: ");
  captureOff();
  setPrinterEcho(false);
  showStatus("Terminal Session Now Closed");
  // The pause lets the closing status be read; it is not a wait for the line, so a cancel does not skip
  // writing the settings below.
  events::CancelRequest none;
  events::EventLoop{loop_.clock, loop_.pump, none}.sleep(1000);
  if (hideWindow || cancelled()) view().windowState(WindowState::Minimized);
  if (setup_.saveLineOptions) setup_.saveLineOptions(terminalType(), transferPriority_);
  closing_ = false;
}

int SessionEngine::commClrRecvQ() {
  lineLayer_.clearReceived();
  return clearQueue(true);
}

int SessionEngine::commClrXmitQ() { return clearQueue(false); }

int SessionEngine::clearQueue(bool receive) {
  if (!portOpen()) return 0;
  returnCode_ = receive ? lineLayer_.clearReceive() : lineLayer_.clearTransmit();
  if (returnCode_ != 0) reportError(receive ? "CommClrRecvQ" : "CommClrXmitQ");
  return returnCode_;
}

int SessionEngine::commPutChar(const std::string& text) {
  if (int rc = lineLayer_.putChar(text)) {
    returnCode_ = rc;
    reportError("CommPutChar");
    return rc;
  }
  return 0;
}

int SessionEngine::commPutString(const std::string& text) {
  if (!portOpen()) return 0;
  prompts_.restartAnswerTime();
  if (int rc = lineLayer_.putString(text)) {
    returnCode_ = rc;
    reportError("CommPutString");
    return rc;
  }
  return 0;
}

void SessionEngine::commRegister() { commTermType(terminalType()); }

void SessionEngine::commTermType(int type) { lineLayer_.setTerminalType(type); }

int SessionEngine::commSetFilter(bool active) { return lineLayer_.setFilter(active); }

bool SessionEngine::loadFilterFile(const std::string& path) { return lineLayer_.loadFilterFile(path); }

bool SessionEngine::lineLost() { return lineLayer_.lost(); }

}  // namespace zephyn::online
