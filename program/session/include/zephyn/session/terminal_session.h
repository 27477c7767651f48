// terminal_session.h: the terminal window's own sessions: the line opened for the user, "&Dial", the manual
// logon of "&Interactive", keys typed, scripts run from the menus, "&HangUp", "&Logoff and Exit", close.
#pragma once

#include "zephyn/events/event_pump.h"
#include "zephyn/online/engine_view.h"
#include "zephyn/online/script_interpreter.h"
#include "zephyn/online/session_engine.h"
#include "zephyn/serial/serial_line.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zephyn::session {

// Data flow: settings and the current configuration -> SessionEngine (manual mode) on the configured line
// -> everything shown goes to `view`; the window's keys, menus and timer come back in through the calls
// below. Nothing here waits except the engine's own steps (dial, logon, scripts), which pump `pump`.
struct TerminalSetup {
  online::EngineView* view = nullptr;              // required
  prompt::Prompter* enginePrompter = nullptr; // required
  events::EventPump* pump = nullptr;               // none: headless
  serial::SerialLine* line = nullptr;              // none: the serial port the configuration names
  std::function<void(const std::string& text)> notice;   // an unreadable password key and the like
};

class TerminalSession {
 public:
  TerminalSession(std::string programDirectory, TerminalSetup setup);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Opens the engine on the line for a manual session ("Terminal Session Now Open"); false when the port
  // could not be opened (the error was reported).
  bool open();
  bool isOpen() const;
  online::SessionEngine& engine() { return *engine_; }
  online::ScriptInterpreter& interpreter() { return *interpreter_; }

  // "&Dial": dials the configured number (opening the line first when needed); true when connected.
  bool dial();
  // "&Interactive": dials and logs on in manual mode, then the terminal is the user's.
  bool dialAndLogon();
  void hangUp();
  // Keys typed into the screen: sent at once while the line is open and no step of the engine runs.
  void typed(std::string_view bytes);
  // The terminal's timer: reads what has arrived, unless the engine is inside a wait (it reads then).
  void poll();
  // "&Do Script..." / "&Execute...": runs a script file (native path) in this session.
  bool runScript(const std::string& path);
  // A menu's script command line ("PR ON", "CA *.TXT").
  bool executeLine(const std::string& line);
  // "&Logoff and Exit": logs off and closes the line.
  void logoffAndClose();
  // Closing the window: hangs up and closes the port.
  void close();

 private:
  struct Parts;
  std::string programDirectory_;
  TerminalSetup setup_;
  std::unique_ptr<Parts> parts_;
  online::SessionEngine* engine_ = nullptr;
  online::ScriptInterpreter* interpreter_ = nullptr;
};

}  // namespace zephyn::session
