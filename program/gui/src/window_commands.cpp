// window_commands.cpp: connects the main window's Forum and E-Mail commands to the windows they open.
#include "zephyn/gui/window_commands.h"

#include "zephyn/gui/SearchWindow.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/list_windows.h"
#include "zephyn/gui/reply_commands.h"
#include "zephyn/gui/review_commands.h"

#include <QAction>

namespace zephyn::gui {

namespace {

// The processing options' window buttons run the main window's own commands for the selected
// forum (the forum the options are shown for).
void connectForumWindowButtons(W11Form& main) {
  main.openForumWindow = [&main](ForumWindow which) {
    static const char* const commands[] = {"actionLatestMessages", "actionMarkHeaders", "actionCatalogOfFiles",
                                           "actionSearchPatterns"};
    if (QAction* a = main.menuAction(commands[static_cast<int>(which)])) a->trigger();
  };
}

}  // namespace

void connectWindowCommands(W11Form& main, DesktopContext& context) {
  connectListWindows(main, context);
  connectReviewCommands(main, context);
  connectReplyCommands(main, context);
  connectSearchWindow(main, context);
  connectForumWindowButtons(main);
}

}  // namespace zephyn::gui
