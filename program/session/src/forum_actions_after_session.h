// forum_actions_after_session.h: the forums' actions once a session is over, recomputed when it completed.
#pragma once

#include "zephyn/session/session_launcher.h"
#include "zephyn/shell/configuration.h"
#include "zephyn/shell/forum_state.h"
#include "zephyn/shell/program_settings.h"

#include <vector>

namespace zephyn::session {

// After a completed session the forums' actions follow their files again and the chosen ones it
// performed are cleared. A session that did not complete keeps every chosen action: the user's
// choices must survive a busy line or a dropped carrier for the next try.
std::vector<ForumActionsLine> forumActionsAfterSession(const shell::ProgramSettings& settings,
                                                       const shell::Configuration& configuration,
                                                       shell::SessionKind kind, bool completed);

}  // namespace zephyn::session
