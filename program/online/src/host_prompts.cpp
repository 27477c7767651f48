// host_prompts.cpp: waiting for the host: response lines, prompt recognition (CisGetToken) and commands
// sent with their echo checked (CisSendCommand).
//
// The received text buffer holds what the host sent and nobody has taken yet. Complete lines are taken from
// its front one by one; what remains without a line end is the host's prompt once it has stayed unchanged for
// "CommandRecognitionTime" and its end holds "!", ":" or "?". The prompt stays in the buffer until the next
// command is sent, because the echo check looks at its last characters.
#include "zephyn/online/session_engine.h"

#include "text_util.h"
#include "zephyn/online/comm_error_text.h"
#include "zephyn/online/prompt_kinds.h"

#include <algorithm>

namespace zephyn::online {

namespace {
constexpr size_t kDrainLimit = 65536;  // bytes of lines passed over before a command at the most
constexpr long kPromptPatience = 10;  // times "MaximumCisResponseTime" that lines may come without a prompt
constexpr char kBel = 7;
}  // namespace

bool SessionEngine::waitForLine(long milliseconds) {
  events::TimePoint start = loop_.clock.now();
  for (;;) {
    if (hasCompleteLine()) return true;
    if (cancelled() || !portOpen()) return false;
    commReadPort();
    if (hasCompleteLine()) return true;
    if (loop_.elapsedMs(start) >= milliseconds || lineLost()) return false;
    loop_.pump.pump();
  }
}

std::string SessionEngine::readResponse(long milliseconds) {
  return waitForLine(milliseconds) ? takeLine() : std::string();
}

int SessionEngine::cisGetToken(std::string& text) { return cisGetToken(text, nullptr); }

int SessionEngine::cisGetToken(std::string& text, bool* quiet) {
  text.clear();
  if (quiet) *quiet = false;
  const EngineTiming& t = setup_.config.timing;
  events::TimePoint start = loop_.clock.now();
  size_t lastLength = std::string::npos;
  for (;;) {
    if (!portOpen()) return kNoPrompt;
    // Lines already waiting are taken before the port is read again: a fast host would otherwise push
    // text out of the look-back buffer faster than its lines are taken, and they would be lost.
    if (!hasCompleteLine()) commReadPort();
    size_t length = received().size();
    if (cancelled() || !portOpen()) return kNoPrompt;
    // A lost link never comes back, whatever the carrier setting says.
    if ((checkCarrier() && !line().status().carrier) || lineLost()) {
      returnCode_ = kLostConnection;
      reportError("CisGetToken");
      return kNoPrompt;
    }
    if (hasCompleteLine()) {
      if (!longOutput_ && loop_.elapsedMs(answerStart_) >= kPromptPatience * t.maxCisResponseMs) {
        returnCode_ = kHostNotCorrect;
        reportError("CisGetToken");
        return kNoPrompt;
      }
      text = takeLine();
      return kNoPrompt;
    }
    if (transferRan_) {
      transferRan_ = false;
      start = loop_.clock.now();
    }
    if (length != lastLength) {
      lastLength = length;
      delay(t.commandRecognitionMs);
      continue;
    }
    if (length > 0) {
      std::string tail = trim(received().substr(length >= 3 ? length - 3 : 0));
      bool looksLikePrompt = tail.find_first_of("!:?") != std::string::npos ||
                             (expectBell_ && tail.find(kBel) != std::string::npos);
      int kind = looksLikePrompt ? IdentifyPrompt(received()) : kNoPrompt;
      if (kind != kNoPrompt) {
        flushHeldDisplay();   // the host waits: nothing more of an echo is coming
        answerStart_ = loop_.clock.now();
        bellSeen_ = received().find(kBel) != std::string::npos;
        expectBell_ = false;
        text = received();
        return kind;
      }
    }
    if (loop_.elapsedMs(start) >= t.maxCisResponseMs) {
      if (quiet) {
        *quiet = true;
        return kNoPrompt;
      }
      returnCode_ = kHostNotResponding;
      reportError("CisGetToken");
      return kNoPrompt;
    }
    loop_.pump.pump();
  }
}

int SessionEngine::getToken(std::string& text) {
  for (;;) {
    int kind = cisGetToken(text);
    if (kind != kNoPrompt) return kind;
    if (cancelled() || errorReported_ || !portOpen()) return kNoPrompt;
  }
}

bool SessionEngine::cisSendCommand(const std::string& command) {
  if (cancelled() || !portOpen()) return false;
  const EngineTiming& t = setup_.config.timing;
  // What the host sent before its prompt is passed over; a host that floods the line gets as much passed
  // over as the look-back text holds, then the command goes anyway (and its echo check tells).
  for (size_t drained = 0; hasCompleteLine() && drained < kDrainLimit;) {
    drained += readResponse(t.commandRecognitionMs).size() + 1;
    commReadPort();
  }
  std::string end = received().size() >= 2 ? received().substr(received().size() - 2) : received();
  std::string expected = trim(end + command.substr(0, 2));
  // The compare line never names characters of the password, which a script may send this way.
  const std::string& secret = setup_.config.user.password;
  bool secretSent = !secret.empty() && command.find(secret) != std::string::npos;
  std::string shownExpected = secretSent ? trim(end + "**") : expected;
  size_t promptLength = received().size();   // the prompt the command answers (no whole lines are left)
  if (commPutString(command + "\r") != 0) return false;
  std::string answer;
  if (waitForLine(t.maxCisResponseMs)) {
    answer = takeLine();   // the echo follows the prompt on its line: both are taken
  } else {
    // No answer at all: the prompt has been answered all the same and must not pass for the next one.
    lineLayer_.forget(promptLength);
  }
  if (cancelled() || !portOpen()) return false;
  if (trim(command).empty() || trim(answer).empty() || containsNoCase(answer, expected)) return true;
  writeLog("Check Compare of('" + shownExpected + "') Versus ('" + answer + "')");
  returnCode_ = kHostNotResponding;
  reportError("CisSendCommand");
  return false;
}

}  // namespace zephyn::online
