// menu_table.h: a window's menus declared as one table and built into its menu bar.
#pragma once

#include <QHash>
#include <QString>

#include <span>

class QAction;
class QMenuBar;

namespace zephyn::gui {

// What an entry is besides a plain command.
enum MenuFlag : unsigned {
  kMenuPlain = 0,
  kMenuCheckable = 1u << 0,
  kMenuHidden = 1u << 1,
  kMenuDisabled = 1u << 2,
  kMenuSeparatorBefore = 1u << 3,
};

// One row: depth 0 is a menu of the bar, depth 1 its items, depth 2 the items of a submenu (an
// entry whose next row is deeper is a submenu). `name` is the action's objectName, by which the
// window connects it; `shortcut` is in QKeySequence's portable form ("Ctrl+S") or empty.
struct MenuEntry {
  int depth;
  const char* text;
  const char* name;
  const char* shortcut = "";
  unsigned flags = kMenuPlain;
};

// Builds the menus into `bar` and returns every action (submenus' too) by its name.
QHash<QString, QAction*> buildMenus(QMenuBar* bar, std::span<const MenuEntry> table);

}  // namespace zephyn::gui
