// session_command.cpp: zephyn --session: the unattended session of a session button, from cron or a shell.
// Builds the automated script, opens the port, dials, logs on, runs the script, logs off, closes, recomputes
// the forums' actions and prints what was done.
#include "commands.h"
#include "console_prompter.h"
#include "engine_settings.h"
#include "exit_status.h"
#include "headless_view.h"
#include "session_arguments.h"
#include "zephyn/builder/automated_script.h"
#include "zephyn/files/native_path.h"
#include "zephyn/online/automated_session.h"
#include "zephyn/online/bplus_runner.h"
#include "zephyn/serial/serial_port.h"
#include "zephyn/shell/command_line.h"
#include "zephyn/shell/configuration_check.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/forum_actions.h"
#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/forum_state.h"
#include "zephyn/shell/forum_table.h"
#include "zephyn/shell/paths.h"
#include "zephyn/shell/settings_keys.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>

namespace zephyn::app {

namespace {

const char* const kUsage =
    "usage: zephyn --session actions|messages|mail [CONFIG=file] [SCOPE=FORUM|VIEW] [VIEW=name] [FORUM=name]\n"
    "                        [SCRIPT=file]\n";

std::atomic<bool> g_stopRequested{false};

extern "C" void requestStop(int) { g_stopRequested = true; }

// The headless event pump; a SIGINT or SIGTERM works as the terminal window's Cancel button.
class CancellingPump : public events::EventPump {
 public:
  void pump() override {
    if (g_stopRequested && engine && !engine->cancelled()) engine->cancelSession();
    inner_.pump();
  }
  online::SessionEngine* engine = nullptr;

 private:
  events::HeadlessPump inner_;
};

shell::SessionKind kindOf(builder::SessionButton b) {
  switch (b) {
    case builder::SessionButton::Actions: return shell::SessionKind::Actions;
    case builder::SessionButton::Messages: return shell::SessionKind::Messages;
    default: return shell::SessionKind::Mail;
  }
}

// After a completed session the forums' actions follow their files again and the chosen ones it
// performed are cleared. A session that did not complete keeps every chosen action: the user's
// choices must survive a busy line or a dropped carrier for the next try.
void recomputeActions(const shell::ProgramSettings& settings, const shell::Configuration& c, shell::SessionKind kind,
                      bool completed) {
  shell::ForumStore store(settings);
  shell::ForumFilesOnDisk files(settings.programDirectory(),
                                {c.directories.controlFiles, c.directories.messageFiles, c.directories.downloadFiles},
                                store.forumDirectoriesOn());
  shell::ForumTable table;
  table.load(store, files, static_cast<int>(settings.get(shell::settings::kMaxNumberOfForums)),
             static_cast<shell::ForumOrder>(settings.get(shell::settings::kViewSortOrder)));
  if (completed) shell::recomputeAfterSession(table.forums(), kind, files, &store);
  std::printf(completed ? "Forums' actions for the next session:\n"
                        : "Forums' actions kept for the next session (the session did not complete):\n");
  for (const auto& f : table.forums()) {
    std::string summary = shell::actionSummary(f.actions);
    std::printf("  %-10s %s\n", f.name.c_str(), summary.empty() ? "(nothing)" : summary.c_str());
  }
}

}  // namespace

int sessionCommand(const std::string& programDirectory, const std::vector<std::string>& arguments) {
  std::optional<SessionArguments> parsed = sessionArguments(programDirectory, arguments);
  if (!parsed) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  const builder::SessionRequest& request = parsed->request;
  const shell::CommandLine& line = parsed->line;
  // A configuration that cannot carry the session is refused before any port is opened.
  const std::string configFile = builder::configurationFilePath(programDirectory, request);
  if (std::optional<std::string> problem = shell::configurationProblem(configFile)) {
    std::fprintf(stderr, "zephyn: %s\nNo session was started.\n", problem->c_str());
    return kExitFailed;
  }

  shell::ProgramSettings settings(programDirectory);
  shell::SessionKind kind = kindOf(request.button);
  std::string script;
  if (line.scriptNamed && !line.script) {
    std::fprintf(stderr, "zephyn: The script file %s does not exist\nNo session was started.\n", line.scriptNamed->c_str());
    return kExitFailed;
  }
  if (line.script) {
    script = *line.script;
    kind = shell::SessionKind::ChosenScript;
  } else {
    ConsolePrompter prompter;
    builder::SessionBuild build = builder::buildAutomatedScript(programDirectory, request, prompter);
    if (!build.error.empty()) {
      std::fprintf(stderr, "zephyn: %s\nNo session was started.\n", build.error.c_str());
      return kExitFailed;
    }
    if (!build.built) {
      std::printf("Automated Online Operation Ignored\nSince there is Nothing to be done!\n");
      return kExitNothingToDo;
    }
    script = build.scriptPath;
  }

  std::error_code keyError;
  std::optional<shell::PasswordKey> key = shell::PasswordKey::loadOrCreate(shell::PasswordKey::defaultPath(), &keyError);
  if (!key)
    std::fprintf(stderr, "zephyn: %s\n", shell::passwordKeyErrorText(shell::PasswordKey::defaultPath(), keyError).c_str());
  shell::Configuration configuration(settings, key);
  configuration.loadAll(configFile);
  if (configuration.passwordUnreadable())
    std::fprintf(stderr, "zephyn: %s\n", shell::passwordUnreadableText(configFile).c_str());

  serial::SerialPort port;
  HeadlessView view(stdout);
  CancellingPump pump;
  std::signal(SIGINT, requestStop);
  std::signal(SIGTERM, requestStop);
  std::unique_ptr<online::TransferRunner> transfer;
  online::EngineSetup setup;
  setup.config = engineConfig(settings, configuration);
  transfer = std::make_unique<online::BPlusRunner>(transferSettings(settings, setup.config));
  setup.line = &port;
  setup.pump = &pump;
  setup.view = &view;
  setup.prompter = &view;
  setup.transfer = transfer.get();
  setup.forumDirectories = [&settings](const std::string& forum) { return forumDirectories(settings, forum); };
  setup.writeProgramOption = [&settings](const std::string& k, const std::string& v) {
    settings.writeProgramOption(k, v);
  };
  setup.automated = true;
  online::SessionEngine engine(std::move(setup));
  pump.engine = &engine;
  online::ScriptInterpreter interpreter(engine);
  std::printf("Running %s\n", script.c_str());
  online::SessionOutcome outcome = online::runAutomatedSession(engine, interpreter, script);

  std::printf("\n%s", online::sessionSummary(engine.record(), outcome).c_str());
  recomputeActions(settings, configuration, kind, outcome.completed);
  if (!outcome.completed) {
    std::fprintf(stderr, "%s\n%s\n", outcome.errorTitle.empty() ? "Session failed" : outcome.errorTitle.c_str(),
                 outcome.errorMessage.c_str());
    return kExitFailed;
  }
  return engine.record().errors.empty() ? kExitDone : kExitCompletedWithErrors;
}

}  // namespace zephyn::app
