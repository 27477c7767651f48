// session_launcher.h: one automated session of a session button: build the script, open the line, dial,
// log on, run, log off, recompute the forums' actions, the summary. Used by zephyn --session and the windows.
#pragma once

#include "zephyn/builder/automated_script.h"
#include "zephyn/events/clock.h"
#include "zephyn/events/event_pump.h"
#include "zephyn/online/automated_session.h"
#include "zephyn/online/engine_view.h"
#include "zephyn/online/script_interpreter.h"
#include "zephyn/serial/serial_line.h"
#include "zephyn/shell/prompter.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zephyn::session {

// Data flow: request -> builder (script from the template; questions through `prompter`) -> configuration
// and settings -> SessionEngine + ScriptInterpreter on the line (everything shown goes to `view`) ->
// SessionRecord and outcome -> summary -> forums' actions recomputed (completed sessions only) ->
// afterCompletedSession.

struct LaunchRequest {
  builder::SessionRequest session;       // button, configuration file, scope, view, forum
  std::optional<std::string> script;     // a chosen script (SCRIPT=): run as it is, nothing is built
};

struct ForumActionsLine {
  std::string forum;
  std::string actions;   // the actions' summary text; "" when there is nothing to do
};

struct LaunchResult {
  // Why no session was started (a configuration that cannot carry one, a script that could not be built
  // or does not exist); nothing was dialled. Empty when the session ran or there was nothing to do.
  std::string notStarted;
  bool nothingToDo = false;              // the builder found nothing to do: nothing was dialled
  std::string script;                    // native path of the script that ran
  std::vector<std::string> buildWarnings;  // what the builder had to leave out of the script
  online::SessionOutcome outcome;
  std::string summary;                   // what the session did, line by line (sessionSummary)
  std::vector<std::string> errors;       // "operation: message" of each step that failed
  // "forum: subject" of each item confirmed without the host's answer: marked in doubt, not sent again
  // until the user queues it again.
  std::vector<std::string> inDoubt;
  bool actionsRecomputed = false;        // false: the session did not complete, every chosen action kept
  std::vector<ForumActionsLine> forums;  // every forum's actions for the next session, in table order
};

struct LaunchSetup {
  online::EngineView* view = nullptr;              // required: what the terminal window shows
  prompt::Prompter* enginePrompter = nullptr;  // required: the engine's questions and file choices
  shell::Prompter* prompter = nullptr;             // required: questions while the script is built
  events::EventPump* pump = nullptr;               // none: headless (a short pause per wait)
  events::Clock* clock = nullptr;                  // none: the system clock
  serial::SerialLine* line = nullptr;              // none: the serial port named by the configuration
  const std::atomic<bool>* stopRequest = nullptr;  // set from anywhere (a signal): the Cancel button
  // Problems worth telling that do not stop the session (an unreadable password key); none: dropped.
  std::function<void(const std::string& text)> notice;
  // The engine exists and the port is not open yet: a window attaches to it (snapshot, line descriptor).
  std::function<void(online::SessionEngine& engine, online::ScriptInterpreter& interpreter, const std::string& script)>
      sessionStarting;
  // After a completed session, once the forums' actions are recomputed (a search index reads the captures).
  std::function<void(const LaunchResult& result)> afterCompletedSession;
};

// What a window tells the person after a session with items in doubt (the box's text); empty when none.
std::string inDoubtNotice(const LaunchResult& result);

class SessionLauncher {
 public:
  SessionLauncher(std::string programDirectory, LaunchSetup setup);
  LaunchResult run(const LaunchRequest& request);

 private:
  std::string programDirectory_;
  LaunchSetup setup_;
};

}  // namespace zephyn::session
