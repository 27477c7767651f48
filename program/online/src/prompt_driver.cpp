// prompt_driver.cpp: waiting for the host: response lines, prompts (CisGetToken), checked commands.
// Commands are sent with their echo checked (CisSendCommand).
//
// The look-back text holds what the host sent and nobody has taken yet. Complete lines are taken from its
// front one by one; what remains without a line end is the host's prompt once it has stayed unchanged for
// "CommandRecognitionTime" and its end holds "!", ":" or "?". The prompt stays in the buffer until the next
// command is sent, because the echo check looks at its last characters.
#include "zephyn/online/prompt_driver.h"

#include "text_util.h"
#include "zephyn/online/comm_error_text.h"
#include "zephyn/online/prompt_kinds.h"

namespace zephyn::online {

namespace {
constexpr size_t kDrainLimit = 65536;  // bytes of lines passed over before a command at the most
constexpr long kPromptPatience = 10;  // times "MaximumCisResponseTime" that lines may come without a prompt
}  // namespace

PromptDriver::PromptDriver(EngineLine& line, const EngineConfig& config, events::EventLoop& loop, Engine& engine)
    : line_(line), config_(config), loop_(loop), engine_(engine) {}

bool PromptDriver::waitForLine(long milliseconds) {
  events::TimePoint start = loop_.clock.now();
  for (;;) {
    if (line_.hasCompleteLine()) return true;
    if (stopped()) return false;
    engine_.readPort();
    if (line_.hasCompleteLine()) return true;
    if (loop_.elapsedMs(start) >= milliseconds || line_.lost()) return false;
    loop_.pump.pump();
  }
}

std::string PromptDriver::readResponse(long milliseconds) {
  return waitForLine(milliseconds) ? line_.takeLine() : std::string();
}

int PromptDriver::getToken(std::string& text, bool* quiet) {
  text.clear();
  if (quiet) *quiet = false;
  const EngineTiming& t = config_.timing;
  events::TimePoint start = loop_.clock.now();
  size_t lastLength = std::string::npos;
  for (;;) {
    if (!line_.isOpen()) return kNoPrompt;
    // Lines already waiting are taken before the port is read again: a fast host would otherwise push
    // text out of the look-back buffer faster than its lines are taken, and they would be lost.
    if (!line_.hasCompleteLine()) engine_.readPort();
    const std::string& received = line_.received();
    size_t length = received.size();
    if (stopped()) return kNoPrompt;
    // A lost link never comes back, whatever the carrier setting says.
    if ((line_.parameters().checkCarrier && !line_.device().status().carrier) || line_.lost()) {
      engine_.failed("CisGetToken", kLostConnection);
      return kNoPrompt;
    }
    if (line_.hasCompleteLine()) {
      if (!longOutput_ && loop_.elapsedMs(answerStart_) >= kPromptPatience * t.maxCisResponseMs) {
        engine_.failed("CisGetToken", kHostNotCorrect);
        return kNoPrompt;
      }
      text = line_.takeLine();
      return kNoPrompt;
    }
    if (engine_.takeTransferEnded()) start = loop_.clock.now();
    if (length != lastLength) {
      lastLength = length;
      loop_.sleep(t.commandRecognitionMs);
      continue;
    }
    if (length > 0) {
      std::string tail = trim(received.substr(length >= 3 ? length - 3 : 0));
      int kind = tail.find_first_of("!:?") != std::string::npos ? IdentifyPrompt(received) : kNoPrompt;
      if (kind != kNoPrompt) {
        line_.flushHeld();   // the host waits: nothing more of an echo is coming
        restartAnswerTime();
        text = received;
        return kind;
      }
    }
    if (loop_.elapsedMs(start) >= t.maxCisResponseMs) {
      if (quiet) {
        *quiet = true;
        return kNoPrompt;
      }
      engine_.failed("CisGetToken", kHostNotResponding);
      return kNoPrompt;
    }
    loop_.pump.pump();
  }
}

int PromptDriver::getPrompt(std::string& text) {
  for (;;) {
    int kind = getToken(text);
    if (kind != kNoPrompt) return kind;
    if (stopped() || engine_.hasFailed()) return kNoPrompt;
  }
}

bool PromptDriver::sendCommand(const std::string& command) {
  if (stopped()) return false;
  const EngineTiming& t = config_.timing;
  // What the host sent before its prompt is passed over; a host that floods the line gets as much passed
  // over as the look-back text holds, then the command goes anyway (and its echo check tells).
  for (size_t drained = 0; line_.hasCompleteLine() && drained < kDrainLimit;) {
    drained += readResponse(t.commandRecognitionMs).size() + 1;
    engine_.readPort();
  }
  const std::string& received = line_.received();
  std::string end = received.size() >= 2 ? received.substr(received.size() - 2) : received;
  std::string expected = trim(end + command.substr(0, 2));
  // The compare line never names characters of the password, which a script may send this way.
  const std::string& secret = config_.user.password;
  bool secretSent = !secret.empty() && command.find(secret) != std::string::npos;
  std::string shownExpected = secretSent ? trim(end + "**") : expected;
  if (engine_.sendText(command + "\r") != 0) return false;
  std::string answer;
  if (waitForLine(t.maxCisResponseMs)) {
    answer = line_.takeLine();   // the echo follows the prompt on its line: both are taken
  } else {
    // No answer at all: the prompt has been answered all the same and must not pass for the next one.
    // A command typed ahead (right after a line such as "Posted") may go out before its prompt comes in,
    // so the prompt that arrived during the wait is the answered one too: whatever came without a line
    // end is dropped, not just what was there when the command went.
    line_.forget(line_.received().size());
  }
  if (stopped()) return false;
  if (trim(command).empty() || trim(answer).empty() || containsNoCase(answer, expected)) return true;
  engine_.logLine("Check Compare of('" + shownExpected + "') Versus ('" + answer + "')");
  engine_.failed("CisSendCommand", kHostNotResponding);
  return false;
}

}  // namespace zephyn::online
