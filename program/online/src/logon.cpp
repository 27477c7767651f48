// logon.cpp: waking the host, answering its logon questions, reading the greeting, retries and the drain.
#include "zephyn/online/host_operations.h"

#include "path_util.h"
#include "text_util.h"
#include "zephyn/online/comm_error_text.h"
#include "zephyn/online/host_texts.h"
#include "zephyn/online/prompt_kinds.h"

#include <functional>

namespace zephyn::online {

namespace {
constexpr int kLogonQuestionLimit = 12;   // prompts answered before the password; more means a confused host
}  // namespace

bool HostOperations::wakeHost() {
  for (int attempt = 0; attempt < 4 && !cancelled() && portOpen(); ++attempt) {
    services_.putString(std::string(1, kEtx));
    std::string line = readResponse(config_.timing.commandRecognitionMs);
    if (line.find("^C") != std::string::npos || line.find(kEtx) != std::string::npos) return true;
  }
  return false;
}

// Answers "Host Name:", "User ID:" and "Password:"; 1 once the password went, 0 when the host stopped answering.
int HostOperations::answerLogonQuestions() {
  const EngineConfig& c = config_;
  for (int i = 0; i < kLogonQuestionLimit; ++i) {
    std::string text;
    if (getToken(text) == kNoPrompt) return 0;
    switch (logonQuestion(text)) {
      case LogonQuestion::HostName:
        if (!cisSendCommand("CIS")) return 0;
        break;
      case LogonQuestion::UserId:
        if (!cisSendCommand(c.user.userId + c.options.logonCisType)) return 0;
        break;
      case LogonQuestion::Password:
        line_.clearReceived();   // the password is not echoed: nothing of it may be compared or shown
        if (services_.putString(c.user.password) != 0) return 0;
        cisSendCommand("");
        return 1;
      case LogonQuestion::Other:
        // Anything else at this point is answered with a line end, as a person would.
        if (!cisSendCommand("")) return 0;
        break;
    }
  }
  return 0;
}

// Reads the greeting up to the first prompt; returns that prompt's kind (0 when the wait failed).
int HostOperations::readGreeting(bool& accepted, bool& sentGoTop, std::string& promptText) {
  for (;;) {
    std::string text;
    int kind = cisGetToken(text);
    if (kind != kNoPrompt) {
      promptText = text;
      return kind;
    }
    if (cancelled() || errorReported() || !portOpen()) return kNoPrompt;
    LogonLine said = readLogonLine(text);
    if (said.refused) accepted = false;
    if (said.mailWaiting) {
      nav_.mailWaiting = true;
      accepted = true;
      showStateWord("MAIL WAITING!");
    }
    if (said.accepted) accepted = true;
    if (accepted && said.ok) {
      if (!setup_.automated) return kExclamationPrompt;   // a manual session stops at the host's "OK"
      if (cisSendCommand("GO TOP")) sentGoTop = true;
    }
  }
}

bool HostOperations::logon() {
  if (cancelled()) return false;
  const EngineConfig& c = config_;
  int retries = 2;
  showStateWord("LOGON");
  nav_ = NavigationState{};
  bool accepted = false;
  if (!trim(c.dialing.logonScript).empty()) {
    showStatus("Executing Logon Script: " + c.dialing.logonScript);
    services_.refreshLabels();
    accepted = services_.runLogonScript(c.dialing.logonScript);
    accepted = accepted && !errorReported() && !cancelled();
  } else {
    for (;;) {
      showStatus("Attempting to Logon to CompuServe!");
      delay(1000);
      wakeHost();
      if (cancelled() || !portOpen()) return false;
      accepted = false;
      bool sentGoTop = false;
      std::string prompt;
      if (answerLogonQuestions() != 1) break;
      int kind = readGreeting(accepted, sentGoTop, prompt);
      if (kind == kNoPrompt) break;
      if (accepted) {
        if (sentGoTop) {
          if (containsNoCase(prompt, "(Y or N)")) {
            cisSendCommand("N");
            getToken(prompt);
          }
          cisSendCommand("GO TOP");
          getToken(prompt);
        }
        break;
      }
      // Refused: the host asks again. Two more tries from the wake-up, then the logon has failed.
      if (retries > 0) {
        --retries;
        continue;
      }
      break;
    }
  }
  if (cancelled() || errorReported() || !portOpen()) return false;
  if (!accepted) {
    // The report closes the port, and closing hangs up: once is enough.
    services_.failed("CisLogon", kBadLogon);
    return false;
  }
  connectTime_ = wallTime();
  showStatus("Logon Completed Sucessfully!");
  writeLog("Logon Completed Sucessfully!");
  nav_.gateway = "CIS:";
  nav_.forum = "TOP";
  nav_.forumEntryTime = connectTime_;
  showStateWord(setup_.automated ? "AUTOMATED MODE" : "MANUAL MODE ");
  drainInput();
  return true;
}

// Reads until the host has been quiet for a moment; a host that never stops gets the host's answer time.
void HostOperations::drainInput() {
  long pause = config_.timing.commandRecognitionMs;
  events::TimePoint start = loop_.clock.now();
  while (!cancelled() && portOpen() && loop_.elapsedMs(start) < config_.timing.maxCisResponseMs &&
         driver_.waitForLine(pause)) {
    line_.takeLine();
    delay(pause);
  }
}

}  // namespace zephyn::online
