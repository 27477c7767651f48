// logoff.cpp: leaving the service: ETX, "OFF", the host's goodbye up to "CONNECT TIME", then the close.
#include "zephyn/online/session_engine.h"

#include "path_util.h"
#include "text_util.h"
#include "zephyn/online/comm_error_text.h"
#include "zephyn/online/prompt_kinds.h"

namespace zephyn::online {

namespace {
constexpr long kLogoffWaitMs = 15000;   // how long the host gets to say goodbye
}  // namespace

void SessionEngine::logoff(bool closeAfterwards) {
  if (cancelled() || !portOpen()) return;
  if (!lineLost() && !(checkCarrier() && !line().status().carrier)) {
    showStateWord("LOGOFF");
    showStatus("Attempting Logoff from CompuServe!");
    loggingOff_ = true;
    drainInput();
    commPutString(std::string(1, kEtx));
    readResponse(setup_.config.timing.commandRecognitionMs);
    std::string noCarrier = trim(setup_.config.modem.noCarrier).empty() ? "NO CARRIER" : trim(setup_.config.modem.noCarrier);
    // The ^C may leave the prompt in the buffer, or bring a new one.
    events::TimePoint start = loop_.clock.now();
    while (!hasCompleteLine() && IdentifyPrompt(received()) == kNoPrompt && loop_.elapsedMs(start) < 2000 && portOpen()) {
      commReadPort();
      loop_.pump.pump();
    }
    while (hasCompleteLine()) takeLine();
    if (IdentifyPrompt(received()) != kNoPrompt) {
      commPutString("OFF\r");
      termLocalEcho("OFF\r\n");
    }
    start = loop_.clock.now();
    while (portOpen() && !cancelled() && loop_.elapsedMs(start) < kLogoffWaitMs) {
      if (lineLost() || (checkCarrier() && !line().status().carrier)) break;
      std::string l = readResponse(setup_.config.timing.commandRecognitionMs);
      if (containsNoCase(l, "CONNECT TIME") || containsNoCase(l, noCarrier)) break;
    }
    showStatus("Logoff Completed!");
    writeLog("Logoff Completed!");
    record_.loggedOff = true;
    loggingOff_ = false;
  }
  returnCode_ = kCancelled;
  lineLayer_.setConnected(false);
  if (closeAfterwards) closePort(false);
}

}  // namespace zephyn::online
