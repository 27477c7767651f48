// session_launcher.cpp: the steps of one automated session, from the session button to the forums' actions.
#include "zephyn/session/session_launcher.h"

#include "engine_parts.h"
#include "forum_actions_after_session.h"
#include "zephyn/online/bplus_runner.h"
#include "zephyn/online/script_interpreter.h"
#include "zephyn/search/capture_sources.h"
#include "zephyn/search/search_index.h"
#include "zephyn/serial/serial_port.h"
#include "zephyn/session/engine_settings.h"
#include "zephyn/shell/configuration.h"
#include "zephyn/shell/configuration_check.h"
#include "zephyn/shell/forum_files.h"
#include "zephyn/shell/mail_indicator.h"
#include "zephyn/shell/program_settings.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace zephyn::session {

namespace {

// Carries one automated session from the request to its result. SessionLauncher::run checks the
// configuration, takes the chosen script or builds one together with its plan, wires up an engine
// and runs the script. It then judges the planned steps, puts the forums' marks and actions right
// and, after a completed session, updates the search index. What it learns gathers in one
// LaunchResult; the early returns set notStarted or nothingToDo before an engine is made.
// afterSessionNotice turns such a result into a message for the user.
shell::SessionKind kindOf(builder::SessionButton b) {
  switch (b) {
    case builder::SessionButton::Actions: return shell::SessionKind::Actions;
    case builder::SessionButton::Messages: return shell::SessionKind::Messages;
    default: return shell::SessionKind::Mail;
  }
}

// The session has left the line: the search index reads what the captures gained. A failure here costs
// only the index (the search window reads the captures again when it opens), never the session.
void updateSearchIndex(const std::string& programDirectory, const std::string& configFile,
                       const std::function<void(const std::string&)>& notice) {
  // The caller's result is already filled when this runs. An exception that got out would lose it
  // and skip the hook that follows, so standard exceptions end here as a notice.
  try {
    search::SearchIndex index(search::defaultDatabasePath(programDirectory));
    search::UpdateReport report = index.update(search::captureSources(programDirectory, configFile));
    if (notice)
      for (const std::string& skipped : report.skipped) notice("not in the search index: " + skipped);
  } catch (const std::exception& e) {
    if (notice) notice(std::string("the search index was not brought up to date: ") + e.what());
  }
}

}  // namespace

SessionLauncher::SessionLauncher(std::string programDirectory, LaunchSetup setup)
    : programDirectory_(std::move(programDirectory)), setup_(std::move(setup)) {
  // The test reads setup_ because the parameter has been moved from by now. run relies on it and
  // dereferences the prompter without asking again, whereas the optional hooks are tested where
  // they are called.
  if (!setup_.view || !setup_.enginePrompter || !setup_.prompter)
    throw std::invalid_argument("SessionLauncher needs a view, an engine prompter and a prompter");
}

// Both lists may be filled at once: the items in doubt then give the title, and the steps not done
// follow after a blank line. With neither, the title stays empty, which tells the caller that
// there is nothing to show.
AfterSessionNotice afterSessionNotice(const LaunchResult& result) {
  AfterSessionNotice notice;
  if (!result.inDoubt.empty()) {
    notice.title = "ITEMS IN DOUBT";
    notice.text =
        "The host's answer to these items was lost after they were sent; they may have arrived.\n"
        "They are not sent again until you queue them again (the outbox in the review window, "
        "File menu, \"Queue Again\"):\n";
    for (const std::string& item : result.inDoubt) notice.text += "\n    " + item;
  }
  if (!result.notDone.empty()) {
    if (notice.title.empty()) notice.title = "NOT DONE";
    else notice.text += "\n\n";
    notice.text += "Not done, kept for the next session:\n";
    for (const std::string& step : result.notDone) notice.text += "\n    " + step;
  }
  return notice;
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
  builder::SessionPlan plan;   // none for a chosen script: nothing of it is tracked
  if (request.script) {
    if (!std::filesystem::is_regular_file(*request.script)) {
      result.notStarted = "The script file " + *request.script + " does not exist";
      return result;
    }
    result.script = *request.script;
    kind = shell::SessionKind::ChosenScript;
  } else {
    builder::SessionBuild build = builder::buildAutomatedScript(programDirectory_, request.session, *setup_.prompter);
    // The error is looked at before built, so that a failed build is not reported as a session
    // with nothing to do.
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
    // The plan's line ranges count lines of the script built along with it, so plan and script
    // path must stay a pair.
    plan = std::move(build.plan);
  }

  EngineWiring wiring = wiringFrom(setup_, configFile, true);
  wiring.clock = setup_.clock;
  wiring.stopRequest = setup_.stopRequest;
  // The references below, and judgeWork through them, point into these parts, which therefore have
  // to live until the function returns.
  std::unique_ptr<EngineParts> parts = makeEngineParts(programDirectory_, wiring);
  online::SessionEngine& engine = *parts->engine;
  online::ScriptInterpreter& interpreter = *parts->interpreter;
  const shell::Configuration& configuration = *parts->configuration;
  if (setup_.sessionStarting) setup_.sessionStarting(engine, interpreter, result.script);
  // This stands outside the lambda because the summary and the forum actions need it after the
  // run.
  WorkDone work;
  // What was not done goes into the activity log too, while it is still open.
  auto judgeWork = [&] {
    // The lines are the automated script's only when it ran (a logon script runs before it).
    std::error_code same;
    // The files themselves are compared, so two spellings of one path still match. With the error
    // code, a path that does not exist gives false instead of an exception.
    bool scriptRan = std::filesystem::equivalent(interpreter.outermostFile(), result.script, same);
    // An empty outcome list makes each step that spans lines count as not done. A chosen script
    // has an empty plan, so its work stays empty either way.
    work = workDone(plan, scriptRan ? interpreter.outermostLines() : std::vector<online::LineOutcome>{});
    // For mail steps the outbox overrules the line outcomes, so this comes after workDone has
    // sorted the steps and before notDoneLines words them.
    judgeMailOutbox(work, shell::outgoingMailQueued(shell::mailFilePath(
                              configuration.directories.messageFiles, shell::MailFile::Outbox, programDirectory_)));
    result.notDone = notDoneLines(work);
    for (const std::string& step : result.notDone) engine.writeLog("NOT DONE (kept for the next session): " + step);
  };
  result.outcome = online::runAutomatedSession(engine, interpreter, result.script, judgeWork);
  result.summary = online::sessionSummary(engine.record(), result.outcome);
  result.errors = engine.record().errors;
  result.inDoubt = engine.record().inDoubt;
  result.actionsRecomputed = result.outcome.completed;
  result.summary += notDoneSummary(work);
  std::vector<std::string> problems;
  result.forums = forumActionsAfterSession(settings, configuration, kind, result.outcome.completed, work, problems);
  // A marks file that could not be written does not fail the session; the problem is told in both
  // the summary and the error list.
  for (const std::string& p : problems) {
    result.summary += "  " + p + "\n";
    result.errors.push_back("After the session: " + p);
  }
  // The index is brought up to date before the hook is called, so the hook does not run ahead of
  // it.
  if (result.outcome.completed) {
    updateSearchIndex(programDirectory_, configFile, setup_.notice);
    if (setup_.afterCompletedSession) setup_.afterCompletedSession(result);
  }
  return result;
}

}  // namespace zephyn::session
