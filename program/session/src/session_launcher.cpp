// session_launcher.cpp: the steps of one automated session, from the session button to the forums' actions.
#include "zephyn/session/session_launcher.h"

#include "forum_actions_after_session.h"
#include "zephyn/online/bplus_runner.h"
#include "zephyn/online/script_interpreter.h"
#include "zephyn/serial/serial_port.h"
#include "zephyn/session/engine_settings.h"
#include "zephyn/shell/configuration.h"
#include "zephyn/shell/configuration_check.h"
#include "zephyn/shell/program_settings.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace zephyn::session {

namespace {

shell::SessionKind kindOf(builder::SessionButton b) {
  switch (b) {
    case builder::SessionButton::Actions: return shell::SessionKind::Actions;
    case builder::SessionButton::Messages: return shell::SessionKind::Messages;
    default: return shell::SessionKind::Mail;
  }
}

// The user's configuration with the stored password opened; what cannot be read is told, not fatal.
void loadConfiguration(shell::Configuration& configuration, const std::string& file,
                       const std::function<void(const std::string&)>& notice) {
  configuration.loadAll(file);
  if (configuration.passwordUnreadable() && notice) notice(shell::passwordUnreadableText(file));
}

}  // namespace

SessionLauncher::SessionLauncher(std::string programDirectory, LaunchSetup setup)
    : programDirectory_(std::move(programDirectory)), setup_(std::move(setup)) {
  if (!setup_.view || !setup_.enginePrompter || !setup_.prompter)
    throw std::invalid_argument("SessionLauncher needs a view, an engine prompter and a prompter");
}

LaunchResult SessionLauncher::run(const LaunchRequest& request) {
  LaunchResult result;
  // A configuration that cannot carry the session is refused before any port is opened.
  const std::string configFile = builder::configurationFilePath(programDirectory_, request.session);
  if (std::optional<std::string> problem = shell::configurationProblem(configFile)) {
    result.notStarted = *problem;
    return result;
  }
  shell::ProgramSettings settings(programDirectory_);
  shell::SessionKind kind = kindOf(request.session.button);
  if (request.script) {
    if (!std::filesystem::is_regular_file(*request.script)) {
      result.notStarted = "The script file " + *request.script + " does not exist";
      return result;
    }
    result.script = *request.script;
    kind = shell::SessionKind::ChosenScript;
  } else {
    builder::SessionBuild build = builder::buildAutomatedScript(programDirectory_, request.session, *setup_.prompter);
    if (!build.error.empty()) {
      result.notStarted = build.error;
      return result;
    }
    if (!build.built) {
      result.nothingToDo = true;
      return result;
    }
    result.script = build.scriptPath;
    result.buildWarnings = build.warnings;
  }

  std::error_code keyError;
  std::optional<shell::PasswordKey> key = shell::PasswordKey::loadOrCreate(shell::PasswordKey::defaultPath(), &keyError);
  if (!key && setup_.notice) setup_.notice(shell::passwordKeyErrorText(shell::PasswordKey::defaultPath(), keyError));
  shell::Configuration configuration(settings, key);
  loadConfiguration(configuration, configFile, setup_.notice);

  serial::SerialPort port;
  online::EngineSetup engineSetup;
  engineSetup.config = engineConfig(settings, configuration);
  std::unique_ptr<online::TransferRunner> transfer =
      std::make_unique<online::BPlusRunner>(transferSettings(settings, engineSetup.config));
  engineSetup.line = setup_.line ? setup_.line : &port;
  engineSetup.clock = setup_.clock;
  engineSetup.pump = setup_.pump;
  engineSetup.view = setup_.view;
  engineSetup.prompter = setup_.enginePrompter;
  engineSetup.transfer = transfer.get();
  engineSetup.stopRequest = setup_.stopRequest;
  engineSetup.forumDirectories = [&settings](const std::string& forum) { return forumDirectories(settings, forum); };
  engineSetup.writeProgramOption = [&settings](const std::string& k, const std::string& v) {
    settings.writeProgramOption(k, v);
  };
  engineSetup.automated = true;
  online::SessionEngine engine(std::move(engineSetup));
  online::ScriptInterpreter interpreter(engine);
  if (setup_.sessionStarting) setup_.sessionStarting(engine, result.script);
  result.outcome = online::runAutomatedSession(engine, interpreter, result.script);
  result.summary = online::sessionSummary(engine.record(), result.outcome);
  result.errors = engine.record().errors;
  result.actionsRecomputed = result.outcome.completed;
  result.forums = forumActionsAfterSession(settings, configuration, kind, result.outcome.completed);
  if (result.outcome.completed && setup_.afterCompletedSession) setup_.afterCompletedSession(result);
  return result;
}

}  // namespace zephyn::session
