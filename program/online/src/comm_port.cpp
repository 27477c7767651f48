// comm_port.cpp: the engine's start-up, port opening, parameter change, close sequence, queues and sending.
#include "zephyn/online/session_engine.h"

#include "clock_text.h"
#include "text_util.h"
#include "zephyn/files/native_path.h"
#include "zephyn/online/comm_error_text.h"
#include "zephyn/serial/return_codes.h"

#include <cstring>
#include <fstream>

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
EngineView& viewOf(EngineSetup& s) {
  static EngineView silent;
  return s.view ? *s.view : silent;
}
// An engine given no prompter has nobody to ask: every question is refused (no button, no file), so a
// question such as "&Cancel;&Replace" can never be answered by itself.
class NobodyToAsk : public EnginePrompter {
 public:
  std::optional<std::string> chooseFile(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  int ask(const std::string&, const std::string&, const std::string&) override { return 0; }
};

EnginePrompter& prompterOf(EngineSetup& s) {
  static NobodyToAsk nobody;
  return s.prompter ? *s.prompter : nobody;
}

constexpr int kQueueClearRounds = 50;

}  // namespace

SessionEngine::SessionEngine(EngineSetup setup)
    : setup_(std::move(setup)),
      waitPump_(std::make_unique<WaitPump>(*this, pumpOf(setup_))),
      loop_{clockOf(setup_), *waitPump_, cancel_} {
  setup_.clock = &loop_.clock;
  setup_.pump = &pumpOf(setup_);
  setup_.view = &viewOf(setup_);
  setup_.prompter = &prompterOf(setup_);
  if (!setup_.analyzeOutgoing) setup_.analyzeOutgoing = analyzeWithLibrary;
  automated_ = setup_.automated;
  terminalType_ = setup_.config.options.terminalType == 1 ? 1 : 0;
  transferPriority_ = clampTransferPriority(setup_.config.options.transferPriority);
  screen_ = terminal::makeScreen(terminalType_ == 1 ? terminal::Emulation::Ansi : terminal::Emulation::Tty);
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
  LineParameters p = deriveLineParameters(setup_.config.comm);
  port_ = p.port;
  baudRate_ = p.baudRate;
  parity_ = p.parity;
  stopBits_ = p.stopBits;
  dataBits_ = p.dataBits;
  checkCarrier_ = p.checkCarrier;
  labels_.port = portLabel(setup_.config.comm, p);
}

std::string SessionEngine::nativePath(const std::string& stored) const {
  return files::nativePath(stored, setup_.config.programDirectory);
}

bool SessionEngine::initialize() {
  cancel_.clear();
  returnCode_ = 0;
  errorReported_ = false;
  answerStart_ = loop_.clock.now();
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
  if (line().status().open) {
    portOpen_ = true;
    return 0;
  }
  showStateWord("OPEN PORT");
  serial::LineSettings s{baudRate_, parity_, dataBits_, stopBits_};
  returnCode_ = line().open(setup_.config.comm.portName, s);
  if (returnCode_ != 0) {
    // The line can say more than its code (the program that holds the port): the report leads with that.
    errorDetail_ = line().openFailure();
    reportError("CommOpen");
    errorDetail_.clear();
    return returnCode_;
  }
  line().setBufferSizes(setup_.config.options.receiveBufferSize, setup_.config.options.transmitBufferSize);
  line().setDtr(true);
  portOpen_ = true;
  showStatus("Terminal Session Now Open");
  return 0;
}

int SessionEngine::commChangePort() {
  takeLineParameters();
  returnCode_ = line().change(serial::LineSettings{baudRate_, parity_, dataBits_, stopBits_});
  if (returnCode_ != 0) reportError("CommChangePort");
  refreshLabels();
  return returnCode_;
}

void SessionEngine::closePort(bool hideWindow) {
  if (closing_ || !portOpen_) return;
  closing_ = true;
  flushHeldDisplay();
  hangUp();
  line().close();
  showStateWord("CLOSE PORT");
  writeLog("DISCONNECTED: ");
  portOpen_ = false;
  connected_ = false;
  captureOff();
  setPrinterEcho(false);
  showStatus("Terminal Session Now Closed");
  // The pause lets the closing status be read; it is not a wait for the line, so a cancel does not skip
  // writing the settings below.
  events::CancelRequest none;
  events::EventLoop{loop_.clock, loop_.pump, none}.sleep(1000);
  if (hideWindow || cancelled()) view().windowState(WindowState::Minimized);
  if (setup_.saveLineOptions) setup_.saveLineOptions(terminalType_, transferPriority_);
  closing_ = false;
}

int SessionEngine::commClrRecvQ() {
  received_.clear();
  return clearQueue(true);
}

int SessionEngine::commClrXmitQ() { return clearQueue(false); }

// Clears a queue again until the line reports it empty (within reason).
int SessionEngine::clearQueue(bool receive) {
  if (!portOpen_) return 0;
  for (int round = 0; round < kQueueClearRounds; ++round) {
    returnCode_ = receive ? line().clearReceive() : line().clearTransmit();
    if (returnCode_ != 0) {
      reportError(receive ? "CommClrRecvQ" : "CommClrXmitQ");
      return returnCode_;
    }
    serial::BufferStatus st;
    line().bufferStatus(st);
    if ((receive ? st.receive : st.transmit) == 0) break;
  }
  return 0;
}

int SessionEngine::commPutChar(const std::string& text) {
  for (char c : text) {
    if (!portOpen_) return 0;
    int rc = line().send(std::string_view(&c, 1));
    if (rc != 0) {
      returnCode_ = rc;
      reportError("CommPutChar");
      return rc;
    }
    delay(setup_.config.timing.minModemCharDelayMs);
    if (cancelled()) return 0;
  }
  return 0;
}

int SessionEngine::commPutString(const std::string& text) {
  if (!portOpen_) return 0;
  answerStart_ = loop_.clock.now();
  // A text longer than the transmit buffer goes in buffer-sized pieces, so long lines are never refused.
  size_t piece = line().transmitBufferSize();
  for (size_t at = 0; at < text.size(); at += piece) {
    int rc = line().send(std::string_view(text).substr(at, piece));
    if (rc != 0) {
      returnCode_ = rc;
      reportError("CommPutString");
      return rc;
    }
  }
  return 0;
}

void SessionEngine::commRegister() { commTermType(terminalType_); }

void SessionEngine::commTermType(int type) {
  int wanted = type == 1 ? 1 : 0;
  if (wanted != static_cast<int>(screen_->emulation())) {
    screen_ = terminal::makeScreen(wanted == 1 ? terminal::Emulation::Ansi : terminal::Emulation::Tty);
  }
  terminalType_ = wanted;
  screen_->onChange([this](terminal::RowRange rows) { view().screenChanged(rows.first, rows.last); });
  // Cursor reports and the like go back to the host as typed keys.
  screen_->onAnswer([this](std::string_view bytes) {
    if (portOpen_) line().send(bytes);
  });
}

int SessionEngine::commSetFilter(bool active) {
  if (active)
    filter_.installStandard();
  else
    filter_.clearAll();
  return 0;
}

bool SessionEngine::loadFilterFile(const std::string& path) {
  commSetFilter(true);
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string lineText;
  while (std::getline(in, lineText)) {
    lineText = trimRight(lineText);
    if (lineText.empty() || lineText[0] == ';' || lineText.find('=') == std::string::npos) continue;
    unsigned char byte;
    std::string replacement;
    if (serial::parseFilterLine(lineText, byte, replacement)) filter_.set(byte, replacement);
  }
  return true;
}

bool SessionEngine::lineLost() { return noCarrierHeard_ || linkGone(); }

bool SessionEngine::linkGone() {
  if (!portOpen_) return true;
  serial::LineStatus st = line().status();
  return !st.open || (!st.carrier && st.linkLost);
}

}  // namespace zephyn::online
