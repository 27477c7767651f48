// forum_actions_after_session.cpp: the forum table reloaded after a session, the marks of work not done put
// back, its actions recomputed and listed.
#include "forum_actions_after_session.h"

#include "zephyn/shell/forum_actions.h"
#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/forum_table.h"
#include "zephyn/shell/settings_keys.h"
#include "zephyn/store/catalog_entry.h"
#include "zephyn/store/download_marks.h"
#include "zephyn/store/thread_selections.h"
#include "zephyn/text/ascii.h"

#include <algorithm>

namespace zephyn::session {

namespace {

using builder::PlannedStep;
using shell::ForumFile;

// Brings the forum table and the marks files into line with what a session really got done.
// forumActionsAfterSession loads the table afresh and hands each forum to putMarksBack, which
// picks that forum's steps by kind with stepsOf and merges them into the marks through marksAfter.
// The marks have to be written before deriveOnLoad runs, because the forum's state is derived
// again from its files. Actions are recomputed last, and only for a completed session, so the
// returned lines show the final state.
std::vector<const PlannedStep*> stepsOf(const std::vector<PlannedStep>& steps, const std::string& forum,
                                        PlannedStep::Kind kind) {
  // These are pointers into the caller's steps, not copies: the WorkDone must stay alive and
  // unchanged while they are in use.
  std::vector<const PlannedStep*> out;
  for (const PlannedStep& s : steps)
    if (s.kind == kind && text::equalsNoCase(s.forum, forum)) out.push_back(&s);
  return out;
}

template <typename Mark>
bool contains(const std::vector<Mark>& marks, const Mark& m) {
  return std::find(marks.begin(), marks.end(), m) != marks.end();
}

// The marks now in the file, less those whose work was done, plus those whose work was not.
template <typename Mark, typename MarkOf, typename StillValid>
std::optional<std::vector<Mark>> marksAfter(std::optional<std::vector<Mark>> current,
                                            const std::vector<const PlannedStep*>& done,
                                            const std::vector<const PlannedStep*>& notDone, MarkOf markOf,
                                            StillValid stillValid) {
  if (!current) return std::nullopt;   // unreadable: left as it is
  std::vector<Mark> marks;
  for (const Mark& m : *current) {
    // Steps and marks are compared through the key that markOf builds, a catalog position for a
    // download or section and thread for a message thread.
    bool wasDone = std::any_of(done.begin(), done.end(), [&](const PlannedStep* s) { return markOf(*s) == m; });
    // Marks that no step mentions stay, and repeats collapse into one. With 1, 7777 and 900 in the
    // file, 1 done and 900 not done, the result is 7777 and 900.
    if (!wasDone && !contains(marks, m)) marks.push_back(m);
  }
  // The cheap test for a mark already present comes first, so stillValid, which may read the
  // catalog, runs only for a mark that would be added.
  for (const PlannedStep* s : notDone)
    if (!contains(marks, markOf(*s)) && stillValid(*s)) marks.push_back(markOf(*s));
  // Here nullopt means there is nothing to write. An empty list is a different answer: it is
  // written, and the marks file then goes away.
  if (marks == *current) return std::nullopt;
  return marks;
}

void putMarksBack(const shell::ForumDefinition& forum, const shell::ForumFilesOnDisk& files, const WorkDone& work,
                  std::vector<std::string>& problems) {
  auto downloadsDone = stepsOf(work.done, forum.name, PlannedStep::Kind::Download);
  auto downloadsNot = stepsOf(work.notDone, forum.name, PlannedStep::Kind::Download);
  // A forum without download steps in either list is passed over, so its marks file is not even
  // read.
  if (!downloadsDone.empty() || !downloadsNot.empty()) {
    const std::string path = files.pathOf(forum, ForumFile::DownloadMarks);
    store::CatalogEntryReader catalog(files.pathOf(forum, ForumFile::CatalogCapture));
    auto positionOf = [](const PlannedStep& s) { return s.catalogPosition; };
    // A position alone does not identify a file. If position 1 now names STYLE.TXT and the step
    // wanted OLD.TXT, the mark is dropped; an entry that cannot be read counts as a mismatch too.
    auto sameFile = [&catalog](const PlannedStep& s) {
      std::optional<store::CatalogEntry> e = catalog.read(s.catalogPosition, store::kCatalogDepthKeywords);
      return e && text::equalsNoCase(e->fileName, s.fileName);
    };
    if (auto marks = marksAfter(store::readDownloadMarks(path), downloadsDone, downloadsNot, positionOf, sameFile))
      if (std::error_code e = store::writeDownloadMarks(path, *marks))
        problems.push_back("The download marks " + path + " could not be written: " + e.message());
  }
  auto threadsDone = stepsOf(work.done, forum.name, PlannedStep::Kind::MarkedThread);
  auto threadsNot = stepsOf(work.notDone, forum.name, PlannedStep::Kind::MarkedThread);
  if (!threadsDone.empty() || !threadsNot.empty()) {
    const std::string path = files.pathOf(forum, ForumFile::ThreadSelection);
    // Section and thread must both match: thread 1204 of section 3 being done leaves 1206 of that
    // section marked.
    auto markOf = [](const PlannedStep& s) { return store::ThreadMark{static_cast<int16_t>(s.section), s.thread}; };
    if (auto marks = marksAfter(store::readThreadMarks(path), threadsDone, threadsNot, markOf,
                                [](const PlannedStep&) { return true; }))
      if (std::error_code e = store::writeThreadMarks(path, *marks))
        problems.push_back("The thread marks " + path + " could not be written: " + e.message());
  }
}

}  // namespace

std::vector<ForumActionsLine> forumActionsAfterSession(const shell::ProgramSettings& settings,
                                                       const shell::Configuration& c, shell::SessionKind kind,
                                                       bool completed, const WorkDone& work,
                                                       std::vector<std::string>& problems) {
  shell::ForumStore store(settings);
  shell::ForumFilesOnDisk files(settings.programDirectory(),
                                {c.directories.controlFiles, c.directories.messageFiles, c.directories.downloadFiles},
                                store.forumDirectoriesOn());
  shell::ForumTable table;
  table.load(store, files, static_cast<int>(settings.get(shell::settings::kMaxNumberOfForums)),
             static_cast<shell::ForumOrder>(settings.get(shell::settings::kViewSortOrder)));
  for (auto& f : table.forums()) {
    putMarksBack(f, files, work, problems);
    shell::deriveOnLoad(f, files);   // the marks put back count again
  }
  // actionsNotDone is keyed by the upper-case forum name, as workDone fills it. A forum missing
  // from it has no action held back.
  if (completed) shell::recomputeAfterSession(table.forums(), kind, files, &store, &work.actionsNotDone);
  std::vector<ForumActionsLine> lines;
  for (const auto& f : table.forums()) lines.push_back({f.name, shell::actionSummary(f.actions)});
  return lines;
}

}  // namespace zephyn::session
