// W43Form_session_test.cpp: a session against the simulated service captures a forum's messages; the review window reads, threads and deletes them.
#include "simulated_session.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/shell/scripted_prompter.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

#include <fstream>

using namespace zephyn;

class W43FormSessionTest : public QObject {
  Q_OBJECT

 private:
  static std::unique_ptr<gui::W43Form> opened(gui::DesktopContext& context, const std::string& path,
                                              shell::Prompter& prompter) {
    auto w = std::make_unique<gui::W43Form>(context, path, review::MessageKind::Forum);
    w->setPrompter(&prompter);
    // wait() counts only signals that arrive while it runs, so the load has to report through the
    // event loop after open() returns. On a timeout the caller gets null, and checks that before
    // core().
    QSignalSpy done(w.get(), &gui::W43Form::loadFinished);
    w->show();
    w->open();
    if (!done.wait(10000)) return nullptr;
    return w;
  }

 private slots:
  void readsThreadsAndDeletesWhatTheSessionCaptured() {
    e2e::SimulatedSession s("review-window");
    QVERIFY(s.startHost());
    e2e::CommandResult r = s.runZephyn({"--session", "actions"});
    QVERIFY2(r.exitCode == 0, (r.out + r.err).c_str());
    std::string capture = s.home + "/WRITERS.MSG";
    QVERIFY(s.exists("WRITERS.MSG"));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(s.config));
    gui::DesktopContext context(s.home);
    shell::ScriptedPrompter prompter;

    auto w = opened(context, capture, prompter);
    QVERIFY(w && w->core());
    const size_t count = w->core()->count();
    QVERIFY(count >= 4);
    // `count` stands for "not found", and min keeps the first match: with hits at 2 and 3 of 6, it
    // goes from 6 to 2 and stays there.
    size_t sonnet = count;
    for (size_t i = 0; i < count; ++i)
      if (w->core()->index().subject(i) == "Sonnet form") sonnet = std::min(sonnet, i);
    QVERIFY(sonnet < count);
    w->showMessage(sonnet);
    QCOMPARE(w->findChild<QLabel*>("SBCount")->text(), QString("#1204 - %1 of %2").arg(sonnet + 1).arg(count));
    QCOMPARE(w->findChild<QLabel*>("Header3")->text(), QString("Jane Writer 70000,111"));
    QTest::mouseClick(w->findChild<QPushButton*>("CmdNext"), Qt::LeftButton);
    QCOMPARE(w->windowTitle(), QString("#1204-Sonnet form - #1205 --> 1204"));

    auto* list = w->findChild<QTreeView*>("MessageList");
    QTRY_VERIFY(list->model() != nullptr);
    QCOMPARE(static_cast<size_t>(list->model()->rowCount()), count);
    bool replyUnderItsMessage = false;
    for (int row = 0; row + 1 < list->model()->rowCount(); ++row)
      if (list->model()->index(row, 2).data().toString() == "Sonnet form" &&
          list->model()->index(row + 1, 2).data().toString() == "  Sonnet form")
        replyUnderItsMessage = true;
    QVERIFY(replyUnderItsMessage);

    // The box acts on the message shown, which is #1205 since CmdNext. close() has to write the
    // deletion at once, because the second window loads the file before the assignment destroys
    // the first.
    w->findChild<QCheckBox*>("DeleteBox")->setChecked(true);  // the reply
    w->close();
    w = opened(context, capture, prompter);
    QVERIFY(w && w->core());
    QCOMPARE(w->core()->count(), count - 1);
    QVERIFY(prompter.questions().empty());
  }
};

QTEST_MAIN(W43FormSessionTest)
#include "W43Form_session_test.moc"
