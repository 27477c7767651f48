// session_runner.cpp: runs the sessions the main window asks for: fax check, terminal window, refresh.
#include "zephyn/gui/session_runner.h"

#include "zephyn/gui/TerminalWindow.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/configuration_windows.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/fax_command_link.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/session/engine_settings.h"
#include "zephyn/session/session_launcher.h"
#include "zephyn/shell/button_sets.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>

namespace zephyn::gui {

namespace {

// The main window steps aside when the terminal window appears (and not when nothing is to be done).
class HideOnShow : public QObject {
 public:
  explicit HideOnShow(QWidget* other) : other_(other) {}
  bool eventFilter(QObject*, QEvent* event) override {
    // The pointer turns null when the other window is destroyed first, hence the second test.
    if (event->type() == QEvent::Show && other_) other_->hide();
    // False lets the event travel on; true would keep the Show from the terminal window itself.
    return false;
  }

 private:
  QPointer<QWidget> other_;
};

// Waits in an event loop of its own, so windows go on painting and taking clicks meanwhile. Code
// that calls this must expect other handlers to run before it returns.
void pause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

SessionRunner::SessionRunner(DesktopContext& context, W11Form& window)
    : context_(context),
      window_(window),
      prompter_(std::make_unique<WindowPrompter>(&window)),
      ownFaxLink_(std::make_unique<CommandFaxLink>(context.programDirectory())),
      faxLink_(ownFaxLink_.get()) {
  // The callbacks hold a bare pointer to this runner, so the window must not call them after the
  // runner is gone.
  window.onSession = [this](builder::SessionButton b) { runButton(b); };
  window.onScript = [this](const std::string& s) { runScript(s); };
  window.onInteractive = [this] { runInteractive(); };
  // Answers false from sessionStarts until sessionOver, while a function of this runner is still
  // on the stack and using the window.
  window.onClosing = [this] { return !busy_; };
}

// Defined here, where the types behind the unique_ptr members are complete, as their deletion
// needs.
SessionRunner::~SessionRunner() = default;

builder::SessionRequest SessionRunner::requestFor(builder::SessionButton button) const {
  builder::SessionRequest request;
  request.button = button;
  request.config = context_.configuration.file();
  request.scope = window_.scope() == shell::Scope::Forum ? "FORUM" : "VIEW";
  request.view = window_.currentView();
  // Without a selected forum the request's forum keeps its default.
  if (const shell::ForumDefinition* forum = window_.selectedForum()) request.forum = forum->name;
  return request;
}

bool SessionRunner::runButton(builder::SessionButton button) { return runAutomated(std::nullopt, button); }

bool SessionRunner::runScript(const std::string& script) {
  return runAutomated(script, builder::SessionButton::Actions);
}

// Claims the runner for one session. Each true must be paired with a sessionOver, or busy_ stays
// set and later starts are refused; after a false there is nothing to undo.
bool SessionRunner::sessionStarts(std::optional<shell::FaxCoordinator>& fax) {
  if (busy_) return false;
  // Set before the fax work, because pause runs events and a second click could arrive in the
  // middle of it.
  busy_ = true;
  fax.emplace(shell::readFaxSettings(context_.settings), *faxLink_, pause);
  fax->debug = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  if (fax->beforeSession(*prompter_)) return true;
  busy_ = false;
  return false;
}

// Undoes sessionStarts in order: the fax side finishes first, then the runner is free, then the
// main window is brought up to date and shown. The signal comes last, so a receiver that starts
// another session finds busy_ cleared.
void SessionRunner::sessionOver(std::optional<shell::FaxCoordinator>& fax, bool completed) {
  if (fax) fax->afterSession();
  fax.reset();
  busy_ = false;
  window_.refresh();
  window_.show();
  emit sessionFinished(completed);
}

bool SessionRunner::runAutomated(const std::optional<std::string>& script, builder::SessionButton button) {
  std::optional<shell::FaxCoordinator> fax;
  if (!sessionStarts(fax)) return false;
  session::LaunchRequest request{requestFor(button), script};
  session::LaunchResult result;
  {
    // The inner block destroys the terminal window before the messages below appear. The filter is
    // declared after the terminal and therefore goes first; Qt drops a destroyed filter object
    // from the objects it watched.
    std::unique_ptr<TerminalWindow> terminal = openTerminal();
    HideOnShow stepAside(&window_);
    terminal->installEventFilter(&stepAside);
    result = terminal->runAutomated(request, *prompter_);
    terminal->closeWhenIdle();
  }
  if (result.nothingToDo) {
    prompter_->ask("Automated Online Operation Ignored",
                   "Automated Online Operation Ignored\nSince there is Nothing to be done!", shell::buttons::kOk,
                   shell::PromptIcon::Information);
    sessionOver(fax, false);
    return false;
  }
  if (!result.notStarted.empty())
    prompter_->ask("Automated Online Operation", result.notStarted, shell::buttons::kOk, shell::PromptIcon::Exclamation);
  // Both messages can appear for one run. The return value below says that the run took place;
  // whether it completed travels in the signal.
  if (session::AfterSessionNotice notice = session::afterSessionNotice(result); !notice.text.empty())
    prompter_->ask(notice.title, notice.text, shell::buttons::kOk, shell::PromptIcon::Exclamation);
  sessionOver(fax, result.outcome.completed);
  return true;
}

std::unique_ptr<TerminalWindow> SessionRunner::openTerminal() {
  auto terminal = std::make_unique<TerminalWindow>(context_.programDirectory());
  // The window is captured as a plain pointer: the callback is stored in that same window, so it
  // does not keep it alive.
  terminal->configurationDialog = [this, window = terminal.get()](shell::ConfigurationRecord dialog)
      -> std::optional<online::EngineConfig> {
    ConfigurationWindows dialogs(context_, window);
    if (!dialogs.show(dialog, context_.configuration)) return std::nullopt;
    // Built after the dialog closes, so it takes in what was changed there; a dialog that answers
    // false yields no configuration.
    return session::engineConfig(context_.settings, context_.configuration);
  };
  return terminal;
}

bool SessionRunner::runInteractive() {
  std::optional<shell::FaxCoordinator> fax;
  if (!sessionStarts(fax)) return false;
  window_.hide();
  bool loggedOn = false;
  {
    std::unique_ptr<TerminalWindow> terminal = openTerminal();
    QEventLoop wait;
    // Connected before the session starts. An end signalled while runInteractive is still at work
    // finds the loop not running and has no effect, which is why the wait below depends on the
    // window being visible.
    connect(terminal.get(), &TerminalWindow::sessionEnded, &wait, &QEventLoop::quit);
    loggedOn = terminal->runInteractive();
    // The terminal is the person's until the window closes ("E&xit", "&Logoff and Exit").
    if (terminal->isVisible()) wait.exec();
  }
  sessionOver(fax, loggedOn);
  return loggedOn;
}

}  // namespace zephyn::gui
