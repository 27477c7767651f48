// window_commands.cpp: connects the main window's Forum and E-Mail commands to the windows they open.
#include "zephyn/gui/window_commands.h"

#include "zephyn/gui/SearchWindow.h"
#include "zephyn/gui/list_windows.h"
#include "zephyn/gui/reply_commands.h"
#include "zephyn/gui/review_commands.h"

namespace zephyn::gui {

void connectWindowCommands(W11Form& main, DesktopContext& context) {
  connectListWindows(main, context);
  connectReviewCommands(main, context);
  connectReplyCommands(main, context);
  connectSearchWindow(main, context);
}

}  // namespace zephyn::gui
