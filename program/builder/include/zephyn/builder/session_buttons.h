// session_buttons.h: the builder calls that the main window's session buttons make, in their order.
#pragma once

#include "zephyn/builder/script_builder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zephyn::builder {

enum class SessionButton { Actions, Messages, Mail };

// A forum of the session's scope with its action set, in table order.
struct ScopedForum {
  std::string name;
  uint16_t actions = 0;
};

// "&Actions": each forum with its own action set; "Me&ssages": each forum with the message
// actions; "&MAIL": the mail part and the prolog. Begin and end around them. True when a
// script file was put in place (false: nothing to do, or the build failed). With forumsUnreadable
// the forum buttons still bring the mail their first forum part would have brought.
bool buildSessionScript(ScriptBuilder& builder, SessionButton button, const std::vector<ScopedForum>& scope,
                        bool forumsUnreadable = false);

}  // namespace zephyn::builder
