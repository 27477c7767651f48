// key_sender.cpp: turns keystrokes into key events delivered as the window system would deliver them.
#include "zephyn/gui/key_sender.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>

// Qt's own shortcut dispatch for a synthesized key press, as its test library uses it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace zephyn::gui {

namespace {

int namedKey(const std::string& name) {
  static const std::map<std::string, int> keys = {
      {"BACKSPACE", Qt::Key_Backspace}, {"BS", Qt::Key_Backspace}, {"BKSP", Qt::Key_Backspace},
      {"BREAK", Qt::Key_Pause},         {"CAPSLOCK", Qt::Key_CapsLock}, {"CLEAR", Qt::Key_Clear},
      {"DEL", Qt::Key_Delete},          {"DELETE", Qt::Key_Delete},  {"DOWN", Qt::Key_Down},
      {"END", Qt::Key_End},             {"ENTER", Qt::Key_Return},   {"ESC", Qt::Key_Escape},
      {"ESCAPE", Qt::Key_Escape},       {"HELP", Qt::Key_Help},      {"HOME", Qt::Key_Home},
      {"INS", Qt::Key_Insert},          {"INSERT", Qt::Key_Insert},  {"LEFT", Qt::Key_Left},
      {"NUMLOCK", Qt::Key_NumLock},     {"PGDN", Qt::Key_PageDown},  {"PGUP", Qt::Key_PageUp},
      {"PRTSC", Qt::Key_Print},         {"RIGHT", Qt::Key_Right},    {"SCROLLLOCK", Qt::Key_ScrollLock},
      {"TAB", Qt::Key_Tab},             {"UP", Qt::Key_Up},          {"SPACE", Qt::Key_Space}};
  if (auto it = keys.find(name); it != keys.end()) return it->second;
  if (name.size() >= 2 && name[0] == 'F') return Qt::Key_F1 + std::stoi(name.substr(1)) - 1;
  return 0;
}

QObject* keyboardTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

}  // namespace

QKeyCombination keyCombinationOf(const shell::KeyStroke& key) {
  Qt::KeyboardModifiers mods;
  if (key.alt) mods |= Qt::AltModifier;
  if (key.ctrl) mods |= Qt::ControlModifier;
  if (key.shift) mods |= Qt::ShiftModifier;
  const int code = key.name.empty() ? QChar::fromLatin1(key.character).toUpper().unicode() : namedKey(key.name);
  return QKeyCombination(mods, static_cast<Qt::Key>(code));
}

bool pressKey(QObject* target, const shell::KeyStroke& key) {
  if (!target) return false;
  const QKeyCombination combination = keyCombinationOf(key);
  const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
  const int code = combination.key();
  QString text;
  if (!key.name.empty()) {
    if (code == Qt::Key_Return) text = "\r";
    if (code == Qt::Key_Tab) text = "\t";
    if (code == Qt::Key_Space) text = " ";
  } else if (!key.alt && !key.ctrl) {
    text = QString(QChar::fromLatin1(key.character));
  }
  if (code == 0) return false;
  if (qt_sendShortcutOverrideEvent(target, 0, code, mods, text, false, 1)) return true;
  QKeyEvent press(QEvent::KeyPress, code, mods, text);
  // The press may have closed the target (a dialog's OK); the release then goes nowhere.
  QPointer<QObject> guard(target);
  QApplication::sendEvent(target, &press);
  if (guard) {
    QKeyEvent release(QEvent::KeyRelease, code, mods, text);
    QApplication::sendEvent(target, &release);
  }
  return press.isAccepted();
}

void KeySender::send(const std::string& keys) {
  for (shell::KeyStroke& k : shell::parseKeyString(keys)) queue_.push_back(std::move(k));
  if (!scheduled_ && !queue_.empty()) {
    scheduled_ = true;
    QTimer::singleShot(0, this, &KeySender::sendNext);
  }
}

void KeySender::sendNext() {
  scheduled_ = false;
  if (queue_.empty()) return;
  const shell::KeyStroke key = queue_.front();
  queue_.pop_front();
  // A key that opens a dialog returns only when the dialog closes; the rest of the keys must
  // reach the dialog, so the next one is scheduled before this one is pressed.
  if (!queue_.empty()) {
    scheduled_ = true;
    QTimer::singleShot(0, this, &KeySender::sendNext);
  }
  pressKey(keyboardTarget(), key);
  if (queue_.empty() && !scheduled_) emit finished();
}

}  // namespace zephyn::gui
