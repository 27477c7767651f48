// session_command.cpp: zephyn --session: the unattended session of a session button, from cron or a shell.
// The session launcher does the work; this prints what it did and turns signals into the Cancel button.
#include "commands.h"
#include "console_prompter.h"
#include "exit_status.h"
#include "headless_view.h"
#include "terminal_safe.h"
#include "session_arguments.h"
#include "zephyn/session/session_launcher.h"
#include "zephyn/shell/program_directory_lock.h"

#include <atomic>
#include <csignal>
#include <cstdio>

namespace zephyn::app {

namespace {

const char* const kUsage =
    "usage: zephyn --session actions|messages|mail [CONFIG=file] [SCOPE=FORUM|VIEW] [VIEW=name] [FORUM=name]\n"
    "                        [SCRIPT=file]\n";

// A SIGINT or SIGTERM works as the terminal window's Cancel button (the engine acts on it at its next wait).
std::atomic<bool> g_stopRequested{false};

extern "C" void requestStop(int) { g_stopRequested.store(true, std::memory_order_relaxed); }

void printForumActions(const session::LaunchResult& result) {
  std::printf(result.actionsRecomputed ? "Forums' actions for the next session:\n"
                                       : "Forums' actions kept for the next session (the session did not complete):\n");
  for (const auto& f : result.forums)
    std::printf("  %-10s %s\n", terminalSafe(f.forum).c_str(), f.actions.empty() ? "(nothing)" : f.actions.c_str());
}

}  // namespace

int sessionCommand(const std::string& programDirectory, const std::vector<std::string>& arguments) {
  std::optional<SessionArguments> parsed = sessionArguments(programDirectory, arguments);
  if (!parsed) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  const shell::CommandLine& line = parsed->line;
  // One program at a time on a program directory, for the whole session: a second one would share
  // the port and rewrite the script the first is running.
  shell::ProgramDirectoryLock lock;
  if (!lockProgramDirectory(lock, programDirectory, "--session")) return kExitFailed;
  if (line.scriptNamed && !line.script) {
    std::fprintf(stderr, "zephyn: The script file %s does not exist\nNo session was started.\n", line.scriptNamed->c_str());
    return kExitFailed;
  }
  ConsolePrompter prompter;
  HeadlessView view(stdout);
  session::LaunchSetup setup;
  setup.view = &view;
  setup.enginePrompter = &view;
  setup.prompter = &prompter;
  setup.stopRequest = &g_stopRequested;
  setup.notice = [](const std::string& text) { std::fprintf(stderr, "zephyn: %s\n", text.c_str()); };
  setup.sessionStarting = [](online::SessionEngine&, online::ScriptInterpreter&, const std::string& script) {
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::printf("Running %s\n", script.c_str());
  };

  session::SessionLauncher launcher(programDirectory, std::move(setup));
  session::LaunchResult result = launcher.run({parsed->request, line.script});
  if (!result.notStarted.empty()) {
    std::fprintf(stderr, "zephyn: %s\nNo session was started.\n", result.notStarted.c_str());
    return kExitFailed;
  }
  if (result.nothingToDo) {
    std::printf("Automated Online Operation Ignored\nSince there is Nothing to be done!\n");
    return kExitNothingToDo;
  }
  std::printf("\n%s", terminalSafe(result.summary).c_str());
  for (const std::string& w : result.buildWarnings) std::printf("  Not in this session: %s\n", terminalSafe(w).c_str());
  printForumActions(result);
  if (!result.outcome.completed) {
    const online::SessionOutcome& o = result.outcome;
    std::fprintf(stderr, "%s\n%s\n", o.errorTitle.empty() ? "Session failed" : terminalSafe(o.errorTitle).c_str(),
                 terminalSafe(o.errorMessage).c_str());
    return kExitFailed;
  }
  return result.errors.empty() && result.buildWarnings.empty() ? kExitDone : kExitCompletedWithErrors;
}

}  // namespace zephyn::app
