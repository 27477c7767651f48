// dialing.cpp: modem commands, dialing with redials and count-downs, the escape sequence and hang-up.
#include "zephyn/online/session_engine.h"

#include "text_util.h"
#include "zephyn/online/comm_error_text.h"

namespace zephyn::online {

namespace {

// Dial results.
constexpr int kNoAnswer = 0, kConnected = 1, kBusy = 2, kNoCarrier = 3;

constexpr long kEscapeCharPauseMs = 100;
constexpr long kDtrDropMs = 500;

}  // namespace

bool SessionEngine::sendModemCommand(const std::string& command) {
  if (!portOpen() || lineLost()) return false;
  commPutChar("\r" + trim(command) + "\r");
  bool seen = false;
  events::TimePoint start = loop_.clock.now();
  while (!seen && portOpen() && !cancelled() && loop_.elapsedMs(start) < setup_.config.timing.maxModemResponseMs) {
    std::string response = readResponse(setup_.config.timing.minModemCharDelayMs);
    seen = modemAccepted(response, setup_.config.modem);
    if (lineLost()) break;
  }
  if (seen) {
    commClrRecvQ();
    commClrXmitQ();
  }
  return seen;
}

// Step 3 of dialing: counts MAXWAIT seconds down, reading the modem's lines within each second.
int SessionEngine::modemWaitForConnection(std::string& response) {
  int maxWait = setup_.config.dialing.maxWaitSeconds;
  for (int s = 0; s <= maxWait; ++s) {
    showStatus("Waiting for connection within " + std::to_string(maxWait - s) + " seconds");
    events::TimePoint second = loop_.clock.now();
    while (loop_.elapsedMs(second) < 1000) {
      if (cancelled() || !portOpen()) return kNoAnswer;
      std::string line = readResponse(setup_.config.timing.commandRecognitionMs);
      if (line.empty()) continue;
      response = line;
      switch (modemAnswer(line, setup_.config.modem)) {
        case ModemAnswer::Connect: return kConnected;
        case ModemAnswer::Busy: return kBusy;
        case ModemAnswer::NoCarrier: return kNoCarrier;
        case ModemAnswer::Other: break;
      }
    }
  }
  return kNoAnswer;
}

int SessionEngine::dial() {
  const EngineConfig& c = setup_.config;
  if (c.modem.noModem()) {
    lineLayer_.setConnected(true);
    connectTime_ = wallTime();
    return kConnected;
  }
  showStateWord("DIALING");
  int step = 1, redialCount = 0, result = kNoAnswer;
  std::string response;
  bool finished = false;
  while (!finished && !cancelled() && portOpen()) {
    switch (step) {
      case 0:
        showStatus("Resetting Modem");
        if (!sendModemCommand(c.modem.reset)) {
          returnCode_ = kModemNotResponding;
          reportError("ModemReset");
          return kNoAnswer;
        }
        break;
      case 1:
        showStatus("Initializing Modem");
        if (!sendModemCommand(c.modem.init)) {
          if (cancelled()) break;
          returnCode_ = kModemNotResponding;
          reportError("ModemInit");
          return kNoAnswer;
        }
        break;
      case 2:
        showStatus("Now Dialing " + c.dialing.number);
        commClrRecvQ();
        commPutChar("\r" + trim(c.modem.dialPrefix + c.dialing.number + c.modem.dialSuffix) + "\r");
        break;
      case 3:
        result = modemWaitForConnection(response);
        break;
      case 4:
        if (result == kConnected) {
          showStatus(response);
          connectTime_ = wallTime();
          lineLayer_.setConnected(true);
          finished = true;
          break;
        }
        if (result == kNoAnswer) showStatus("Timed out waiting for modem response");
        commClrXmitQ();
        sendModemCommand(c.modem.init);
        // With no redial left the attempts are over (the counter only grows while redials remain).
        if (redialCount >= c.dialing.redials) {
          finished = true;
          break;
        }
        ++redialCount;
        for (int left = c.dialing.redialWaitSeconds; left > 0 && !cancelled(); --left) {
          showStatus("Waiting " + std::to_string(left) + " seconds to re-dial");
          delay(1000);
        }
        break;
      default:
        step = 0;
        break;
    }
    ++step;
  }
  if (connected()) {
    writeLog("PHONE: " + c.dialing.number + ", " + response);
  } else if (!cancelled() && portOpen()) {
    returnCode_ = kNoContact;
    reportError("ModemDial");
  }
  if (!connected()) delay(c.timing.errorMessageDelayMs);
  commClrRecvQ();
  commClrXmitQ();
  return connected() ? kConnected : result;
}

void SessionEngine::escapeSequence() {
  commClrRecvQ();
  commClrXmitQ();
  delay(1000);
  for (char ch : setup_.config.modem.escape) {
    if (!portOpen()) break;
    line().send(std::string_view(&ch, 1));
    delay(kEscapeCharPauseMs);
  }
  delay(1000);
}

void SessionEngine::hangUp() {
  const ModemSettings& m = setup_.config.modem;
  if (!portOpen() || m.noModem() || hangingUp_) return;
  hangingUp_ = true;
  showStateWord("HANG UP");
  showStatus("Hanging Up Phone");
  commClrRecvQ();
  // A link whose peer has gone (a pseudo-terminal or socket) has no modem left to answer; a modem that
  // said NO CARRIER is still there and is reset as after any call.
  if (!linkGone()) {
    bool carrier = line().status().carrier;
    bool hungUp = false;
    for (int attempt = 0; attempt < 5 && (carrier || !checkCarrier()); ++attempt) {
      escapeSequence();
      if ((hungUp = sendModemCommand(m.hangupPrefix + m.hangupSuffix))) break;
      if (!checkCarrier() || lineLost()) break;
      carrier = line().status().carrier;
    }
    // A modem that did not take the command still hangs up when DTR drops.
    if (!hungUp && !linkGone()) {
      line().setDtr(false);
      delay(kDtrDropMs);
      line().setDtr(true);
    }
    if (!linkGone()) {
      escapeSequence();
      showStatus("Resetting Modem");
      sendModemCommand(m.reset);
    }
  }
  lineLayer_.setConnected(false);
  hangingUp_ = false;
}

}  // namespace zephyn::online
