// automated_session.h: one automated session from start to end: open the port, dial, log on, run the
// script, log off, hang up and close; and the summary of what it did.
#pragma once

#include "zephyn/online/script_interpreter.h"
#include "zephyn/online/session_engine.h"

#include <functional>
#include <string>

namespace zephyn::online {

struct SessionOutcome {
  bool completed = false;     // every step ran and no error was reported
  std::string errorTitle;     // the error report's title ("CisLogon COMMUNICATIONS ERRORS") when one came
  std::string errorMessage;
};

// `beforeFilesClose` runs once the line is closed and while the session's files (the activity log) are
// still open: what the caller learns from the script's lines can still be logged.
SessionOutcome runAutomatedSession(SessionEngine& engine, ScriptInterpreter& interpreter, const std::string& script,
                                   const std::function<void()>& beforeFilesClose = {});

// The summary lines: messages and mail captured per forum, files downloaded, items sent, errors.
std::string sessionSummary(const SessionRecord& record, const SessionOutcome& outcome);

}  // namespace zephyn::online
