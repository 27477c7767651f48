// dialog_keys.cpp: the application event filter that applies the dialog key rules and the insert toggle.
#include "zephyn/gui/dialog_keys.h"

#include "zephyn/gui/key_sender.h"
#include "zephyn/shell/dialog_keys.h"
#include "zephyn/shell/key_string.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include <string_view>

namespace zephyn::gui {

namespace {

bool insertOn = true;    // the keyboard's insert toggle, as the program keeps it
bool insertHeld = false;

bool isMultiLine(const QWidget* w) { return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w); }

bool isEditableTextArea(const QWidget* w) {
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return !p->isReadOnly();
  return false;
}

void applyOverwrite(QWidget* w) {
  if (auto* t = qobject_cast<QTextEdit*>(w)) t->setOverwriteMode(!insertOn);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setOverwriteMode(!insertOn);
}

shell::DialogFocus focusKind(const QWidget* w) {
  if (isMultiLine(w)) return shell::DialogFocus::MultiLineText;
  if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w)) return shell::DialogFocus::CommandButton;
  return shell::DialogFocus::Other;
}

// Qt's own dialogs (fonts, printer) keep Qt's keys: the rules are those of the program's windows.
bool isProgramDialog(const QDialog* dialog) {
  return std::string_view(dialog->metaObject()->className()).starts_with("zephyn::");
}

// A notice (the about box, a message with "&Ok" alone) has no "&Cancel" for Escape to press; Escape
// closes it as its one button does. A dialog of several buttons without "&Cancel" keeps Escape inert:
// its last answer may be the one the person did not want ("&No;&Yes").
bool isNotice(const QDialog* dialog) {
  int shown = 0;
  for (const QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->isVisibleTo(dialog)) ++shown;
  return shown == 1;
}

class DialogKeyFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        return keyPressed(widget, static_cast<QKeyEvent*>(event));
      case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
          insertHeld = false;
        return false;
      case QEvent::FocusIn:
        if (isEditableTextArea(widget)) setInsertMode(widget, true);
        return false;
      default:
        return false;
    }
  }

 private:
  static bool keyPressed(QWidget* widget, QKeyEvent* key) {
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) return insertPressed(widget, key);
    auto* dialog = qobject_cast<QDialog*>(widget->window());
    if (!dialog || !isProgramDialog(dialog) || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    shell::DialogKey which = shell::DialogKey::Other;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) which = shell::DialogKey::Enter;
    else if (key->key() == Qt::Key_Escape) which = shell::DialogKey::Escape;
    else return false;
    // The rules apply where the key is pressed, the focused control. One it left travels up to the
    // dialog, whose own default button or rejection must not act on it a second time.
    QWidget* focus = QApplication::focusWidget();
    if (focus && widget != focus) return widget == dialog;
    const std::string_view sent = shell::filterDialogKey(which, focusKind(widget));
    if (sent.empty()) return false;
    QPointer<QDialog> guard(dialog);
    bool taken = false;
    for (const shell::KeyStroke& stroke : shell::parseKeyString(sent)) taken = pressKey(widget, stroke) || taken;
    if (!taken && which == shell::DialogKey::Escape && guard && isNotice(guard)) guard->reject();
    return true;
  }

  static bool insertPressed(QWidget* widget, QKeyEvent* key) {
    if (key->isAutoRepeat()) return isEditableTextArea(widget);
    insertHeld = true;
    insertOn = !insertOn;
    if (isEditableTextArea(widget)) applyOverwrite(widget);
    return isEditableTextArea(widget);
  }
};

}  // namespace

void installDialogKeys() {
  static QPointer<DialogKeyFilter> filter;
  if (filter || !qApp) return;
  filter = new DialogKeyFilter(qApp);
  qApp->installEventFilter(filter);
}

void setInsertMode(QWidget* area, bool on) {
  if (!shell::insertKeystrokeNeeded(insertOn, on, insertHeld)) {
    applyOverwrite(area);
    return;
  }
  shell::KeyStroke insert;
  insert.name = "INSERT";
  pressKey(area, insert);
  // Without the filter (a window shown outside the program) the toggle is set directly.
  if (insertOn != on) insertOn = on;
  insertHeld = false;  // the keystroke sent was pressed and released
  applyOverwrite(area);
}

bool insertMode() { return insertOn; }

}  // namespace zephyn::gui
