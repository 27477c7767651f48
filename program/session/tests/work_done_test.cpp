// work_done_test.cpp: which steps of a plan count as done, from the outcomes of their script lines, and the
// summary of what was not.
#include "zephyn/session/work_done.h"
#include "zephyn/shell/forum_actions.h"

#include <gtest/gtest.h>

namespace zephyn::session {
namespace {

using builder::PlannedStep;
using Kind = PlannedStep::Kind;
using L = online::LineOutcome;

PlannedStep step(Kind kind, const std::string& forum, uint16_t action, size_t first, size_t end) {
  PlannedStep s;
  s.kind = kind;
  s.forum = forum;
  s.action = action;
  s.firstLine = first;
  s.endLine = end;
  return s;
}

// Lines: 0 GO WRITERS, 1 IF FORUM, 2 @JOIN, 3 IF MESSAGESWAITING, 4 @READ (skipped), 5 GO LIB, 6 @DOWNLOAD.
builder::SessionPlan writersPlan() {
  PlannedStep download = step(Kind::Download, "Writers", shell::kActionGetDownloads, 5, 7);
  download.fileName = "STYLE.TXT";
  return {step(Kind::ForumEntry, "Writers", 0, 0, 1), step(Kind::Action, "Writers", shell::kActionJoin, 1, 3),
          step(Kind::Action, "Writers", shell::kActionReadWaiting, 3, 5),
          step(Kind::Action, "Writers", shell::kActionGetDownloads, 5, 7), download,
          step(Kind::Action, "Writers", shell::kActionReadNew, 7, 7)};   // nothing to do: no lines
}

TEST(WorkDone, EachStepByItsOwnLines) {
  struct Case {
    const char* what;
    std::vector<L> lines;
    uint16_t notDone;   // the flags of WRITERS not done
    size_t stepsNotDone;
  } cases[] = {
      {"all done; an IF that does not hold and a line it skipped are no failure",
       {L::Succeeded, L::Succeeded, L::Succeeded, L::ConditionFalse, L::Skipped, L::Succeeded, L::Succeeded}, 0, 0},
      {"the download failed", {L::Succeeded, L::Succeeded, L::Succeeded, L::Succeeded, L::Succeeded, L::Succeeded, L::Failed},
       shell::kActionGetDownloads, 2},
      {"the session ended during the join",
       {L::Succeeded, L::Succeeded, L::Failed, L::NotReached, L::NotReached, L::NotReached, L::NotReached},
       shell::kActionJoin | shell::kActionReadWaiting | shell::kActionGetDownloads, 4},
      {"the forum was refused: nothing of it counts, whatever its lines say",
       {L::Failed, L::ConditionFalse, L::Skipped, L::ConditionFalse, L::Skipped, L::Skipped, L::Skipped}, shell::kAllActions,
       6},
      {"a script shorter than the plan (or none run at all)", {}, shell::kAllActions, 6},
  };
  for (const Case& c : cases) {
    WorkDone work = workDone(writersPlan(), c.lines);
    EXPECT_EQ(work.notDone.size(), c.stepsNotDone) << c.what;
    EXPECT_EQ(work.done.size() + work.notDone.size(), writersPlan().size()) << c.what;
    // The plan spells the forum "Writers" but the map's key is in capitals. A forum with nothing
    // left undone has no entry, and at() would throw for it, hence the count first.
    uint16_t flags = work.actionsNotDone.count("WRITERS") ? work.actionsNotDone.at("WRITERS") : 0;
    EXPECT_EQ(flags, c.notDone) << c.what;
  }
}

TEST(WorkDone, AStepWhoseSectionIsMissingIsNotDone) {
  builder::SessionPlan plan = {step(Kind::ForumEntry, "ASTRO", 0, 0, 1),
                               step(Kind::Action, "ASTRO", shell::kActionAnnouncements, 1, 2)};
  plan[1].sectionMissing = true;
  WorkDone work = workDone(plan, {L::Succeeded, L::Skipped});
  ASSERT_EQ(work.notDone.size(), 1u);
  EXPECT_EQ(work.actionsNotDone.at("ASTRO"), shell::kActionAnnouncements);
  EXPECT_EQ(notDoneSummary(work),
            "  Not done, kept for the next session: 1\n    ASTRO: Forum(Ann) (a template section is missing)\n");
}

TEST(WorkDone, TheSummaryNamesFilesAndThreadsAndLeavesOutTheActionsOfAForumNotEntered) {
  builder::SessionPlan plan = writersPlan();
  PlannedStep thread = step(Kind::MarkedThread, "Writers", shell::kActionReadPending, 7, 8);
  thread.section = 3;
  thread.thread = 1204;
  plan.push_back(thread);
  // One outcome for eight lines leaves all seven steps undone, yet the count is 3: the four action
  // steps are left out, while the entry, the file and the thread are named.
  EXPECT_EQ(notDoneSummary(workDone(plan, {L::Failed})),
            "  Not done, kept for the next session: 3\n"
            "    Writers: the forum was not entered\n"
            "    Writers: not received: STYLE.TXT\n"
            "    Writers: not received: thread 1204 of section 3\n");
  std::vector<L> allDone(8, L::Succeeded);
  EXPECT_EQ(notDoneSummary(workDone(plan, allDone)), "");
}

// The mail outbox's step is done when MAIL.SND holds no item waiting after the session, whatever its lines say:
// named when mail was left unsent, never when there was none to send; it touches no forum's actions.
TEST(WorkDone, TheMailOutboxIsJudgedByWhatIsLeftWaitingInIt) {
  builder::SessionPlan plan = {step(Kind::MailOutbox, "MAIL", 0, 0, 1), step(Kind::ForumEntry, "Writers", 0, 1, 2)};
  struct Case {
    const char* what;
    std::vector<L> lines;
    bool leftWaiting;
    const char* summary;
  } cases[] = {
      {"stopped before the mail was sent", {L::NotReached, L::NotReached}, true,
       "  Not done, kept for the next session: 2\n    MAIL: the mail outbox was not sent\n"
       "    Writers: the forum was not entered\n"},
      {"sent, and the session went on", {L::Succeeded, L::Succeeded}, false, ""},
      {"its lines ran, an item was left waiting", {L::Succeeded, L::Succeeded}, true,
       "  Not done, kept for the next session: 1\n    MAIL: the mail outbox was not sent\n"},
      {"stopped before it, with nothing to send", {L::NotReached, L::Succeeded}, false, ""},
  };
  for (const Case& c : cases) {
    WorkDone work = workDone(plan, c.lines);
    // This runs after workDone and before the summary, because it overrides the verdict drawn from
    // the lines: in the third case the step becomes undone although its line succeeded, in the
    // last it becomes done although its line was not reached.
    judgeMailOutbox(work, c.leftWaiting);
    EXPECT_EQ(notDoneSummary(work), c.summary) << c.what;
    // Changing the verdict must move the step from one list to the other, neither losing nor
    // doubling it.
    EXPECT_EQ(work.done.size() + work.notDone.size(), plan.size()) << c.what;
    EXPECT_EQ(work.actionsNotDone.count("MAIL"), 0u) << c.what;
  }
}

}  // namespace
}  // namespace zephyn::session
