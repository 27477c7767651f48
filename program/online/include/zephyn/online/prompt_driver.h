// prompt_driver.h: the engine's prompt recogniser and command driver (host lines, prompts, echoed commands).
// The host's lines and prompts are read from the line's look-back text; commands go out with their echo checked.
//
// Text in:  Engine::readPort() (one read of the line; a transfer it starts runs inside it) fills the
//           line's look-back text -> complete lines are taken from its front one by one (readResponse,
//           getToken with no prompt) -> what remains without a line end is the host's prompt once it has
//           stayed unchanged for "CommandRecognitionTime" and its end holds "!", ":" or "?": its kind is
//           IdentifyPrompt's (prompt_kinds.h). The prompt stays in the look-back text until the next
//           command is sent, because the echo check looks at its last characters.
// Text out: sendCommand passes over the lines before the prompt, sends the command and a CR through
//           Engine::sendText, and compares the echo line with the prompt's end and the command's start.
// A host that does not answer, talks on without a prompt, or a link that is lost goes to Engine::failed
// with its code; the driver keeps no error state of its own.
#pragma once

#include "zephyn/events/event_loop.h"
#include "zephyn/online/engine_config.h"
#include "zephyn/online/engine_line.h"

#include <string>

namespace zephyn::online {

class PromptDriver {
 public:
  // What the driver needs from the engine above it.
  class Engine {
   public:
    virtual void readPort() = 0;                            // one read of the line
    virtual int sendText(const std::string& text) = 0;      // 0: sent (a failure has been reported)
    virtual void failed(const std::string& operation, int code) = 0;   // the error report
    virtual bool hasFailed() const = 0;                     // an error has been reported this session
    virtual void logLine(const std::string& text) = 0;      // the activity log
    virtual bool takeTransferEnded() = 0;                   // a transfer ended since the last call

   protected:
    ~Engine() = default;
  };

  PromptDriver(EngineLine& line, const EngineConfig& config, events::EventLoop& loop, Engine& engine);
  PromptDriver(const PromptDriver&) = delete;
  PromptDriver& operator=(const PromptDriver&) = delete;

  // Reads until a complete line is there; false after `milliseconds`, a cancel, a close or a lost link.
  bool waitForLine(long milliseconds);
  std::string readResponse(long milliseconds);   // the next line, or "" when none came in time
  // The next line (kind 0, the line in `text`) or prompt (its kind, the whole look-back text in `text`).
  // A host quiet past "MaximumCisResponseTime" is an error, unless `quiet` is given: then *quiet is set
  // and kNoPrompt returned without an error report.
  int getToken(std::string& text, bool* quiet = nullptr);
  // Lines are passed over until a prompt comes; kNoPrompt only when the session cannot go on.
  int getPrompt(std::string& text);
  bool sendCommand(const std::string& command);

  // The host's answer time counts from now (something was sent, the session started, a transfer ended).
  void restartAnswerTime() { answerStart_ = loop_.clock.now(); }
  // While long output is allowed the host may send lines for as long as it likes before its prompt;
  // returns what was allowed before.
  bool allowLongOutput(bool allowed) {
    bool was = longOutput_;
    longOutput_ = allowed;
    return was;
  }
  // While one lives the host may send lines for as long as it likes before its prompt (a read into a
  // capture, a script's own waits). Elsewhere a host that talks on without coming to a prompt is reported
  // once it has done so for ten times "MaximumCisResponseTime" since the engine last sent anything.
  class LongOutput {
   public:
    explicit LongOutput(PromptDriver& d) : d_(d), was_(d.allowLongOutput(true)) {}
    ~LongOutput() { d_.allowLongOutput(was_); }
    LongOutput(const LongOutput&) = delete;
    LongOutput& operator=(const LongOutput&) = delete;

   private:
    PromptDriver& d_;
    bool was_;
  };

 private:
  bool stopped() const { return loop_.cancel.requested() || !line_.isOpen(); }

  EngineLine& line_;
  const EngineConfig& config_;
  events::EventLoop& loop_;
  Engine& engine_;
  bool longOutput_ = false;
  events::TimePoint answerStart_{};   // when the engine last sent something or the host last showed a prompt
};

}  // namespace zephyn::online
