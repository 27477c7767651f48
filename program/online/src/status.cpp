// status.cpp: status line, state word and labels, the activity log, the error report, cancel, capture, printer echo.
#include "zephyn/online/session_engine.h"

#include "clock_text.h"
#include "path_util.h"
#include "text_util.h"
#include "zephyn/online/comm_error_text.h"

#include <cstdio>
#include <cstring>

namespace zephyn::online {

bool SessionEngine::delay(long milliseconds) { return loop_.sleep(milliseconds); }

void SessionEngine::showStatus(const std::string& text) {
  // Masked before it is kept, since `snapshot()` hands out this same member.
  statusMessage_ = masked(text);
  view().status(statusMessage_);
  announce();
}

void SessionEngine::showStateWord(const std::string& word) {
  shownStateWord_ = word;
  view().stateWord(word);
  announce();
}

void SessionEngine::showTransfer(bool visible) {
  transferShown_ = visible;
  // Showing the display starts from empty figures, so the snapshot announced below does not carry
  // those of an earlier transfer; hiding it leaves the last figures in place.
  if (visible) transferShownProgress_ = TransferView{};
  view().transferShown(visible);
  announce();
}

void SessionEngine::showTransferProgress(const TransferView& progress) {
  transferShownProgress_ = progress;
  view().transferProgress(progress);
  announce();
}

// Combines the values last shown with the live state of port, host and cancel flag. A negative
// `captureFile_` means no capture is open, and the file name is then reported empty.
EngineSnapshot SessionEngine::snapshot() const {
  EngineSnapshot s;
  s.stateWord = shownStateWord_;
  s.status = statusMessage_;
  s.labels = labels_;
  s.portOpen = portOpen();
  s.connected = connected();
  s.connectTime = host_.connectTime();
  s.capturing = captureFile_ >= 0;
  s.captureFile = captureFile_ >= 0 ? captureName_ : std::string();
  s.printerEcho = printerEcho_;
  s.transferShown = transferShown_;
  s.transfer = transferShownProgress_;
  s.busy = busy_.busy();
  s.cancelRequested = cancelled();
  return s;
}

void SessionEngine::setTransferPriority(int priority) { transferPriority_ = clampTransferPriority(priority); }

// Sends the complete state each time, so the methods here call it only after they have updated
// their members.
void SessionEngine::announce() { view().snapshotChanged(snapshot()); }

void SessionEngine::setScriptLabel(const std::string& text) {
  labels_.script = masked(text);
  refreshLabels();
}

void SessionEngine::refreshLabels() {
  const EngineConfig& c = setup_.config;
  labels_.capture = "Capture: " + (captureFile_ >= 0 ? baseName(captureName_) : std::string("[Off]"));
  labels_.printer = std::string("Printer Echo: ") + (printerEcho_ ? "[ON]" : "[Off]");
  labels_.phone = "Phone# " + (trim(c.dialing.number).empty() ? std::string("[None]") : c.dialing.number);
  // The trim decides only whether both parts are blank: the joining blank alone would otherwise
  // make the text non-empty.
  std::string who = trim(c.user.name + " " + c.user.userId);
  labels_.userId = who.empty() ? "UserId: [None]" : c.user.name + " " + c.user.userId;
  std::time_t now = wallTime();
  std::time_t connectTime = host_.connectTime();
  // A connect time of 0 counts as not connected; subtracting it would show the whole time since
  // the epoch as elapsed.
  long elapsed = connectTime ? static_cast<long>(now - connectTime) : 0;
  labels_.time = dateMMDDYY(now) + " " + timeHHMM(now) + " - " + elapsedText(elapsed, showElapsedSeconds_);
  view().labels(labels_);
  announce();
}

void SessionEngine::writeLog(const std::string& text) {
  if (logFile_ < 0) return;
  std::time_t now = wallTime();
  files_.write(logFile_, dateMMDDYY(now) + " " + timeHHMMSS(now) + " " + masked(text) + "\r\n");
}

// Builds its message from `returnCode_` and `errorDetail_`, so callers set these first. A
// cancelled session gets "User Cancelled!" in place of either and no error box, but the error is
// still recorded and logged and the port closed.
void SessionEngine::reportError(const std::string& operation) {
  std::string message = cancelled() ? "User Cancelled!" : CommErrorText(returnCode_);
  if (!cancelled() && !errorDetail_.empty()) message = errorDetail_ + "\n" + message;
  // The first report is the cause; what fails after it (the port is closed by then) is kept as well.
  if (!errorReported_) {
    lastErrorTitle_ = operation + " COMMUNICATIONS ERRORS";
    lastErrorMessage_ = message;
  }
  errorReported_ = true;
  record_.errors.push_back(operation + ": " + message);
  writeLog("ERROR: " + operation + " " + message);
  closePort(false);
  if (!cancelled()) view().errorBox(operation + " COMMUNICATIONS ERRORS", message);
  lineLayer_.clearReceived();
}

void SessionEngine::failed(const std::string& operation, int code) {
  returnCode_ = code;
  reportError(operation);
}

void SessionEngine::cancelSession() {
  // A repeated cancel does nothing, so the log entry and the closing of the port happen once.
  if (cancelled()) return;
  requestCancel();
  // An error code that is already set stays, so the cancel does not hide an earlier failure.
  if (returnCode_ == 0) returnCode_ = kCancelled;
  writeLog("User Cancelled!");
  closePort(true);
}

bool SessionEngine::captureOn(const std::string& path, bool overwrite) {
  // Ends a running capture first; otherwise its handle would be overwritten below and never
  // closed.
  captureOff();
  if (overwrite) std::remove(path.c_str());
  captureFile_ = files_.open(path);
  if (captureFile_ < 0) return false;
  captureName_ = path;
  showStatus("Capture File OPENED!");
  refreshLabels();
  return true;
}

void SessionEngine::captureOff() {
  // Done before the handle is given up, and also when no capture is open, so that held text is
  // released while the capture state still stands.
  flushHeldDisplay();
  if (captureFile_ < 0) return;
  int error = files_.close(captureFile_);
  // Handle and name are reset before `showStatus()`, because that announces a snapshot which reads
  // both.
  captureFile_ = -1;
  captureName_.clear();
  showStatus(error ? "Capture File Error " + std::to_string(error) + ", Capture turned OFF!"
                   : std::string("Capture File CLOSED!"));
  refreshLabels();
}

void SessionEngine::printerFailed() {
  printerEcho_ = false;
  print_.clearPending();
  showStatus("Printer Error Echo turned OFF!");
  refreshLabels();
}

void SessionEngine::replaceConfiguration(EngineConfig config) {
  // The new configuration must be in place first: `refreshLabels()` reads the phone number and
  // user from it.
  setup_.config = std::move(config);
  takeLineParameters();
  refreshLabels();
}

void SessionEngine::setPrinterEcho(bool on) {
  if (on == printerEcho_) return;
  printerEcho_ = on;
  // Output left pending from an earlier echo is dropped when the echo starts again; switching off
  // leaves it alone.
  if (on) print_.clearPending();
  showStatus(on ? "Printer Echo ON!" : "Printer Echo OFF");
  refreshLabels();
}

// A failure that leaves the session running: logged ("ERROR: " in front when missing), captured, shown.
void SessionEngine::reportCommandFailure(const std::string& text, bool isError) {
  // `rfind` with position 0 tests only the start of the text, so a message that already begins
  // with "ERROR: " is not given a second one.
  std::string line = text.rfind("ERROR: ", 0) == 0 ? text : "ERROR: " + text;
  writeLog(line);
  // `writeLog()` masks what it is given, but this write bypasses it and has to mask the line
  // itself.
  if (captureFile_ >= 0) files_.write(captureFile_, masked(line) + "\r\n");
  showStatus(text);
  if (isError) record_.errors.push_back(masked(text));   // the summary is shown as well
}

// What the host sent could not be stored (a full disk): the session stops at once, before the host is told
// to delete or to count as read anything more, and the error names the file and the system's reason.
void SessionEngine::captureNotStored(const std::string& path, int error) {
  showStatus("Capture File Error " + std::to_string(error) + ", Capture turned OFF!");
  // Noted before the check below, so the path is recorded even when another error was reported
  // first.
  record_.notStored.push_back(path);
  if (errorReported_) return;
  // Detail and code are both set before `reportError()`, which puts the detail on a line above the
  // text for the code.
  errorDetail_ = "The capture file " + path + " could not be written: " + std::strerror(error);
  returnCode_ = kCaptureNotStored;
  reportError("Capture");
}

}  // namespace zephyn::online
