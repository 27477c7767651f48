// window_keyboard_test.cpp: every window of the screenshot catalogue can be worked without a mouse: a dialog opens in a field, Tab leaves each control, Escape closes each dialog.
#include "catalogue_desk.h"
#include "modal_driver.h"
#include "screenshot_catalogue.h"
#include "window_check.h"
#include "zephyn/gui/dialog_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include <memory>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// Pictures that are not a window of their own (a printed page), that need a session behind them (the
// terminal window: its own tests drive it), or the list window (its views are checked by its own tests).
bool checked(const QString& name) {
  return !name.startsWith("TerminalWindow") && !name.startsWith("message-report") && !name.startsWith("W2XFORM");
}

// Dialogs where Escape stays inert, each with why: a question of "&Yes;&No" has no "&Cancel", and its
// last answer is not always the harmless one, so the person answers it.
const char* const kEscapeStays[] = {"UtilQues-question"};

// Controls that keep Tab, each with why: the help text walks its links with Tab (the way a keyboard
// follows a link; Shift+Tab and "&Contents" leave it); the review window's reply area takes Tab as
// text, as a mail editor does (its menus and buttons have access keys).
const char* const kTabStays[] = {
    "HelpBrowser-contents: HelpText (QTextBrowser)",
    "W43Form-message-list: ReplyText (QPlainTextEdit)",
    "W43Form-alternate-format: ReplyText (QPlainTextEdit)",
};

template <size_t N>
bool listed(const char* const (&list)[N], const QString& what) {
  for (const char* k : list)
    if (what == QLatin1String(k)) return true;
  return false;
}

QString describe(const QWidget* w) {
  return QStringLiteral("%1 (%2)").arg(w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName(),
                                       QString::fromLatin1(w->metaObject()->className()));
}

// The controls of `window` that Tab stops at.
QList<QWidget*> tabStops(QWidget* window) {
  QList<QWidget*> stops;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->window() == window && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
        (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
      stops << w;
  return stops;
}

// Controls that keep the keyboard when Tab is pressed in them (a notes field that takes the Tab as
// text, a table that walks every cell first): a person without a mouse cannot get past them. A window
// with a single control keeps the focus there, rightly.
QStringList tabTraps(QWidget* window) {
  QStringList traps;
  const QList<QWidget*> stops = tabStops(window);
  if (stops.size() < 2) return traps;
  for (QWidget* w : stops) {
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != w) continue;  // not a place the keyboard reaches
    for (int press = 0; press < 3 && QApplication::focusWidget() == w; ++press) {
      QTest::keyClick(w, Qt::Key_Tab);
      QCoreApplication::processEvents();
    }
    if (QApplication::focusWidget() == w) traps << describe(w);
  }
  return traps;
}

bool hasTextField(QWidget* window) {
  for (QWidget* w : tabStops(window))
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)) return true;
  return false;
}

bool showActive(QWidget* window) {
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

}  // namespace

class WindowKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { gui::installDialogKeys(); }

  void tabLeavesEveryControlAndEscapeClosesEveryDialog() {
    CatalogueDesk desk;
    gui::ScreenshotContext& shot = desk.shot;
    QStringList faults;
    int windows = 0;
    int dialogs = 0;
    for (const gui::ScreenshotEntry& entry : gui::screenshotCatalogue()) {
      if (!checked(entry.name)) continue;
      QPointer<QWidget> window = entry.open(shot);
      QVERIFY2(window, qPrintable(entry.name));
      std::unique_ptr<QWidget> owned(window == &desk.main ? nullptr : window.data());
      QVERIFY2(showActive(window), qPrintable(entry.name));
      ++windows;
      // A dialog with fields opens with the keyboard in one of them, not on a button (where Enter would
      // accept it untouched).
      QCoreApplication::processEvents();
      QWidget* first = QApplication::focusWidget();
      if (qobject_cast<QDialog*>(window.data()) && qobject_cast<QAbstractButton*>(first) && hasTextField(window))
        faults << entry.name + ": opens with the keyboard on " + describe(first);
      for (const QString& trap : tabTraps(window))
        if (!listed(kTabStays, entry.name + ": " + trap)) faults << entry.name + ": Tab stays in " + trap;

      auto* dialog = qobject_cast<QDialog*>(window.data());
      if (!dialog) {
        window->hide();
        continue;
      }
      ++dialogs;
      // Escape from where the dialog puts the keyboard when it opens.
      dialog->hide();
      QVERIFY2(showActive(dialog), qPrintable(entry.name));
      QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
      const bool stays = listed(kEscapeStays, entry.name);
      bool closed = false;
      {
        ModalDriver questions;  // a question the closing asks is answered "Cancel", not left hanging
        QTest::keyClick(from, Qt::Key_Escape);
        // An access key clicks its button a moment after pressing it.
        closed = QTest::qWaitFor([&] { return !window || !window->isVisible(); }, stays ? 300 : 2000);
      }
      if (closed == stays)
        faults << entry.name + (closed ? ": Escape closed a dialog that keeps it inert" : ": Escape left it open");
      if (window) window->hide();
      else (void)owned.release();  // it deleted itself on closing
    }
    QVERIFY(windows > 20);
    QVERIFY(dialogs > 15);
    ZEPHYN_EXPECT_NO_DIFFERENCES(faults);
  }
};

QTEST_MAIN(WindowKeyboardTest)
#include "window_keyboard_test.moc"
