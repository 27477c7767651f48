// build_script_command.cpp: zephyn --build-script: the automated script of a session button, built headless.
#include "commands.h"
#include "console_prompter.h"
#include "exit_status.h"
#include "session_arguments.h"
#include "zephyn/builder/automated_script.h"
#include "zephyn/shell/program_directory_lock.h"

#include <cstdio>
#include <optional>

namespace zephyn::app {

// Builds the script in stages and turns the outcome into an exit status: the arguments are parsed,
// the program directory is locked, and the builder runs with a prompter that needs no user. A
// stage that fails ends the command at once.
int buildScriptCommand(const std::string& programDirectory, const std::vector<std::string>& arguments) {
  std::optional<SessionArguments> parsed = sessionArguments(programDirectory, arguments);
  if (!parsed) {
    std::fprintf(stderr, "usage: zephyn --build-script actions|messages|mail [CONFIG=file] [SCOPE=FORUM|VIEW] [VIEW=name] [FORUM=name]\n");
    return kExitUsage;
  }
  shell::ProgramDirectoryLock lock;   // the script of a running session is not rewritten under it
  // No message is printed here, since lockProgramDirectory() itself tells who holds the lock.
  if (!lockProgramDirectory(lock, programDirectory, "--build-script")) return kExitFailed;
  ConsolePrompter prompter;
  builder::SessionBuild build = builder::buildAutomatedScript(programDirectory, parsed->request, prompter);
  // Tested before `built`, so that a failed build is not reported as having nothing to do.
  if (!build.error.empty()) {
    std::fprintf(stderr, "zephyn: %s\nNo script was built.\n", build.error.c_str());
    return kExitFailed;
  }
  if (!build.built) {
    std::printf("Automated Online Operation Ignored\nSince there is Nothing to be done!\n");
    return kExitNothingToDo;
  }
  std::printf("Automated script written to %s\n", build.scriptPath.c_str());
  // With warnings the script has still been written, but the status is 3 instead of 0.
  return build.warnings.empty() ? kExitDone : kExitCompletedWithErrors;
}

}  // namespace zephyn::app
