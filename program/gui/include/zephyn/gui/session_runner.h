// session_runner.h: what the main window's session buttons and the first-run customization start.
#pragma once

#include "zephyn/builder/automated_script.h"
#include "zephyn/shell/configuration_commands.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>

namespace zephyn::session {
struct LaunchRequest;
}

namespace zephyn::gui {

class DesktopContext;
class TerminalWindow;
class W11Form;
class WindowPrompter;

class SessionRunner : public QObject {
  Q_OBJECT
 public:
  SessionRunner(DesktopContext& context, W11Form& window);
  ~SessionRunner() override;

  // The first-run customization and the configuration's loading; false ends the program.
  bool prepare();
  // The save on exit: options, window size, unsaved configuration changes.
  void finish();

  // Builds the session of a button over the window's scope; nothing to do shows "Automated
  // Online Operation Ignored". Returns whether a session ran.
  bool runButton(builder::SessionButton button);
  // "&Execute Automated Script": the chosen script, once.
  bool runScript(const std::string& script);
  // "&Interactive": the terminal window dials and logs on, then is the user's until it closes.
  bool runInteractive();
  bool busy() const { return busy_; }

 signals:
  void sessionFinished(bool completed);

 private:
  bool runInTerminal(const session::LaunchRequest& request);
  std::unique_ptr<TerminalWindow> openTerminal();
  builder::SessionRequest requestFor(builder::SessionButton button) const;

  DesktopContext& context_;
  W11Form& window_;
  std::unique_ptr<WindowPrompter> prompter_;
  std::unique_ptr<shell::ConfigurationDialogs> dialogs_;
  std::unique_ptr<shell::ConfigurationCommands> commands_;
  bool busy_ = false;
};

}  // namespace zephyn::gui
