// logoff.cpp: leaving the service: ETX, "OFF", the host's goodbye up to "CONNECT TIME", then the close.
#include "zephyn/online/host_operations.h"

#include "path_util.h"
#include "text_util.h"
#include "zephyn/online/comm_error_text.h"
#include "zephyn/online/prompt_kinds.h"

namespace zephyn::online {

namespace {
constexpr long kLogoffWaitMs = 15000;   // how long the host gets to say goodbye
}  // namespace

void HostOperations::logoff(bool closeAfterwards) {
  if (cancelled() || !portOpen()) return;
  if (!lineLost() && !(checkCarrier() && !line_.device().status().carrier)) {
    showStateWord("LOGOFF");
    showStatus("Attempting Logoff from CompuServe!");
    loggingOff_ = true;
    drainInput();
    services_.putString(std::string(1, kEtx));
    readResponse(config_.timing.commandRecognitionMs);
    std::string noCarrier = trim(config_.modem.noCarrier).empty() ? "NO CARRIER" : trim(config_.modem.noCarrier);
    // The ^C may leave the prompt in the buffer, or bring a new one.
    events::TimePoint start = loop_.clock.now();
    while (!line_.hasCompleteLine() && IdentifyPrompt(line_.received()) == kNoPrompt && loop_.elapsedMs(start) < 2000 && portOpen()) {
      services_.readPort();
      loop_.pump.pump();
    }
    while (line_.hasCompleteLine()) line_.takeLine();
    if (IdentifyPrompt(line_.received()) != kNoPrompt) {
      services_.putString("OFF\r");
      line_.echo("OFF\r\n");
    }
    start = loop_.clock.now();
    while (portOpen() && !cancelled() && loop_.elapsedMs(start) < kLogoffWaitMs) {
      if (lineLost() || (checkCarrier() && !line_.device().status().carrier)) break;
      std::string l = readResponse(config_.timing.commandRecognitionMs);
      if (containsNoCase(l, "CONNECT TIME") || containsNoCase(l, noCarrier)) break;
    }
    showStatus("Logoff Completed!");
    writeLog("Logoff Completed!");
    services_.record().loggedOff = true;
    loggingOff_ = false;
  }
  services_.setReturnCode(kCancelled);
  line_.setConnected(false);
  if (closeAfterwards) services_.closeLine();
}

}  // namespace zephyn::online
