// key_sender.h: keys in the SENDKEYS notation typed into the program's own windows, one per idle turn.
#pragma once

#include "zephyn/shell/key_string.h"

#include <QKeyCombination>
#include <QObject>

#include <deque>
#include <string>

namespace zephyn::gui {

// Each keystroke goes to the window that has the keyboard then (an open menu, a dialog that an
// earlier key opened), with the shortcut handling a real key press gets; the next key waits until
// the events of the previous one have been processed.
class KeySender : public QObject {
  Q_OBJECT
 public:
  explicit KeySender(QObject* parent = nullptr) : QObject(parent) {}
  void send(const std::string& keys);
  bool idle() const { return queue_.empty(); }

 signals:
  void finished();

 private:
  void sendNext();
  std::deque<shell::KeyStroke> queue_;
  bool scheduled_ = false;
};

// The key and modifiers a keystroke stands for; key 0 for a name that stands for none.
QKeyCombination keyCombinationOf(const shell::KeyStroke& key);

// Presses and releases one key on `target` (tests use it too). True when a shortcut or a control
// took the press; false when nothing did (an access key no control of the window claims).
bool pressKey(QObject* target, const shell::KeyStroke& key);

}  // namespace zephyn::gui
