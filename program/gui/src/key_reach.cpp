// key_reach.cpp: follows the first keystroke of a key string to the button, menu or action it would press.
#include "zephyn/gui/key_reach.h"

#include "zephyn/gui/key_sender.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <span>

namespace zephyn::gui {

namespace {

int accessKeyOf(const QString& text) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  return key.isEmpty() ? 0 : key[0].key();
}

// A menu item can act when it and every menu above it are enabled, up to an enabled bar.
bool availableIn(const QList<QAction*>& items, QAction* wanted, bool& found) {
  for (QAction* item : items) {
    if (item == wanted) {
      found = true;
      return item->isEnabled();
    }
    if (QMenu* sub = item->menu()) {
      bool inside = availableIn(sub->actions(), wanted, found);
      if (found) return inside && item->isEnabled();
    }
  }
  return false;
}

// In an open menu each further letter picks the item with that access key, a submenu the next
// letter; keys that pick no item end the path.
bool menuPathAvailable(QMenu* menu, std::span<const shell::KeyStroke> rest) {
  for (; menu && !rest.empty(); rest = rest.subspan(1)) {
    const shell::KeyStroke& k = rest.front();
    if (k.alt || k.ctrl || !k.name.empty()) return true;
    const int key = keyCombinationOf(k).key();
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
      if (a->isVisible() && !a->isSeparator() && accessKeyOf(a->text()) == key) {
        item = a;
        break;
      }
    if (!item) return true;
    if (!item->isEnabled()) return false;
    menu = item->menu();
  }
  return true;
}

bool accessKeyAvailable(QWidget* window, int key, std::span<const shell::KeyStroke> rest, const QWidget* besides) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if ((!besides || !besides->isAncestorOf(button)) && button->isVisibleTo(window) && accessKeyOf(button->text()) == key)
      return button->isEnabled();
  if (QMenuBar* bar = window->findChild<QMenuBar*>())
    for (QAction* menu : bar->actions())
      if (menu->isVisible() && accessKeyOf(menu->text()) == key)
        return bar->isEnabled() && menu->isEnabled() && menuPathAvailable(menu->menu(), rest);
  return true;
}

bool shortcutAvailable(QWidget* window, const QKeySequence& key) {
  QMenuBar* bar = window->findChild<QMenuBar*>();
  for (QAction* action : window->findChildren<QAction*>()) {
    if (!action->shortcuts().contains(key)) continue;
    bool found = false;
    bool inBar = bar && availableIn(bar->actions(), action, found);
    if (found) return inBar && bar->isEnabled();
    return action->isEnabled();
  }
  return true;
}

}  // namespace

bool keysReachAnAvailableCommand(QWidget* window, const std::string& keys, const QWidget* besides) {
  const std::vector<shell::KeyStroke> strokes = shell::parseKeyString(keys);
  if (!window || strokes.empty()) return true;
  const QKeyCombination first = keyCombinationOf(strokes.front());
  if (first.key() == 0) return true;
  const Qt::KeyboardModifiers mods = first.keyboardModifiers();
  if (mods == Qt::AltModifier)
    return accessKeyAvailable(window, first.key(), std::span(strokes).subspan(1), besides);
  const bool functionKey = first.key() >= Qt::Key_F1 && first.key() <= Qt::Key_F35;
  if (mods & (Qt::ControlModifier | Qt::AltModifier) || functionKey)
    return shortcutAvailable(window, QKeySequence(first));
  return true;
}

}  // namespace zephyn::gui
