// desktop_program.cpp: start-up of the desktop program (single instance, command line, options, main
// window), the idle run loop with its keys, the session buttons, and the save on exit.
#include "zephyn/gui/desktop_program.h"

#include "zephyn/gui/SearchWindow.h"
#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/list_windows.h"
#include "zephyn/gui/reply_commands.h"
#include "zephyn/gui/review_commands.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/key_sender.h"
#include "zephyn/gui/session_runner.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/command_line.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/key_string.h"

#include <QApplication>
#include <QLockFile>
#include <QTimer>

#include <cstdio>

namespace zephyn::gui {

namespace {

void debugLine(std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); }

void refuseSecondCopy() {
  const std::string name(shell::kProgramName);
  askQuestion(nullptr, name + " Currently Active",
              name + " is currently running!\n\nMultiple copies of " + name + " cannot be run concurrently!",
              shell::buttons::kOk, shell::PromptIcon::Stop);
}

}  // namespace

std::string instanceLockPath(const std::string& programDirectory) { return programDirectory + "/Zephyn.lock"; }

int runDesktopProgram(int argc, char** argv, const std::string& programDirectory,
                      const std::vector<std::string>& arguments) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(shell::kProgramName.data(), shell::kProgramName.size()));

  // A lock left behind by a copy that crashed names a process that is gone: QLockFile takes it over.
  QLockFile lock(QString::fromStdString(instanceLockPath(programDirectory)));
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) {
    refuseSecondCopy();
    return 1;
  }

  DesktopContext context(programDirectory);
  context.commandLine = shell::parseCommandLine(shell::joinArguments(arguments), programDirectory,
                                                shell::startupVariables(programDirectory), debugLine);
  W11Form window(context);
  SessionRunner sessions(context, window);
  if (!sessions.prepare()) return 0;  // the first-run customization was cancelled
  window.load();
  connectListWindows(window, context);
  connectReviewCommands(window, context);
  connectReplyCommands(window, context);
  connectSearchWindow(window, context);
  window.show();

  KeySender keys;
  window.onKeys = [&keys](const std::string& k) { keys.send(k); };
  QTimer::singleShot(0, &window, [&] {
    if (context.commandLine.sendKeys) keys.send(*context.commandLine.sendKeys);
    if (context.commandLine.script) keys.send(shell::scriptKeys(*context.commandLine.script));
  });
  const int status = app.exec();
  sessions.finish();
  return status;
}

}  // namespace zephyn::gui
