// session_buttons.cpp: begin, one call per forum of the scope (or the mail calls), end.
#include "zephyn/builder/session_buttons.h"

namespace zephyn::builder {

// Runs the builder's modes in the order they need: begin, the parts for the button pressed, end.
bool buildSessionScript(ScriptBuilder& builder, SessionButton button, const std::vector<ScopedForum>& scope,
                        bool forumsUnreadable) {
  if (!builder.build(kBegin)) return false;
  // With no forums to visit, no forum part would write the "Always" mail.
  if (forumsUnreadable && button != SessionButton::Mail) builder.mailWithoutForums();
  switch (button) {
    case SessionButton::Actions:
      for (const ScopedForum& f : scope) builder.build(kForumActions, f.name, f.actions);
      break;
    case SessionButton::Messages:
      for (const ScopedForum& f : scope) builder.build(kForumMessages, f.name, kMessageActions);
      break;
    case SessionButton::Mail:
      builder.build(kMailPart);
      builder.build(kPrologOnly);
      break;
  }
  // Read before the end adds its epilog; the end alone succeeds for an empty script too.
  size_t written = builder.linesWritten();
  return builder.build(kEnd) && written > 0 && !builder.cancelled();
}

}  // namespace zephyn::builder
