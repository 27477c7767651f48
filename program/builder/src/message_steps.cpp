// message_steps.cpp: the builder's message actions: new messages, header scans, sending, marked messages, counter.
#include "zephyn/builder/build_values.h"
#include "zephyn/builder/script_builder.h"
#include "zephyn/store/outbox.h"
#include "zephyn/store/thread_selections.h"

#include "zephyn/text/ascii.h"

namespace zephyn::builder {

// Puts the message work of the current forum into the script. The four actions leave early when
// there is nothing to do; otherwise they enter the default message section and copy the template
// sections for the work. Reading and scanning leave a flag behind that highMessageCounter looks
// at, so the counter step has to come after the actions, as forumPart arranges it.
void ScriptBuilder::readNewMessages() {
  std::optional<std::string> selection = sectionSelection(forum_.readSections);
  if (!selection) return;
  copier_.values().set(Variable::MsgSections, *selection);
  enterMessageSection(forum_.defaultSection);
  copy("READ NEW FORUM MESSAGES");
  newMessagesRead_ = true;
}

void ScriptBuilder::scanHeaders() {
  std::optional<std::string> selection = sectionSelection(forum_.scanSections);
  if (!selection) return;
  copier_.values().set(Variable::MsgSections, *selection);
  enterMessageSection(forum_.defaultSection);
  copy("QUICKSCAN FORUM MESSAGE HEADERS");
  headersScanned_ = true;
}

void ScriptBuilder::sendPendingMessages() {
  if (!store::outgoingQueued(files_.outbox)) return;
  enterMessageSection(forum_.defaultSection);
  copy("SEND FORUM MESSAGE");
  // The setting supplies the first words of the section name: a value of "KEEP" would copy "KEEP
  // MESSAGE OUTBOX".
  copy(std::string(text::trimView(setup_.settings.keepMsgOutBox)) + " MESSAGE OUTBOX");
}

void ScriptBuilder::readMarkedMessages() {
  if (store::threadMarkCount(files_.threadMarks) == 0) return;
  std::optional<std::vector<store::ThreadMark>> marks = store::readThreadMarks(files_.threadMarks);
  if (!marks) return;
  enterMessageSection(forum_.defaultSection);
  for (const store::ThreadMark& mark : *marks) {
    // Thread 0 gets no step and no read, but the reset after the loop is still copied.
    if (mark.thread == 0) continue;
    // Taken before the copy, so that endStep can tell whether this step asked for a section that
    // the template lacks.
    size_t missing = copier_.missingCopies();
    size_t step = beginStep(PlannedStep::Kind::MarkedThread, currentAction_);
    plan_[step].section = mark.section;
    plan_[step].thread = mark.thread;
    copier_.values().set(Variable::ReadMsgSection, std::to_string(mark.section));
    copier_.values().set(Variable::ReadMsgNumber, std::to_string(mark.thread));
    copy("READ FORUM MESSAGES");
    endStep(step, missing);
  }
  copy("RESET READ FORUM MESSAGES");
}

void ScriptBuilder::highMessageCounter() {
  // The setting has to match what was really done: with "READ", a forum whose headers were only
  // scanned keeps its counter.
  std::string_view reset = text::trimView(forum_.messageReset);
  if ((text::equalsNoCase(reset, "READ") && newMessagesRead_) ||
      (text::equalsNoCase(reset, "SCAN") && headersScanned_))
    copy("SET HIGH MESSAGE CountER");
}

}  // namespace zephyn::builder
