// session_runner.cpp: runs the sessions the main window asks for and the configuration steps around them.
#include "zephyn/gui/session_runner.h"

#include "zephyn/builder/automated_script.h"
#include "zephyn/gui/TerminalWindow.h"
#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/configuration_windows.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/session/engine_settings.h"
#include "zephyn/session/session_launcher.h"
#include "zephyn/shell/button_sets.h"

#include <QEventLoop>

namespace zephyn::gui {

SessionRunner::SessionRunner(DesktopContext& context, W11Form& window)
    : context_(context),
      window_(window),
      prompter_(std::make_unique<WindowPrompter>(&window)),
      dialogs_(std::make_unique<ConfigurationWindows>(context, &window)),
      commands_(std::make_unique<shell::ConfigurationCommands>(context.settings, context.configuration, *prompter_,
                                                               *dialogs_)) {
  window.onSession = [this](builder::SessionButton b) { runButton(b); };
  window.onScript = [this](const std::string& s) { runScript(s); };
  window.onInteractive = [this] { runInteractive(); };
  window.onClosing = [this] { return !busy_; };
  commands_->onCustomizationStarts = [&window] { window.hide(); };
}

SessionRunner::~SessionRunner() = default;

bool SessionRunner::prepare() {
  return commands_->customize(context_.commandLine.config) == shell::ConfigurationCommands::Outcome::Ready;
}

void SessionRunner::finish() {
  window_.saveOnExit();
  commands_->askToSaveChanges();
}

builder::SessionRequest SessionRunner::requestFor(builder::SessionButton button) const {
  builder::SessionRequest request;
  request.button = button;
  request.config = context_.configuration.file();
  request.scope = window_.scope() == shell::Scope::Forum ? "FORUM" : "VIEW";
  request.view = window_.currentView();
  const int selected = window_.forums().selected();
  if (selected >= 0) request.forum = window_.forums().forums()[static_cast<size_t>(selected)].name;
  return request;
}

bool SessionRunner::runButton(builder::SessionButton button) {
  if (busy_) return false;
  session::LaunchRequest request;
  request.session = requestFor(button);
  return runInTerminal(request);
}

bool SessionRunner::runScript(const std::string& script) {
  if (busy_) return false;
  session::LaunchRequest request;
  request.session.config = context_.configuration.file();
  request.script = script;
  return runInTerminal(request);
}

std::unique_ptr<TerminalWindow> SessionRunner::openTerminal() {
  auto terminal = std::make_unique<TerminalWindow>(context_.programDirectory());
  terminal->configurationDialog = [this, window = terminal.get()](shell::ConfigurationRecord dialog)
      -> std::optional<online::EngineConfig> {
    ConfigurationWindows dialogs(context_, window);
    if (!dialogs.show(dialog, context_.configuration)) return std::nullopt;
    return session::engineConfig(context_.settings, context_.configuration);
  };
  return terminal;
}

// The session runs in the terminal window while the main window is hidden; the main window comes back
// with the forums' actions and the mail indicator as the session left them.
bool SessionRunner::runInTerminal(const session::LaunchRequest& request) {
  busy_ = true;
  window_.hide();
  bool completed = false;
  {
    std::unique_ptr<TerminalWindow> terminal = openTerminal();
    session::LaunchResult result = terminal->runAutomated(request, *prompter_);
    terminal->close();
    if (result.nothingToDo)
      prompter_->ask("Automated Online Operation Ignored",
                     "Automated Online Operation Ignored\nSince there is Nothing to be done!", shell::buttons::kOk,
                     shell::PromptIcon::Information);
    else if (!result.notStarted.empty())
      prompter_->ask("Automated Online Operation", result.notStarted, shell::buttons::kOk,
                     shell::PromptIcon::Exclamation);
    completed = result.outcome.completed;
  }
  busy_ = false;
  window_.refresh();
  window_.show();
  emit sessionFinished(completed);
  return completed;
}

bool SessionRunner::runInteractive() {
  if (busy_) return false;
  busy_ = true;
  window_.hide();
  bool loggedOn = false;
  {
    std::unique_ptr<TerminalWindow> terminal = openTerminal();
    QEventLoop wait;
    connect(terminal.get(), &TerminalWindow::sessionEnded, &wait, &QEventLoop::quit);
    loggedOn = terminal->runInteractive();
    // The terminal is the user's until the window closes ("E&xit", "&Logoff and Exit").
    if (terminal->isVisible()) wait.exec();
  }
  busy_ = false;
  window_.refresh();
  window_.show();
  emit sessionFinished(loggedOn);
  return loggedOn;
}

}  // namespace zephyn::gui
