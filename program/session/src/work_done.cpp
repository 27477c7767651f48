// work_done.cpp: the steps of the plan matched with the outcomes of their script lines.
#include "zephyn/session/work_done.h"

#include "zephyn/shell/forum_actions.h"
#include "zephyn/text/ascii.h"

#include <algorithm>
#include <set>

namespace zephyn::session {

namespace {

using builder::PlannedStep;
using online::LineOutcome;

// Decides which planned steps a session carried out by matching each step's script lines with
// their recorded outcomes. workDone splits the plan into done and notDone and gathers, for each
// forum, the actions that must stay chosen. judgeMailOutbox may then move mail steps from one list
// to the other, so notDoneLines and notDoneSummary, which put the rest into words, belong after
// it.
bool linesDone(const PlannedStep& step, const std::vector<LineOutcome>& lines) {
  if (step.sectionMissing) return false;
  for (size_t i = step.firstLine; i < step.endLine; ++i)
    if (i >= lines.size() || lines[i] == LineOutcome::NotReached || lines[i] == LineOutcome::Failed) return false;
  return true;
}

std::string describe(const PlannedStep& step) {
  switch (step.kind) {
    case PlannedStep::Kind::ForumEntry: return "the forum was not entered";
    case PlannedStep::Kind::Download: return "not received: " + step.fileName;
    case PlannedStep::Kind::MarkedThread:
      return "not received: thread " + std::to_string(step.thread) + " of section " + std::to_string(step.section);
    case PlannedStep::Kind::MailOutbox: return "the mail outbox was not sent";
    case PlannedStep::Kind::Action: break;
  }
  return shell::actionSummary(step.action) + (step.sectionMissing ? " (a template section is missing)" : "");
}

}  // namespace

WorkDone workDone(const builder::SessionPlan& plan, const std::vector<online::LineOutcome>& lines) {
  WorkDone work;
  // A pass of its own finds the failed entries first, so they count against a forum's steps
  // wherever these stand in the plan. Upper case makes differently typed names one forum.
  std::set<std::string> notEntered;
  for (const PlannedStep& step : plan)
    if (step.kind == PlannedStep::Kind::ForumEntry && !linesDone(step, lines)) notEntered.insert(text::upperCase(step.forum));
  for (const PlannedStep& step : plan) {
    std::string forum = text::upperCase(step.forum);
    bool entered = !notEntered.count(forum);
    if (entered && linesDone(step, lines)) {
      work.done.push_back(step);
      continue;
    }
    work.notDone.push_back(step);
    if (step.kind == PlannedStep::Kind::MailOutbox) continue;  // no forum's actions
    uint16_t& flags = work.actionsNotDone[forum];
    // Bits add up over a forum's steps. An entered forum keeps just the actions of its failed
    // steps, one not entered keeps them all.
    flags = static_cast<uint16_t>(flags | (entered ? step.action : shell::kAllActions));
  }
  return work;
}

void judgeMailOutbox(WorkDone& work, bool itemsLeftWaiting) {
  auto isMail = [](const PlannedStep& s) { return s.kind == PlannedStep::Kind::MailOutbox; };
  // Items still waiting move the mail steps to notDone; an empty outbox moves them to done, even
  // if their line failed.
  std::vector<PlannedStep>& from = itemsLeftWaiting ? work.done : work.notDone;
  std::vector<PlannedStep>& to = itemsLeftWaiting ? work.notDone : work.done;
  for (auto it = from.begin(); it != from.end();) {
    if (!isMail(*it)) {
      ++it;
      continue;
    }
    to.push_back(*it);
    it = from.erase(it);
  }
  // Moved steps land at the end, so sorting restores script order: 5, 20 and a moved 12 become 5,
  // 12, 20.
  std::stable_sort(to.begin(), to.end(), [](const PlannedStep& a, const PlannedStep& b) { return a.firstLine < b.firstLine; });
}

std::vector<std::string> notDoneLines(const WorkDone& work) {
  std::set<std::string> notEntered;
  std::vector<std::string> lines;
  for (const PlannedStep& step : work.notDone) {
    std::string forum = text::upperCase(step.forum);
    // One line for the failed entry stands for the forum's actions, provided the entry precedes
    // them in the list. Downloads and threads are still named singly.
    if (step.kind == PlannedStep::Kind::ForumEntry) notEntered.insert(forum);
    else if (step.kind == PlannedStep::Kind::Action && notEntered.count(forum)) continue;
    lines.push_back(step.forum + ": " + describe(step));
  }
  return lines;
}

std::string notDoneSummary(const WorkDone& work) {
  std::vector<std::string> lines = notDoneLines(work);
  if (lines.empty()) return std::string();
  std::string out = "  Not done, kept for the next session: " + std::to_string(lines.size()) + "\n";
  for (const std::string& l : lines) out += "    " + l + "\n";
  return out;
}

}  // namespace zephyn::session
