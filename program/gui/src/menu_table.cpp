// menu_table.cpp: builds a window's menu bar from its table of entries.
#include "zephyn/gui/menu_table.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace zephyn::gui {

namespace {

// Serves both plain items and the actions of menus. The object name set here is what buildMenus
// then uses as its key, so this must run before the insert.
void applyFlags(QAction* action, const MenuEntry& entry) {
  action->setObjectName(QString::fromUtf8(entry.name));
  // Portable text reads the same in any interface language; an empty string leaves the action
  // without a shortcut.
  if (*entry.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut), QKeySequence::PortableText));
  action->setCheckable(entry.flags & kMenuCheckable);
  action->setVisible(!(entry.flags & kMenuHidden));
  action->setEnabled(!(entry.flags & kMenuDisabled));
}

}  // namespace

// Rows come in display order, each after its parent, and a row may be at most one level deeper
// than the one before it. The returned hash finds actions by entry name; a repeated name keeps the
// later action.
QHash<QString, QAction*> buildMenus(QMenuBar* bar, std::span<const MenuEntry> table) {
  QHash<QString, QAction*> actions;
  std::vector<QMenu*> open;  // open[d] receives the rows of depth d + 1
  for (size_t i = 0; i < table.size(); ++i) {
    const MenuEntry& entry = table[i];
    const QString text = QString::fromUtf8(entry.text);
    // A row is a menu when the next row is deeper; a row of depth 0 is one even when nothing
    // follows it.
    const bool isMenu = entry.depth == 0 || (i + 1 < table.size() && table[i + 1].depth > entry.depth);
    // Closes the menus that the row is not in: after depths 0, 1, 2, a row of depth 1 cuts the
    // list to one, and back() is the top menu again.
    open.resize(static_cast<size_t>(entry.depth));
    if (entry.depth > 0 && (entry.flags & kMenuSeparatorBefore)) open.back()->addSeparator();
    if (isMenu) {
      QMenu* menu = entry.depth == 0 ? bar->addMenu(text) : open.back()->addMenu(text);
      applyFlags(menu->menuAction(), entry);
      menu->setObjectName(QString::fromUtf8(entry.name));
      actions.insert(menu->menuAction()->objectName(), menu->menuAction());
      open.push_back(menu);
    } else {
      QAction* action = open.back()->addAction(text);
      applyFlags(action, entry);
      actions.insert(action->objectName(), action);
    }
  }
  return actions;
}

}  // namespace zephyn::gui
