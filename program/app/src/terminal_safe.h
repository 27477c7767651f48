// terminal_safe.h: host text made harmless before it reaches a terminal or cron mail.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::app {

// Every control character but the line feed and the tab, and DEL, in caret form ("^[" for ESC, "^?" for
// DEL), so that no escape sequence or carriage return the host sent can act on the terminal that shows it.
std::string terminalSafe(std::string_view text);

}  // namespace zephyn::app
