// session_runner.cpp: runs the sessions the main window asks for and the configuration steps around them.
#include "zephyn/gui/session_runner.h"

#include "zephyn/builder/automated_script.h"
#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/configuration_windows.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/shell/button_sets.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

namespace zephyn::gui {

namespace {

const char* buttonWord(builder::SessionButton b) {
  switch (b) {
    case builder::SessionButton::Actions: return "actions";
    case builder::SessionButton::Messages: return "messages";
    default: return "mail";
  }
}

}  // namespace

SessionRunner::SessionRunner(DesktopContext& context, W11Form& window)
    : context_(context),
      window_(window),
      prompter_(std::make_unique<WindowPrompter>(&window)),
      dialogs_(std::make_unique<ConfigurationWindows>(context, &window)),
      commands_(std::make_unique<shell::ConfigurationCommands>(context.settings, context.configuration, *prompter_,
                                                               *dialogs_)) {
  sessionProgram = QCoreApplication::applicationFilePath().toStdString();
  window.onSession = [this](builder::SessionButton b) { runButton(b); };
  window.onScript = [this](const std::string& s) { runScript(s); };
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
  const builder::SessionRequest request = requestFor(button);
  builder::SessionBuild build = builder::buildAutomatedScript(context_.programDirectory(), request, *prompter_);
  if (!build.built) {
    prompter_->ask("Automated Online Operation Ignored",
                   "Automated Online Operation Ignored\nSince there is Nothing to be done!", shell::buttons::kOk,
                   shell::PromptIcon::Information);
    return false;
  }
  std::vector<std::string> args = {"--session", buttonWord(button), "CONFIG=" + *request.config,
                                   "SCOPE=" + *request.scope, "VIEW=" + *request.view};
  if (request.forum) args.push_back("FORUM=" + *request.forum);
  return runSession(args);
}

bool SessionRunner::runScript(const std::string& script) {
  if (busy_) return false;
  return runSession({"--session", "actions", "CONFIG=" + context_.configuration.file(), "SCRIPT=" + script});
}

bool SessionRunner::runSession(const std::vector<std::string>& arguments) {
  busy_ = true;
  window_.hide();
  QProcess process;
  QStringList args = {"--home", QString::fromStdString(context_.programDirectory())};
  for (const std::string& a : arguments) args << QString::fromStdString(a);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  QEventLoop wait;
  connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
  connect(&process, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
  process.start(QString::fromStdString(sessionProgram), args);
  if (process.waitForStarted(-1)) wait.exec();
  const bool completed = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  busy_ = false;
  window_.refresh();
  window_.show();
  emit sessionFinished(completed);
  return true;
}

}  // namespace zephyn::gui
