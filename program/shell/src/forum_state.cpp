// forum_state.cpp: derived action and pending flags from the forum's files; the post-session rule.
#include "zephyn/shell/forum_state.h"

#include "zephyn/shell/forum_actions.h"
#include "zephyn/shell/paths.h"
#include "zephyn/store/download_marks.h"
#include "zephyn/text/ascii.h"
#include "zephyn/store/outbox.h"
#include "zephyn/store/scan_list.h"
#include "zephyn/store/search_patterns.h"
#include "zephyn/store/thread_selections.h"

#include "line_scan.h"


namespace zephyn::shell {

// Works out what a forum has to do by looking at its files. ForumFilesOnDisk::probe turns the
// files into a ForumFileState, deriveActions and derivePendingOffline turn that state into flags,
// and the remaining functions store the flags in the definitions. They differ in how they treat
// chosenActions, the user's own choices: recomputeActions drops them, deriveOnLoad adds them in,
// and recomputeAfterSession keeps just the part that was not done.
ForumFilesOnDisk::ForumFilesOnDisk(std::string programDirectory, ForumDirectories configurationDirectories,
                                   bool forumDirectoriesOn)
    : programDirectory_(std::move(programDirectory)),
      configuration_(std::move(configurationDirectories)),
      forumDirectoriesOn_(forumDirectoriesOn) {}

// The directories are resolved anew on each call, so a changed forum definition takes effect at
// the next probe.
std::string ForumFilesOnDisk::pathOf(const ForumDefinition& forum, ForumFile file) const {
  ForumDirectories effective = effectiveDirectories(forum.directories, forumDirectoriesOn_, configuration_, programDirectory_);
  return forumFilePath(effective, forum.name, file, programDirectory_);
}

ForumFileState ForumFilesOnDisk::probe(const ForumDefinition& forum) const {
  ForumFileState s;
  s.sectionNamesExist = fileExists(pathOf(forum, ForumFile::SectionNames));
  s.downloadsMarked = store::downloadMarkCount(pathOf(forum, ForumFile::DownloadMarks)) > 0;
  s.messagesMarked = store::threadMarkCount(pathOf(forum, ForumFile::ThreadSelection)) > 0;
  s.messagesQueued = store::outgoingQueued(pathOf(forum, ForumFile::Outbox));
  // Patterns alone are not enough: without a scan list as well, the library scan is not flagged.
  s.patternsPicked = store::hasPatterns(pathOf(forum, ForumFile::Patterns)) && store::hasScanList(pathOf(forum, ForumFile::ScanList));
  s.messagesWaiting = detail::hasLineStartingWith(pathOf(forum, ForumFile::MessageCapture), "#: ");
  return s;
}

uint16_t deriveActions(const ForumFileState& s) {
  uint16_t a = 0;
  // This test is the reverse of the others: it is the missing file that calls for the action.
  if (!s.sectionNamesExist) a |= kActionSections;
  if (s.downloadsMarked) a |= kActionGetDownloads;
  if (s.messagesMarked) a |= kActionReadPending;
  if (s.messagesQueued) a |= kActionSendPending;
  if (s.patternsPicked) a |= kActionScanLibraries;
  return a;
}

uint8_t derivePendingOffline(const ForumFileState& s) { return s.messagesWaiting ? kPendingMessages : 0; }

void recomputeActions(ForumDefinition& forum, const ForumFileProbe& probe) {
  forum.actions = deriveActions(probe.probe(forum));
  forum.chosenActions = 0;
}

void deriveOnLoad(ForumDefinition& forum, const ForumFileProbe& probe) {
  ForumFileState state = probe.probe(forum);
  // OR keeps a chosen action even when no file calls for it.
  forum.actions = static_cast<uint16_t>(deriveActions(state) | forum.chosenActions);
  forum.pending = derivePendingOffline(state);
}

void recomputePendingOffline(ForumDefinition& forum, const ForumFileProbe& probe) {
  forum.pending = derivePendingOffline(probe.probe(forum));
}

void recomputeAfterSession(std::vector<ForumDefinition>& forums, SessionKind kind, const ForumFileProbe& probe,
                           const ForumStore* store, const std::map<std::string, uint16_t>* notDone) {
  // Any other session kind gives 0, so the actions stay as they are and only the pending flag is
  // refreshed.
  uint16_t performed = kind == SessionKind::Actions ? kAllActions : (kind == SessionKind::Messages ? kMessageActions : 0);
  for (ForumDefinition& f : forums) {
    ForumFileState state = probe.probe(f);
    if (f.actions & performed) {
      uint16_t kept = 0;
      // The map is keyed by the upper-case forum name. With chosen bits 0110 and not-done bits
      // 0100, kept becomes 0100; a forum absent from the map, or no map at all, keeps 0.
      if (notDone)
        if (auto it = notDone->find(text::upperCase(f.name)); it != notDone->end()) kept = f.chosenActions & it->second;
      f.actions = static_cast<uint16_t>(deriveActions(state) | kept);
      // The store is written only when the choices really change, and before chosenActions is
      // overwritten, since the comparison needs the old value.
      if (store && f.chosenActions != kept) store->saveChosenActions(f.name, kept);
      f.chosenActions = kept;
    }
    f.pending = derivePendingOffline(state);
  }
}

}  // namespace zephyn::shell
