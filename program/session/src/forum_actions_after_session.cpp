// forum_actions_after_session.cpp: the forum table reloaded after a session, its actions recomputed and listed.
#include "forum_actions_after_session.h"

#include "zephyn/shell/forum_actions.h"
#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/forum_table.h"
#include "zephyn/shell/settings_keys.h"

namespace zephyn::session {

std::vector<ForumActionsLine> forumActionsAfterSession(const shell::ProgramSettings& settings,
                                                       const shell::Configuration& c, shell::SessionKind kind,
                                                       bool completed) {
  shell::ForumStore store(settings);
  shell::ForumFilesOnDisk files(settings.programDirectory(),
                                {c.directories.controlFiles, c.directories.messageFiles, c.directories.downloadFiles},
                                store.forumDirectoriesOn());
  shell::ForumTable table;
  table.load(store, files, static_cast<int>(settings.get(shell::settings::kMaxNumberOfForums)),
             static_cast<shell::ForumOrder>(settings.get(shell::settings::kViewSortOrder)));
  if (completed) shell::recomputeAfterSession(table.forums(), kind, files, &store);
  std::vector<ForumActionsLine> lines;
  for (const auto& f : table.forums()) lines.push_back({f.name, shell::actionSummary(f.actions)});
  return lines;
}

}  // namespace zephyn::session
