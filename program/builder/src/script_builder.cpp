// script_builder.cpp: the builder's modes, its state, the prolog rule, the mail part and the forum part.
#include "zephyn/builder/script_builder.h"

#include "zephyn/text/ascii.h"
#include "zephyn/builder/build_values.h"

namespace zephyn::builder {

// Builds a session script by copying named template sections, with their variables filled in, to
// the writer. A build starts with kBegin, which opens template and script and resets the state;
// forum and mail modes then add their parts, and kEnd adds the epilog and finishes the script. The
// writer's line count decides whether the prolog is still due, and plan_ records which script
// lines belong to which step. Variables, current area and the read and scan flags are shared by
// the steps, so a forum is loaded before its actions run.
ScriptBuilder::ScriptBuilder(BuildSetup setup, ForumSource& forums, Prompter& prompter, BuildProgress* progress,
                             std::unique_ptr<ScriptSink> sink)
    : setup_(std::move(setup)),
      forums_(forums),
      prompter_(prompter),
      progress_(progress),
      writer_(prompter, std::move(sink)),
      copier_(template_, writer_, progress) {}

bool ScriptBuilder::build(int mode, std::string_view forumName, uint16_t actions) {
  // Begin is the one mode accepted at any time; the others return false until a begin has
  // succeeded, and again after the end.
  if (mode == kBegin) return begin();
  if (!begun_) return false;
  bool namedForum = !text::trimView(forumName).empty();
  switch (mode) {
    case kForumActions:
      if (!namedForum) return false;
      // Without actions the forum is not even entered, yet the call succeeds. kForumMessages has
      // no such test and enters the forum in any case.
      if (actions != 0) forumPart(forumName, actions);
      return true;
    case kForumMessages:
      if (!namedForum) return false;
      forumPart(forumName, actions);
      return true;
    case kMailPart: mailSections("Only"); return true;
    case kPrologOnly: ensureProlog(); return true;
    case kEnd: return end();
    default: return false;
  }
}

void ScriptBuilder::reportFileError(std::string_view text, const std::string& file) {
  // Only the first error of a build is kept as the failure text; later ones are still shown.
  if (failure_.empty()) failure_ = std::string(text) + file;
  prompter_.ask("Script File Error!", std::string(text) + file, "&Ok", shell::PromptIcon::Stop);
}

void ScriptBuilder::reportRefusedLines() {
  const std::vector<size_t>& refused = template_.refusedLines();
  std::string numbers;
  // Names at most ten lines: with 12 refused lines the text lists ten numbers and ends in " and 2
  // more".
  for (size_t i = 0; i < refused.size() && i < 10; ++i) numbers += (i ? ", " : "") + std::to_string(refused[i]);
  if (refused.size() > 10) numbers += " and " + std::to_string(refused.size() - 10) + " more";
  prompter_.ask("Script File Error!",
                "Lines longer than " + std::to_string(TemplateFile::kMaxLineLength) + " characters left out (line " +
                    numbers + ") of the Template file: " + setup_.templatePath,
                "&Ok", shell::PromptIcon::Exclamation);
}

bool ScriptBuilder::begin() {
  // Cleared first, so that an early return leaves the other modes refused.
  begun_ = false;
  failure_.clear();
  copier_.forgetMissing();
  // The error cases only report. It is the section count further down that ends the begin, after
  // any refused lines have been reported too.
  switch (template_.open(setup_.templatePath)) {
    case TemplateStatus::Ok: break;
    case TemplateStatus::CannotOpen: reportFileError("Cannot Open the Template file: ", setup_.templatePath); break;
    case TemplateStatus::CannotRead: reportFileError("Cannot Read the Template file: ", setup_.templatePath); break;
    case TemplateStatus::NoSections:
      reportFileError("No Sections defined in the Template file: ", setup_.templatePath);
      break;
  }
  if (!template_.refusedLines().empty()) reportRefusedLines();
  if (template_.sectionCount() == 0) {
    // A script left by an earlier build would otherwise stay in place and look like the result of
    // this one.
    ScriptWriter::removeScript(setup_.scriptPath);
    return false;
  }
  if (!writer_.create(setup_.scriptPath)) {
    reportFileError("Cannot create the Automated script file: ", setup_.scriptPath);
    ScriptWriter::removeScript(setup_.scriptPath);
    return false;
  }
  // The "Always" mail is due once per build, ahead of the first forum part.
  firstPartPending_ = true;
  plan_.clear();
  forum_ = ForumDefinition{};
  files_ = ForumFiles{};
  area_.forget();
  newMessagesRead_ = headersScanned_ = false;
  copier_.setForumForProgress("");

  const SessionSettings& s = setup_.settings;
  VariableValues& v = copier_.values();
  // Starts from empty values, so nothing of the last forum of an earlier build gets into this
  // script.
  v = VariableValues{};
  v.set(Variable::UserId, s.userId);
  v.set(Variable::UserName, s.userName);
  v.set(Variable::PhoneNumber, s.phoneNumber);
  v.set(Variable::LogonScript, s.logonScript);
  v.set(Variable::Version, setup_.version);
  // The Sys paths hold the session's own directories for the whole build, while loadCurrentForum
  // sets the paths without Sys anew for each forum.
  v.set(Variable::SysControlPath, resolveDirectory("", s.controlDir, setup_.programDirectory));
  v.set(Variable::SysDownloadPath, resolveDirectory("", s.downloadDir, setup_.programDirectory));
  v.set(Variable::SysMessagePath, resolveDirectory("", s.messageDir, setup_.programDirectory));
  v.set(Variable::SysScriptPath, resolveDirectory("", s.scriptDir, setup_.programDirectory));
  v.set(Variable::ScriptPath, v.get(Variable::SysScriptPath));
  begun_ = true;
  return true;
}

bool ScriptBuilder::end() {
  // A script without lines gets no epilog either, so finish sees it as empty and puts no file in
  // place.
  if (writer_.linesWritten() > 0) copyWithClock("EPILOG");
  begun_ = false;
  bool ok = writer_.finish();
  if (progress_) progress_->clearProgress();
  return ok;
}

// The clock is read anew for each section, but only once for both variables, so date and time
// cannot fall on different sides of midnight.
void ScriptBuilder::copyWithClock(std::string_view section) {
  auto now = setup_.now();
  copier_.values().set(Variable::Date, dateText(now));
  copier_.values().set(Variable::Time, timeText(now));
  copier_.copy(section);
}

// Goes by lines written, not by a flag: a prolog that yields no lines is tried again at the next
// copy. It calls copyWithClock because copy would call back here without end.
void ScriptBuilder::ensureProlog() {
  if (writer_.linesWritten() == 0) copyWithClock("PROLOG");
}

void ScriptBuilder::copy(std::string_view section) {
  ensureProlog();
  copyWithClock(section);
}

// The mail sections that the mail options ask for when they say `when` ("Only" for the mail
// part, "Always" for the first forum part).
void ScriptBuilder::mailSections(std::string_view when) {
  const SessionSettings& s = setup_.settings;
  copier_.setForumForProgress(std::string(kMailArea));
  // The prolog is written even if neither mail option matches, so a mail part can consist of the
  // prolog alone.
  ensureProlog();
  if (text::equalsNoCase(text::trimView(s.readMailOption), when)) copy("READ MAIL");
  if (text::equalsNoCase(text::trimView(s.sendMailOption), when)) {
    const size_t missing = copier_.missingCopies();
    const size_t step = beginStep(PlannedStep::Kind::MailOutbox, 0);
    // beginStep has filled in the current forum's name, which does not fit a mail step.
    plan_[step].forum = std::string(kMailArea);
    copy("SEND MAIL");
    endStep(step, missing);
    // Comes after endStep, so the outbox section's lines lie outside the planned mail step.
    copy(std::string(text::trimView(s.keepMailOutBox)) + " MAIL OUTBOX");
  }
}

// Makes the named forum current. The area is forgotten so that the first section or library
// entered gets its GO again, and the flags are cleared so that reading in the previous forum does
// not set this one's message counter.
void ScriptBuilder::loadCurrentForum(std::string_view name) {
  forum_ = forums_.loadForum(std::string(text::trimView(name)));
  files_ = forums_.filesOf(forum_);
  area_.forget();
  newMessagesRead_ = headersScanned_ = false;
  copier_.setForumForProgress(forum_.name);

  const SessionSettings& s = setup_.settings;
  const std::string& program = setup_.programDirectory;
  VariableValues& v = copier_.values();
  v.set(Variable::ForumName, forum_.name);
  v.set(Variable::ForumTitle, forum_.title);
  v.set(Variable::Gateway, forum_.gateway);
  v.set(Variable::ControlPath, resolveDirectory(forum_.controlDir, s.controlDir, program));
  v.set(Variable::DownloadPath, resolveDirectory(forum_.downloadDir, s.downloadDir, program));
  v.set(Variable::MessagePath, resolveDirectory(forum_.messageDir, s.messageDir, program));
}

// Writes the "Always" mail when no forum part may follow to do it. Clearing the pending mark keeps
// a later forumPart from writing it twice.
void ScriptBuilder::mailWithoutForums() {
  if (!begun_ || !firstPartPending_) return;
  mailSections("Always");
  firstPartPending_ = false;
}

void ScriptBuilder::forumPart(std::string_view forumName, uint16_t actions) {
  if (firstPartPending_) {
    mailSections("Always");
    firstPartPending_ = false;
  }
  loadCurrentForum(forumName);
  // Done before the step begins, so that the prolog's lines are not counted as part of the forum
  // entry: after a prolog of 12 lines the entry starts at 12, not at 0.
  ensureProlog();
  size_t missing = copier_.missingCopies();
  size_t entry = beginStep(PlannedStep::Kind::ForumEntry, 0);
  copy("GO FORUM");
  endStep(entry, missing);
  // Visits the set bits from low to high and stops when none are left: actions 5 visits bits 0 and
  // 2, then ends at bit 3 because 5 >> 3 is 0.
  for (int bit = 0; bit < 16 && (actions >> bit) != 0; ++bit) {
    if (!(actions & (1u << bit))) continue;
    currentAction_ = static_cast<uint16_t>(1u << bit);
    missing = copier_.missingCopies();
    size_t step = beginStep(PlannedStep::Kind::Action, currentAction_);
    visitAction(bit);
    endStep(step, missing);
  }
  // The loop is over, so no action is current any more. The counter comes last because it depends
  // on the flags that the visited actions set.
  currentAction_ = 0;
  highMessageCounter();
}

// Returns an index into plan_, since an action can add steps of its own before its step ends. Both
// line bounds start at the present count, so a step that writes nothing covers no lines.
size_t ScriptBuilder::beginStep(PlannedStep::Kind kind, uint16_t action) {
  PlannedStep step;
  step.kind = kind;
  step.forum = forum_.name;
  step.action = action;
  step.firstLine = step.endLine = writer_.linesWritten();
  plan_.push_back(std::move(step));
  return plan_.size() - 1;
}

// The range excludes endLine: a step from 12 to 15 covers three lines. A section missing in a
// nested step, such as one marked thread, marks the enclosing action as well.
void ScriptBuilder::endStep(size_t step, size_t missingBefore) {
  plan_[step].endLine = writer_.linesWritten();
  plan_[step].sectionMissing = copier_.missingCopies() > missingBefore;
}

void ScriptBuilder::visitAction(int bit) {
  switch (uint16_t(1u << bit)) {
    case kJoin: copy("JOIN FORUM"); break;
    case kDefaults: copy("SET FORUM DEFAULTS"); break;
    case kSections: copy("UPDATE FORUM SECTIONS"); break;
    case kAnnouncements: copy("READ FORUM ANNOUNCEMENTS"); break;
    case kReadWaiting:
      enterMessageSection(forum_.defaultSection);
      copy("READ WAITING FORUM MESSAGES");
      break;
    case kReadNew: readNewMessages(); break;
    case kScanHeaders: scanHeaders(); break;
    case kReadPending: readMarkedMessages(); break;
    case kSendPending: sendPendingMessages(); break;
    case kGetDownloads: getDownloads(); break;
    case kScanLibraries: scanCatalog(); break;
    case kSendUploads: copy("UPLOAD FILES"); break;
    // An action bit without a case still asks for a section, named by its bit number; if the
    // template lacks it, the copier leaves a marker line in the script.
    default: copy("UNKNOWN SECTION#" + std::to_string(bit)); break;
  }
}

void ScriptBuilder::enterMessageSection(int section) {
  // The tracker returns false while the script is already in this section, which saves a needless
  // GO.
  if (area_.enterMessageSection(section)) copy("GO MESSAGES");
}

void ScriptBuilder::enterLibrary(int library) {
  if (!area_.enterLibrary(library)) return;
  // Set before the copy, because values are substituted while the section is being copied.
  copier_.values().set(Variable::Library, std::to_string(library));
  copy("GO LIB");
}

}  // namespace zephyn::builder
