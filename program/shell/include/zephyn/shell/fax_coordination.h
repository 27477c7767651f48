// fax_coordination.h: before and after a session, asking fax software that shares the port to let go of it.
#pragma once

#include "zephyn/shell/prompter.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::shell {

class ProgramSettings;

// One exchange: "operation|application|topic|item|command" (further fields ignored); operation,
// application, topic and command trimmed and upper-cased, the item as it is.
struct FaxExchange {
  std::string operation, application, topic, item, command;
};
FaxExchange parseFaxExchange(std::string_view text);

// How the exchanges reach the fax software. REQUEST answers the item's value; EXECUTE, POKE and
// SEND answer "" when they worked. Nothing: the exchange failed (it is then treated as no answer).
class FaxLink {
 public:
  virtual ~FaxLink() = default;
  virtual std::optional<std::string> exchange(const FaxExchange& exchange, int timeoutTenths) = 0;
};

// "FaxActive", "FaxIdle", "FaxBusy": answer texts joined by "|"; an answer matches when its
// beginning, in capitals, equals one of them (empty texts match nothing).
bool faxAnswerMatches(std::string_view answer, std::string_view texts);

struct FaxSettings {
  bool check = false;                 // "FaxCheck"
  std::string status, disable, enable;  // "FaxStatusDDE", "FaxDisableDDE", "FaxEnableDDE"
  std::string active, idle, busy;     // "FaxActive", "FaxIdle", "FaxBusy"
  int timeoutSeconds = 5;             // "FaxTimeout" (0 means 5; at most 3600)
  int busyAttempts = 0;               // "FaxBusyDelay" (0..3600; at least one attempt is made)
};
FaxSettings readFaxSettings(const ProgramSettings& settings);

class FaxCoordinator {
 public:
  // `wait(ms)` lets the window's events run meanwhile; `busyInterval` is how long one attempt
  // repeats its request while the answer is busy.
  FaxCoordinator(FaxSettings settings, FaxLink& link, std::function<void(int ms)> wait, int busyIntervalMs = 2000);
  // Before the port opens: false when the fax software stays busy (told through `prompter`);
  // the session must then not start.
  bool beforeSession(Prompter& prompter);
  // After the session: gives the port back when beforeSession took it and the software is not busy or active.
  void afterSession();
  bool released() const { return released_; }
  // Every exchange's debug line when it failed ("LINK ... ERROR: ...").
  std::function<void(const std::string& line)> debug;

 private:
  std::optional<std::string> run(const std::string& exchangeText);
  FaxSettings settings_;
  FaxLink& link_;
  std::function<void(int)> wait_;
  int busyIntervalMs_;
  bool released_ = false;
};

}  // namespace zephyn::shell
