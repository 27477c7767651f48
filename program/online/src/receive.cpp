// receive.cpp: reading the line: receive translation, transfer detection, display, capture and printer echo.
#include "zephyn/online/session_engine.h"

#include "text_util.h"
#include "zephyn/online/comm_error_text.h"

#include <algorithm>

namespace zephyn::online {

namespace {
constexpr char kEnq = 5;
// The look-back text keeps what nobody has taken yet; past this size its oldest lines are dropped, so a
// host that talks while no step reads lines cannot fill memory.
constexpr size_t kLookBackLimit = 65536;
// Very short passwords would mask ordinary words; they are kept out of texts where they are substituted.
constexpr size_t kShortestMaskedSecret = 4;

// How many characters at the end of `text` could be the start of `secret` (a proper prefix of it).
size_t secretPrefixAtEnd(const std::string& text, const std::string& secret) {
  for (size_t k = std::min(text.size(), secret.size() - 1); k > 0; --k)
    if (text.compare(text.size() - k, k, secret, 0, k) == 0) return k;
  return 0;
}
}

void SessionEngine::commReadPort() {
  if (cancelled() || readBusy_ || !portOpen_) return;
  readBusy_ = true;
  std::string raw;
  int rc = line().read(raw, line().receiveBufferSize());
  if (rc != 0) {
    readBusy_ = false;
    returnCode_ = rc;
    reportError("CommReadPort");
    return;
  }
  if (!raw.empty()) dispatchReceived(raw);
  readBusy_ = false;
}

// Translates byte by byte so that an ENQ that starts a transfer, and everything after it, reaches the
// transfer untranslated: the transfer's packets are binary.
void SessionEngine::dispatchReceived(const std::string& raw) {
  std::string text;
  size_t enqAt = std::string::npos;
  for (size_t i = 0; i < raw.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(raw[i]);
    bool atStart = text.empty() || (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);
    if (b == kEnq && transfersAllowed_ && connected_ && atStart) {
      enqAt = i;
      transferPending_ = true;
      break;
    }
    filter_.translate(b, text);
  }
  if (!text.empty()) {
    termLocalEcho(text);
    size_t before = received_.size();
    received_ += text;
    if (connected_) noticeNoCarrier(before);
    if (received_.size() > kLookBackLimit) {
      size_t cut = received_.find('\n', received_.size() - kLookBackLimit / 2);
      received_.erase(0, cut == std::string::npos ? received_.size() - kLookBackLimit / 2 : cut + 1);
    }
  }
  if (transferPending_) runTransfer(raw.substr(enqAt));
}

// The modem's "NO CARRIER" on a line of its own, once connected: the call is over, whatever is waited for.
void SessionEngine::noticeNoCarrier(size_t newFrom) {
  const std::string& c = setup_.config.modem.noCarrier;
  std::string noCarrier = trim(c).empty() ? "NO CARRIER" : trim(c);
  size_t from = newFrom > noCarrier.size() + 2 ? newFrom - noCarrier.size() - 2 : 0;
  for (size_t at = findNoCase(received_.substr(from), noCarrier); at != std::string::npos;
       at = findNoCase(received_.substr(from), noCarrier)) {
    size_t start = from + at, end = start + noCarrier.size();
    bool lineStart = start == 0 || received_[start - 1] == '\n' || received_[start - 1] == '\r';
    bool lineEnd = end < received_.size() && (received_[end] == '\r' || received_[end] == '\n');
    if (lineStart && lineEnd) {
      // After "OFF" or while hanging up the carrier is meant to go: no error then.
      if (!noCarrierHeard_ && !loggingOff_ && !hangingUp_) writeLog("ERROR: the modem reported " + noCarrier);
      noCarrierHeard_ = true;
      return;
    }
    from = start + 1;
  }
}

void SessionEngine::runTransfer(const std::string& fromEnq) {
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
  transferPending_ = false;
  transferRan_ = true;
  ++transfersRun_;
  answerStart_ = loop_.clock.now();   // the host's answer time counts from the transfer's end
  lastTransfer_ = outcome;
  if (cancelled() || outcome.cancelled) {
    if (!cancelled()) requestCancel();
    reportError("File Transfer");
    return;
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
    return;
  }
  // The host's text after the transfer (its next prompt) arrived in the same read.
  if (!outcome.trailingBytes.empty()) dispatchReceived(outcome.trailingBytes);
}

// An echo of the password may come in pieces over several reads: a tail that could be its beginning is
// held back until the next text (or a prompt, or the end of the capture) shows what it was.
void SessionEngine::termLocalEcho(const std::string& text) {
  if (text.empty() || !portOpen_) return;
  std::string shown = masked(heldDisplay_ + text);
  heldDisplay_.clear();
  const std::string& secret = setup_.config.user.password;
  if (secret.size() >= kShortestMaskedSecret) {
    size_t held = secretPrefixAtEnd(shown, secret);
    heldDisplay_ = shown.substr(shown.size() - held);
    shown.resize(shown.size() - held);
  }
  display(shown);
}

void SessionEngine::flushHeldDisplay() {
  std::string rest;
  rest.swap(heldDisplay_);
  display(rest);
}

void SessionEngine::display(const std::string& shown) {
  if (shown.empty()) return;
  screen_->write(shown);
  if (captureFile_ >= 0) {
    int error = files_.write(captureFile_, shown);
    if (error) {
      captureFile_ = -1;
      captureName_.clear();
      showStatus("Capture File Error " + std::to_string(error) + ", Capture turned OFF!");
      refreshLabels();
    }
  }
  if (printerEcho_) {
    print_.append(shown);
    if (print_.hasLines()) view().printLines();
  }
}

std::string SessionEngine::masked(const std::string& text) const {
  const std::string& secret = setup_.config.user.password;
  if (secret.size() < kShortestMaskedSecret || text.find(secret) == std::string::npos) return text;
  return replaceAll(text, secret, std::string(8, '*'));
}

}  // namespace zephyn::online
