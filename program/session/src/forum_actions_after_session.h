// forum_actions_after_session.h: the forums' actions once a session is over, recomputed when it completed,
// and the marks of the downloads and threads it did not get put back.
#pragma once

#include "zephyn/session/work_done.h"
#include "zephyn/session/session_launcher.h"
#include "zephyn/shell/configuration.h"
#include "zephyn/shell/forum_state.h"
#include "zephyn/shell/program_settings.h"

#include <string>
#include <vector>

namespace zephyn::session {

// After a completed session the forums' actions follow their files again and the chosen ones whose steps
// were done are cleared; a chosen action whose step was not done (a forum the host refused, a read that
// broke off, a template section that is missing) stays chosen. A session that did not complete keeps every
// chosen action: the user's choices must survive a busy line or a dropped carrier for the next try.
//
// Whether or not it completed, each download and thread mark stays exactly when its own download or read
// was not done (the script may have deleted the marks file after the steps ran): marks of what was done
// go, the others are put back. A download mark goes back only while the catalog entry at its position
// still names the same file (a catalog captured anew would make it point at another one). Problems
// writing the marks files go to `problems`.
std::vector<ForumActionsLine> forumActionsAfterSession(const shell::ProgramSettings& settings,
                                                       const shell::Configuration& configuration,
                                                       shell::SessionKind kind, bool completed, const WorkDone& work,
                                                       std::vector<std::string>& problems);

}  // namespace zephyn::session
