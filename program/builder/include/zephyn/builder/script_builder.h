// script_builder.h: the script builder, which assembles the automated script from the template, part by part.
#pragma once

#include "zephyn/builder/area_tracker.h"
#include "zephyn/builder/build_inputs.h"
#include "zephyn/builder/build_interfaces.h"
#include "zephyn/builder/section_copier.h"
#include "zephyn/builder/session_plan.h"
#include "zephyn/builder/script_writer.h"
#include "zephyn/builder/template_file.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zephyn::builder {

enum BuildMode : int {
  kBegin = 0,           // open the template, create the script, reset the state
  kForumActions = 10,   // a forum with its own action set (nothing when the set is empty)
  kForumMessages = -2,  // a forum with the given (message) action set
  kMailPart = -3,       // the mail area
  kPrologOnly = -1,     // "PROLOG" when nothing has been written yet
  kEnd = 99,            // "EPILOG" when anything was written; an empty script is deleted
};

class ScriptBuilder {
 public:
  ScriptBuilder(BuildSetup setup, ForumSource& forums, Prompter& prompter, BuildProgress* progress = nullptr,
                std::unique_ptr<ScriptSink> sink = atomicFileSink());

  // One call of the builder's single entry; false on failure (a failed begin, a call outside
  // a begun build, a script that could not be put in place).
  bool build(int mode, std::string_view forumName = {}, uint16_t actions = 0);

  // The mail sections the first forum part would have brought ("Always"), for a session whose forum
  // table could not be read: the user's mail still goes. Between begin and end only.
  void mailWithoutForums();

  // Template sections the build asked for and did not find (their steps are not in the script).
  const std::vector<std::string>& missingSections() const { return copier_.missingSections(); }

  // The steps of the script built so far, with the script lines of each.
  const SessionPlan& plan() const { return plan_; }

  size_t linesWritten() const { return writer_.linesWritten(); }
  bool cancelled() const { return writer_.cancelled(); }
  // The file error that stopped the build (the template or the script), as reported; empty when none did.
  std::string failure() const { return failure_.empty() ? writer_.failure() : failure_; }

 private:
  bool begin();
  bool end();
  void reportFileError(std::string_view text, const std::string& file);
  void reportRefusedLines();

  // Parts.
  void mailSections(std::string_view when);
  void forumPart(std::string_view forumName, uint16_t actions);
  void copy(std::string_view section);  // within a part: the prolog rule first
  void copyWithClock(std::string_view section);
  void ensureProlog();
  void loadCurrentForum(std::string_view name);
  void visitAction(int bit);
  // A step of the plan spans the lines written between its begin and its end.
  size_t beginStep(PlannedStep::Kind kind, uint16_t action);
  void endStep(size_t step, size_t missingBefore);

  // Areas of the forum.
  void enterMessageSection(int section);
  void enterLibrary(int library);

  // Actions with their own rules.
  void readNewMessages();
  void scanHeaders();
  void sendPendingMessages();
  void readMarkedMessages();
  void getDownloads();
  void scanCatalog();
  void highMessageCounter();

  BuildSetup setup_;
  ForumSource& forums_;
  Prompter& prompter_;
  BuildProgress* progress_;
  TemplateFile template_;
  ScriptWriter writer_;
  SectionCopier copier_;

  bool begun_ = false;
  std::string failure_;
  bool firstPartPending_ = true;
  ForumDefinition forum_;
  ForumFiles files_;
  AreaTracker area_;
  bool newMessagesRead_ = false, headersScanned_ = false;
  uint16_t currentAction_ = 0;
  SessionPlan plan_;
};

}  // namespace zephyn::builder
