// session_arguments.h: the arguments of the headless session commands: a session button word and command-line items.
#pragma once

#include "zephyn/builder/automated_script.h"
#include "zephyn/shell/command_line.h"

#include <optional>
#include <string>
#include <vector>

namespace zephyn::app {

struct SessionArguments {
  builder::SessionRequest request;
  shell::CommandLine line;  // the program's own items (CONFIG, SCOPE, VIEW, SCRIPT, ...)
};

// "actions", "messages" or "mail", then the items: "FORUM=name" (any case) stands for the
// forum selected in the main window; the rest are the program's command-line items. No value
// when the first argument names no button.
std::optional<SessionArguments> sessionArguments(const std::string& programDirectory,
                                                 const std::vector<std::string>& arguments);

}  // namespace zephyn::app
