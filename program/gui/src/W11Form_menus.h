// W11Form_menus.h: the main window's menu table.
#pragma once

#include "zephyn/gui/menu_table.h"

namespace zephyn::gui {

std::span<const MenuEntry> mainWindowMenus();

}  // namespace zephyn::gui
