// W43Form_menus.h: the message review window's menus as one table.
#pragma once

#include "zephyn/gui/menu_table.h"

#include <span>

namespace zephyn::gui {

std::span<const MenuEntry> reviewMenuTable();

}  // namespace zephyn::gui
