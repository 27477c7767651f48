// session_runner.h: what the main window's session buttons start: the fax check, the terminal window with
// the session, and the main window's refresh after it.
#pragma once

#include "zephyn/builder/automated_script.h"
#include "zephyn/shell/fax_coordination.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>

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

  // The session of a button over the window's scope: built, dialled and run in the terminal
  // window while the main window is hidden; nothing to do shows "Automated Online Operation
  // Ignored". Returns whether a session ran.
  bool runButton(builder::SessionButton button);
  // "&Execute Automated Script": the chosen script, once.
  bool runScript(const std::string& script);
  // "&Interactive": dials and logs on, then leaves the terminal window to the person; the main
  // window comes back when it closes.
  bool runInteractive();
  bool busy() const { return busy_; }

  // How fax exchanges travel (a command of the fax software's by default); tests put their own.
  void setFaxLink(shell::FaxLink* link) { faxLink_ = link; }

 signals:
  void sessionFinished(bool completed);

 private:
  bool runAutomated(const std::optional<std::string>& script, builder::SessionButton button);
  // False when a session runs already or the fax program keeps the line; otherwise the runner is busy
  // until sessionOver.
  bool sessionStarts(std::optional<shell::FaxCoordinator>& fax);
  void sessionOver(std::optional<shell::FaxCoordinator>& fax, bool completed);
  builder::SessionRequest requestFor(builder::SessionButton button) const;
  // A terminal window whose settings dialogs change the configuration and the engine's values.
  std::unique_ptr<TerminalWindow> openTerminal();

  DesktopContext& context_;
  W11Form& window_;
  std::unique_ptr<WindowPrompter> prompter_;
  std::unique_ptr<shell::FaxLink> ownFaxLink_;
  shell::FaxLink* faxLink_ = nullptr;
  bool busy_ = false;
};

}  // namespace zephyn::gui
