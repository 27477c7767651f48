// window_commands.h: the main window's menu commands that open the other windows, connected in one place.
#pragma once

namespace zephyn::gui {

class DesktopContext;
class W11Form;

// Each window that opens from the main window's menus connects its commands here (one line per window).
void connectWindowCommands(W11Form& main, DesktopContext& context);

}  // namespace zephyn::gui
