// desktop_program.cpp: start-up of the desktop program (single instance, command line, options, first-run
// customization, main window), the idle run loop with its keys, and the save on exit.
#include "zephyn/gui/desktop_program.h"

#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/configuration_menu.h"
#include "zephyn/gui/configuration_windows.h"
#include "zephyn/gui/window_commands.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/dialog_keys.h"
#include "zephyn/gui/key_sender.h"
#include "zephyn/gui/session_runner.h"
#include "zephyn/gui/single_instance.h"
#include "zephyn/gui/standard_pictures.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/shell/command_line.h"
#include "zephyn/shell/configuration_commands.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/key_string.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace zephyn::gui {

namespace {

// Unknown command-line keywords are told here only.
void debugLine(std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); }

}  // namespace

// Builds the parts in the order they need each other: the context first, since the others draw on
// its settings and configuration, and the prompter and dialogs before the commands object that
// receives references to them. The main window is shown later, by start().
DesktopProgram::DesktopProgram(const std::string& programDirectory, const std::vector<std::string>& arguments)
    : context_(std::make_unique<DesktopContext>(programDirectory)) {
  context_->commandLine = shell::parseCommandLine(shell::joinArguments(arguments), programDirectory,
                                                  shell::startupVariables(programDirectory), debugLine);
  setHelpDirectory(QString::fromStdString(programDirectory + "/help"));
  // Needs an existing QApplication: without one installDialogKeys() returns and no key filter is
  // set. runDesktopProgram() therefore makes the application first.
  installDialogKeys();
  window_ = std::make_unique<W11Form>(*context_);
  prompter_ = std::make_unique<WindowPrompter>(window_.get());
  dialogs_ = std::make_unique<ConfigurationWindows>(*context_, window_.get());
  commands_ = std::make_unique<shell::ConfigurationCommands>(context_->settings, context_->configuration, *prompter_,
                                                             *dialogs_);
  sessions_ = std::make_unique<SessionRunner>(*context_, *window_);
  keys_ = std::make_unique<KeySender>();
}

// Defined here, where the included headers complete the types that the unique_ptr members delete.
DesktopProgram::~DesktopProgram() = default;

bool DesktopProgram::start() {
  W11Form& window = *window_;
  // Set ahead of customize(), so that the hook is already in place during that call.
  commands_->onCustomizationStarts = [&window] { window.hide(); };
  // An outcome other than Ready stops before the menus are connected and the window is loaded;
  // runDesktopProgram() then returns 0 without running the event loop or finish().
  if (commands_->customize(context_->commandLine.config) != shell::ConfigurationCommands::Outcome::Ready) return false;
  connectConfigurationMenus(window, *commands_);
  window.onKeys = [this](const std::string& k) { keys_->send(k); };
  window.load();
  connectWindowCommands(window, *context_);
  window.restoreSize();
  window.show();
  // The keys wait until the window is idle: after the events of the first show.
  QTimer::singleShot(0, &window, [this] {
    const shell::CommandLine& line = context_->commandLine;
    // Both may be given: the explicit keys are sent first, then those made from the script.
    if (line.sendKeys) keys_->send(*line.sendKeys);
    if (line.script) keys_->send(shell::scriptKeys(*line.script));
  });
  return true;
}

// Must run after the event loop has ended but while the window and commands still exist. The
// window saves its own state before the person is asked about changes, and the help closes last.
void DesktopProgram::finish() {
  window_->saveOnExit();
  commands_->askToSaveChanges();
  closeHelp();
}

int runDesktopProgram(int argc, char** argv, const std::string& programDirectory,
                      const std::vector<std::string>& arguments) {
  QApplication app(argc, argv);
  keepStandardPictures();
  QApplication::setApplicationName(QString::fromUtf8(shell::kProgramName.data(), shell::kProgramName.size()));
  // Declared before the program object, so it is destroyed after it: the lock object still exists
  // while the window and the commands are taken down.
  InstanceLock lock(programDirectory);
  // Tested before the context is built, so a second copy leaves with status 1 without opening the
  // key or reading the options.
  if (!lock.acquired()) {
    refuseSecondCopy();
    return 1;
  }
  DesktopProgram program(programDirectory, arguments);
  if (!program.start()) return 0;
  // The main window hides during a session: only its closing ends the program.
  app.setQuitOnLastWindowClosed(false);
  // Closing the main window makes exec() return, which lets finish() do its saving below.
  QObject::connect(&program.window(), &W11Form::closed, &app, &QApplication::quit);
  const int status = app.exec();
  program.finish();
  return status;
}

}  // namespace zephyn::gui
