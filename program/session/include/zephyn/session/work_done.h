// work_done.h: which steps of a session's plan were done, told by what became of the script's lines, and
// the summary lines of what was not.
#pragma once

#include "zephyn/builder/session_plan.h"
#include "zephyn/online/script_interpreter.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zephyn::session {

struct WorkDone {
  std::vector<builder::PlannedStep> done, notDone;   // in plan order
  // By forum (upper case): the action flags with a step not done; every flag when the forum was not entered.
  std::map<std::string, uint16_t> actionsNotDone;
};

// A step was done when each of its lines was reached and none failed (an IF whose condition does not hold
// is a choice, not a failure), no template section it needed was missing, and its forum was entered.
WorkDone workDone(const builder::SessionPlan& plan, const std::vector<online::LineOutcome>& lines);

// The mail outbox's step is judged by the outbox itself after the session: not done when MAIL.SND still
// holds an item waiting (the session stopped before it, or an item was not taken), done when it holds none
// (nothing was left to send, whatever became of the lines).
void judgeMailOutbox(WorkDone& work, bool itemsLeftWaiting);

// "FORUM: what" for each step not done, in plan order; within a forum that was not entered only its files
// and threads are named besides that.
std::vector<std::string> notDoneLines(const WorkDone& work);

// "  Not done, kept for the next session: N" and the lines of notDoneLines; empty when all was done.
std::string notDoneSummary(const WorkDone& work);

}  // namespace zephyn::session
