// TerminalWindow_menus.h: the terminal window's menus, as one table.
#pragma once

#include "zephyn/gui/menu_table.h"

#include <span>

namespace zephyn::gui {

std::span<const MenuEntry> terminalWindowMenus();

}  // namespace zephyn::gui
