// dialing.cpp: modem commands, dialing with redials and count-downs, the escape sequence and hang-up.
#include "zephyn/online/host_operations.h"

#include "text_util.h"
#include "zephyn/online/comm_error_text.h"

namespace zephyn::online {

namespace {

// Dial results.
constexpr int kNoAnswer = 0, kConnected = 1, kBusy = 2, kNoCarrier = 3;

// Drives the modem from initialisation through dialing and redials to hang-up. Dialing runs as
// numbered steps: a command must be accepted before the number goes out, then the modem's lines
// are read until one decides the attempt or the wait runs out. Success sets the connected state on
// the line, and hanging up clears it after escaping to command mode, sending the hang-up command
// and, if that is not accepted, dropping DTR. A setup without a modem counts as connected at once
// and is skipped by hang-up.
constexpr long kEscapeCharPauseMs = 100;
constexpr long kDtrDropMs = 500;

}  // namespace

// Each response is judged on its own until one is accepted or the time is up. The limit is tested
// between reads, so the last read can run past it.
bool HostOperations::sendModemCommand(const std::string& command) {
  if (!portOpen() || lineLost()) return false;
  services_.putChar("\r" + trim(command) + "\r");
  bool seen = false;
  events::TimePoint start = loop_.clock.now();
  while (!seen && portOpen() && !cancelled() && loop_.elapsedMs(start) < config_.timing.maxModemResponseMs) {
    std::string response = readResponse(config_.timing.minModemCharDelayMs);
    seen = modemAccepted(response, config_.modem);
    if (lineLost()) break;
  }
  // Clears what is left of this exchange, so that a late remainder is not read as the answer to
  // the next command.
  if (seen) {
    services_.clearReceiveQueue();
    services_.clearTransmitQueue();
  }
  return seen;
}

// Step 3 of dialing: counts MAXWAIT seconds down, reading the modem's lines within each second.
int HostOperations::modemWaitForConnection(std::string& response) {
  int maxWait = config_.dialing.maxWaitSeconds;
  // Both ends are included: a maximum of 30 makes 31 passes, the last one showing 0 seconds.
  for (int s = 0; s <= maxWait; ++s) {
    showStatus("Waiting for connection within " + std::to_string(maxWait - s) + " seconds");
    events::TimePoint second = loop_.clock.now();
    while (loop_.elapsedMs(second) < 1000) {
      if (cancelled() || !portOpen()) return kNoAnswer;
      std::string line = readResponse(config_.timing.commandRecognitionMs);
      if (line.empty()) continue;
      // Keeps the latest non-empty line for the caller, which shows and logs it after a
      // connection.
      response = line;
      switch (modemAnswer(line, config_.modem)) {
        case ModemAnswer::Connect: return kConnected;
        case ModemAnswer::Busy: return kBusy;
        case ModemAnswer::NoCarrier: return kNoCarrier;
        // Leaves only the switch: an echo or other undecided line does not end the wait.
        case ModemAnswer::Other: break;
      }
    }
  }
  return kNoAnswer;
}

int HostOperations::dial() {
  const EngineConfig& c = config_;
  if (c.modem.noModem()) {
    line_.setConnected(true);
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
          services_.failed("ModemReset", kModemNotResponding);
          return kNoAnswer;
        }
        break;
      case 1:
        showStatus("Initializing Modem");
        if (!sendModemCommand(c.modem.init)) {
          // A cancel also makes the command fail; it leaves through the loop condition and is not
          // reported as a silent modem.
          if (cancelled()) break;
          services_.failed("ModemInit", kModemNotResponding);
          return kNoAnswer;
        }
        break;
      case 2:
        showStatus("Now Dialing " + c.dialing.number);
        services_.clearReceiveQueue();
        services_.putChar("\r" + trim(c.modem.dialPrefix + c.dialing.number + c.modem.dialSuffix) + "\r");
        break;
      case 3:
        result = modemWaitForConnection(response);
        break;
      case 4:
        if (result == kConnected) {
          showStatus(response);
          connectTime_ = wallTime();
          line_.setConnected(true);
          finished = true;
          break;
        }
        if (result == kNoAnswer) showStatus("Timed out waiting for modem response");
        services_.clearTransmitQueue();
        sendModemCommand(c.modem.init);
        // With no redial left the attempts are over (the counter only grows while redials remain).
        if (redialCount >= c.dialing.redials) {
          finished = true;
          break;
        }
        // Redials come on top of the first attempt: with 2 allowed, the number is dialed at most 3
        // times.
        ++redialCount;
        for (int left = c.dialing.redialWaitSeconds; left > 0 && !cancelled(); --left) {
          showStatus("Waiting " + std::to_string(left) + " seconds to re-dial");
          delay(1000);
        }
        break;
      default:
        // The increment after the switch turns this 0 into 1, so a redial starts again with the
        // modem's initialisation.
        step = 0;
        break;
    }
    ++step;
  }
  if (connected()) {
    writeLog("PHONE: " + c.dialing.number + ", " + response);
  } else if (!cancelled() && portOpen()) {
    services_.failed("ModemDial", kNoContact);
  }
  if (!connected()) delay(c.timing.errorMessageDelayMs);
  services_.clearReceiveQueue();
  services_.clearTransmitQueue();
  // Without a connection the caller gets the last attempt's result, such as busy or no carrier.
  return connected() ? kConnected : result;
}

// Modems commonly recognise the escape only with silence around it, hence the full second before
// and after. The characters go out singly with a pause after each.
void HostOperations::escapeSequence() {
  services_.clearReceiveQueue();
  services_.clearTransmitQueue();
  delay(1000);
  for (char ch : config_.modem.escape) {
    if (!portOpen()) break;
    line_.device().send(std::string_view(&ch, 1));
    delay(kEscapeCharPauseMs);
  }
  delay(1000);
}

void HostOperations::hangUp() {
  const ModemSettings& m = config_.modem;
  // The flag keeps a call made while a hang-up is under way from starting a second one.
  if (!portOpen() || m.noModem() || hangingUp_) return;
  hangingUp_ = true;
  showStateWord("HANG UP");
  showStatus("Hanging Up Phone");
  services_.clearReceiveQueue();
  // A link whose peer has gone (a pseudo-terminal or socket) has no modem left to answer; a modem that
  // said NO CARRIER is still there and is reset as after any call.
  if (!linkGone()) {
    bool carrier = line_.device().status().carrier;
    bool hungUp = false;
    // Makes at most five attempts; an accepted hang-up command ends them early.
    for (int attempt = 0; attempt < 5 && (carrier || !checkCarrier()); ++attempt) {
      escapeSequence();
      if ((hungUp = sendModemCommand(m.hangupPrefix + m.hangupSuffix))) break;
      if (!checkCarrier() || lineLost()) break;
      carrier = line_.device().status().carrier;
    }
    // A modem that did not take the command still hangs up when DTR drops.
    if (!hungUp && !linkGone()) {
      line_.device().setDtr(false);
      delay(kDtrDropMs);
      line_.device().setDtr(true);
    }
    // Asked again because the link may have gone during the attempts and pauses above.
    if (!linkGone()) {
      // A modem still in data mode would send the reset command down the line as data, so it is
      // escaped first.
      escapeSequence();
      showStatus("Resetting Modem");
      sendModemCommand(m.reset);
    }
  }
  line_.setConnected(false);
  hangingUp_ = false;
}

}  // namespace zephyn::online
