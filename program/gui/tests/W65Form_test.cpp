// W65Form_test.cpp: the search pattern dialog as the person meets it: typing at once replaces the name it opens with.
#include "zephyn/gui/W65Form.h"
#include "zephyn/shell/scripted_prompter.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using namespace zephyn;

class W65FormTest : public QObject {
  Q_OBJECT

 private slots:
  void typingAtOnceReplacesTheNameTheDialogOpensWith() {
    lists::PatternForm form(lists::PatternAction::Add, {"All Files", 0, "*.*", "ALL", 0, "", "Full"}, {});
    shell::ScriptedPrompter prompter;
    gui::W65Form dialog(form, {"Full", "Short"}, prompter);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* name = dialog.findChild<QLineEdit*>("PatternName");
    QCOMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(name, "Everything");
    QCOMPARE(name->text(), QString("Everything"));
  }
};

QTEST_MAIN(W65FormTest)
#include "W65Form_test.moc"
