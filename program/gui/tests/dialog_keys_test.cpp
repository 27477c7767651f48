// dialog_keys_test.cpp: Enter and Escape in the program's dialogs and insert mode in their text areas, by key presses.
#include "gui_test_home.h"
#include "zephyn/gui/W15Form.h"
#include "zephyn/gui/W16Form.h"
#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/dialog_keys.h"
#include "zephyn/shell/button_sets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// The forum window of a demo copy, shown and active, with its name filled so "&Ok" is enabled.
struct ForumWindow {
  TestHome home;
  gui::DesktopContext context{home.path()};
  shell::ForumStore store{context.settings};
  gui::W15Form form{context, store.newForum(context.configuration.directories), true, store.forumNames()};
  ForumWindow() {
    form.findChild<QLineEdit*>("ForumName")->setText("NEWONE");
    form.show();
    form.activateWindow();
  }
  template <typename T>
  T* child(const char* name) {
    return form.findChild<T*>(name);
  }
};

}  // namespace

class DialogKeysTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { gui::installDialogKeys(); }

  // Where the key is pressed decides what it does: one row per case.
  void enterAndEscapeFollowTheFocus() {
    struct Case {
      const char* focus;
      Qt::Key key;
      bool stillOpen;
      int result;  // when closed
    };
    const Case cases[] = {
        {"ForumTitle", Qt::Key_Return, false, QDialog::Accepted},  // a single-line field: "&Ok"
        {"ForumName", Qt::Key_Enter, false, QDialog::Accepted},    // the keypad's Enter too
        {"ForumGate", Qt::Key_Return, false, QDialog::Accepted},   // a list: "&Ok"
        {"ForumTitle", Qt::Key_Escape, false, QDialog::Rejected},  // "&Cancel"
        {"CmdCancel", Qt::Key_Return, false, QDialog::Rejected},   // a button: that button
        {"CmdCancel", Qt::Key_Escape, false, QDialog::Rejected},
        {"ForumDesc", Qt::Key_Return, true, 0},                    // the notes: a new line
        {"ForumDesc", Qt::Key_Escape, true, 0},                    // the notes keep Escape
    };
    for (const Case& c : cases) {
      ForumWindow w;
      QVERIFY(QTest::qWaitForWindowActive(&w.form));
      auto* focus = w.child<QWidget>(c.focus);
      QVERIFY2(focus, c.focus);
      focus->setFocus();
      QTest::keyClick(QApplication::focusWidget(), c.key);  // where the keyboard sends it
      if (c.stillOpen) {
        // An accelerator presses its button at once and clicks it a moment later: none is down.
        QVERIFY2(w.form.isVisible(), c.focus);
        QVERIFY2(!w.child<QPushButton>("CmdOk")->isDown() && !w.child<QPushButton>("CmdCancel")->isDown(), c.focus);
      } else {
        QTRY_VERIFY2(!w.form.isVisible(), c.focus);
        QVERIFY2(w.form.result() == c.result, c.focus);
      }
    }
  }

  void enterInTheNotesStartsANewLine() {
    ForumWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    auto* notes = w.child<QPlainTextEdit>("ForumDesc");
    notes->setFocus();
    QTest::keyClicks(notes, "one");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "two");
    QCOMPARE(notes->toPlainText(), QString("one\ntwo"));
  }

  // Escape in a question box: one with "&Cancel" answers Cancel; a notice ("&Ok" alone, as the about
  // box) closes as its button does; a question of several buttons without "&Cancel" keeps Escape from
  // doing anything (its last answer is not always the harmless one).
  void escapeInAQuestionBoxIsItsCancel() {
    struct Case {
      std::string_view buttons;
      bool stillOpen;
      int answer;  // when closed
    };
    const Case cases[] = {
        {shell::buttons::kYesNo, true, 0},
        {shell::buttons::kRetryCancel, false, 2},
        {shell::buttons::kOk, false, 1},
    };
    for (const Case& c : cases) {
      const QByteArray what(c.buttons.data(), static_cast<qsizetype>(c.buttons.size()));
      gui::UtilQues box("Title", "Message", c.buttons, shell::PromptIcon::Question);
      box.show();
      box.activateWindow();
      QVERIFY2(QTest::qWaitForWindowActive(&box), what);
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Escape);
      if (c.stillOpen) {
        QVERIFY2(box.isVisible(), what);
        for (QPushButton* b : box.findChildren<QPushButton*>()) QVERIFY2(!b->isDown(), what);
      } else {
        QTRY_VERIFY2(!box.isVisible(), what);
        QCOMPARE(box.answer(), c.answer);
      }
    }
  }

  // The notes start in insert mode each time they get the focus; Insert switches to overwriting.
  void notesAreInInsertModeWhenTheyGetTheFocus() {
    ForumWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
    auto* notes = w.child<QPlainTextEdit>("ForumDesc");
    notes->setPlainText("abc");
    notes->setFocus();
    QVERIFY(gui::insertMode());
    QVERIFY(!notes->overwriteMode());
    notes->moveCursor(QTextCursor::Start);
    QTest::keyClick(notes, Qt::Key_Insert);
    QVERIFY(!gui::insertMode());
    QVERIFY(notes->overwriteMode());
    QTest::keyClicks(notes, "X");
    QCOMPARE(notes->toPlainText(), QString("Xbc"));
    w.child<QWidget>("ForumTitle")->setFocus();
    notes->setFocus();
    QVERIFY(gui::insertMode());
    QVERIFY(!notes->overwriteMode());
    QTest::keyClicks(notes, "Y");
    QCOMPARE(notes->toPlainText(), QString("XYbc"));
  }
};

QTEST_MAIN(DialogKeysTest)
#include "dialog_keys_test.moc"
