// access_keys.cpp: a window's buttons keep their Alt+letter where a menu of the window's bar has the same letter.
#include "zephyn/gui/access_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace zephyn::gui {

namespace {

int accessKeyOf(const QString& text) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  return key.isEmpty() ? 0 : key[0].key();
}

// The Alt+letter keystroke reaches the window's focus widget first as a shortcut override: taking
// it there keeps the shortcut map (and its ambiguity) out, and the key press that follows clicks.
class SharedAccessKeys : public QObject {
 public:
  SharedAccessKeys(QWidget* window, std::vector<std::pair<int, QPointer<QAbstractButton>>> buttons)
      : QObject(window), window_(window), buttons_(std::move(buttons)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
    if (!receiver->isWidgetType() || static_cast<QWidget*>(receiver)->window() != window_) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->modifiers() != Qt::AltModifier) return false;
    QAbstractButton* button = buttonFor(key->key());
    if (!button) return false;
    if (e->type() == QEvent::ShortcutOverride) {
      e->accept();
      return true;
    }
    button->animateClick();
    return true;
  }

 private:
  QAbstractButton* buttonFor(int key) const {
    for (const auto& [k, b] : buttons_)
      if (k == key && b && b->isVisible() && b->isEnabled()) return b;
    return nullptr;
  }

  QWidget* window_;
  std::vector<std::pair<int, QPointer<QAbstractButton>>> buttons_;
};

}  // namespace

void giveButtonsTheirSharedAccessKeys(QWidget* window) {
  std::vector<int> menuKeys;
  for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
    for (const QAction* a : bar->actions())
      if (int k = accessKeyOf(a->text())) menuKeys.push_back(k);
  std::vector<std::pair<int, QPointer<QAbstractButton>>> shared;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (int k = accessKeyOf(b->text()); k && std::find(menuKeys.begin(), menuKeys.end(), k) != menuKeys.end()) {
      shared.emplace_back(k, b);
      b->setProperty(kSharedAccessKeyWins, true);
    }
  if (!shared.empty()) new SharedAccessKeys(window, std::move(shared));
}

}  // namespace zephyn::gui
