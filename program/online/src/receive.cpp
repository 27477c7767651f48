// receive.cpp: reading the line: the transfer handed the line at an ENQ, and what was shown going on to
// the capture file and the printer echo.
#include "zephyn/online/session_engine.h"

#include "text_util.h"
#include "zephyn/online/comm_error_text.h"

namespace zephyn::online {

// The read stays under way while a transfer it started runs, so nothing else reads the transfer's bytes.
void SessionEngine::commReadPort() {
  if (cancelled() || readBusy_ || !portOpen()) return;
  readBusy_ = true;
  std::string fromEnq;
  int rc = lineLayer_.read(fromEnq);
  if (rc != 0) {
    readBusy_ = false;
    returnCode_ = rc;
    reportError("CommReadPort");
    return;
  }
  while (!fromEnq.empty()) fromEnq = runTransfer(fromEnq);
  readBusy_ = false;
}

// The modem's "NO CARRIER" while connected. After "OFF" or while hanging up the carrier is meant to go:
// no error then.
void SessionEngine::carrierLost(const std::string& noCarrier) {
  if (!host_.leavingLine()) writeLog("ERROR: the modem reported " + noCarrier);
}

bool SessionEngine::takeTransferEnded() {
  bool ran = transferRan_;
  transferRan_ = false;
  return ran;
}

void SessionEngine::screenChanged(terminal::RowRange rows) { view().screenChanged(rows.first, rows.last); }

std::string SessionEngine::runTransfer(const std::string& fromEnq) {
  showStatus("FILE TRANSFER STARTED!");
  TransferRequest request = pendingRequest_;
  request.initialBytes = fromEnq;
  TransferOutcome outcome;
  if (setup_.transfer) {
    outcome = setup_.transfer->run(*this, request);
  } else {
    writeLog("ERROR: File Transfer not available in this program");
    showStatus("File Transfer not available!");
  }
  transferRan_ = true;
  ++transfersRun_;
  prompts_.restartAnswerTime();   // the host's answer time counts from the transfer's end
  lastTransfer_ = outcome;
  if (cancelled() || outcome.cancelled) {
    if (!cancelled()) requestCancel();
    reportError("File Transfer");
    return {};
  }
  if (!outcome.fileName.empty()) {
    std::string text = "File Transfer of " + outcome.fileName + (outcome.completed ? " Complete" : " Aborted!");
    writeLog(text);
    showStatus(text);
  } else {
    showStatus("File Transfer Aborted!");
    writeLog("File Transfer Aborted!");
  }
  if (outcome.completed) {
    record_.downloads.push_back(outcome.fileName);
  } else {
    record_.failedDownloads.push_back(outcome.fileName.empty() ? request.answeredName : outcome.fileName);
    if (outcome.returnCode != 0 && outcome.returnCode != kLostConnection)
      record_.errors.push_back("File Transfer: " + CommErrorText(outcome.returnCode));
    delay(setup_.config.timing.errorMessageDelayMs);
  }
  if (outcome.returnCode == kLostConnection) {
    returnCode_ = kLostConnection;
    reportError("File Transfer");
    return {};
  }
  // The host's text after the transfer (its next prompt) arrived in the same read.
  return outcome.trailingBytes.empty() ? std::string() : lineLayer_.receive(outcome.trailingBytes);
}

// Text on its way to the screen also goes to the capture file and the printer echo.
void SessionEngine::shown(const std::string& text) {
  if (captureFile_ >= 0) {
    int error = files_.write(captureFile_, text);
    if (error) {
      captureFile_ = -1;
      captureName_.clear();
      showStatus("Capture File Error " + std::to_string(error) + ", Capture turned OFF!");
      refreshLabels();
    }
  }
  if (printerEcho_) {
    print_.append(text);
    if (print_.hasLines()) view().printLines();
  }
}

std::string SessionEngine::masked(const std::string& text) const { return lineLayer_.masked(text); }

}  // namespace zephyn::online
