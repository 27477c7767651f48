// W43Form_reply_session_test.cpp: a session captures a forum's messages, the review window (opened from the main
// window) stores a reply to one of them, the next session sends it once, and the outbox shows it sent.
#include "modal_driver.h"
#include "simulated_session.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/reply_commands.h"
#include "zephyn/gui/review_commands.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace zephyn;
using zephyn::gui::test::onNextModal;

namespace {

const char kReplyText[] = "Fourteen lines still suit me, Jane; the turn is what I listen for.";

gui::W43Form* reviewWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<gui::W43Form*>(w); r && r->isVisible()) return r;
  return nullptr;
}

// The first message with `subject` in the window's order, or `count` when there is none.
size_t firstWithSubject(gui::W43Form& window, const std::string& subject) {
  review::ReviewCore& core = *window.core();
  for (size_t i = 0; i < core.count(); ++i)
    if (core.index().subject(i) == subject) return i;
  return core.count();
}

}  // namespace

class W43FormReplySessionTest : public QObject {
  Q_OBJECT

 private slots:
  void aReplyStoredInTheReviewWindowIsSentOnceByTheNextSession() {
    e2e::SimulatedSession s("review-reply");
    QVERIFY(s.startHost());
    e2e::CommandResult first = s.runZephyn({"--session", "actions"});
    QVERIFY2(first.exitCode == 0, (first.out + first.err).c_str());
    QVERIFY(s.exists("WRITERS.MSG"));
    QVERIFY(!s.exists("WRITERS.SND"));
    const std::string postsBefore = s.readRecord("posts.txt");

    // The main window as the program sets it up, the WRITERS forum selected, "Latest Messages" chosen.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(s.config));
    gui::DesktopContext context(s.home);
    context.configuration.open(s.home + "/ZPHNUSER.CFG");
    gui::W11Form main(context);
    gui::connectReviewCommands(main, context);
    gui::connectReplyCommands(main, context);
    main.load();
    main.show();
    const int writers = main.forums().find("WRITERS");
    QVERIFY(writers >= 0);
    main.forums().select(writers);
    main.menuAction("actionLatestMessages")->trigger();
    gui::W43Form* window = reviewWindow();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->core() && !window->loading(), 10000);
    const size_t sonnet = firstWithSubject(*window, "Sonnet form");
    QVERIFY(sonnet < window->core()->count());
    window->showMessage(sonnet);

    bool headerAnswered = false;
    onNextModal([&headerAnswered](QWidget* header) {
      headerAnswered = header->objectName() == "W43FORMR";
      if (auto* ok = header->findChild<QPushButton*>("CmdOk")) ok->click();
      else header->close();
    });
    window->menuAction("actionReplyToSender")->trigger();
    QVERIFY(headerAnswered);
    window->findChild<QPlainTextEdit*>("ReplyText")->setPlainText(kReplyText);
    window->menuAction("actionSendStandard")->trigger();
    const std::string stored = s.read("WRITERS.SND");
    QVERIFY2(stored.find("\r\n~X\tReply\t2\t1204\t") == 0, stored.c_str());
    QVERIFY2(stored.find(kReplyText) != std::string::npos, stored.c_str());
    window->close();
    QTRY_VERIFY(reviewWindow() == nullptr);

    // The next session sends it; the service records it once; the outbox, moved aside, shows it sent.
    e2e::CommandResult second = s.runZephyn({"--session", "actions"});
    QVERIFY2(second.exitCode == 0, (second.out + second.err).c_str());
    QVERIFY2(second.out.find("Items sent: 1") != std::string::npos, second.out.c_str());
    const std::string posts = s.readRecord("posts.txt");
    QCOMPARE(e2e::occurrences(postsBefore, kReplyText), 0);
    QCOMPARE(e2e::occurrences(posts, kReplyText), 1);
    QVERIFY2(posts.find(std::string("Subject: Sonnet form\nTo: Jane Writer 70000,111\n\n") + kReplyText) != std::string::npos,
             posts.c_str());
    QCOMPARE(e2e::occurrences(posts, "Parent: 1204"), e2e::occurrences(postsBefore, "Parent: 1204") + 1);
    QVERIFY(!s.exists("WRITERS.SND"));
    const std::vector<std::string> moved = s.filesMatching("WRITERS-", ".BAK");
    QCOMPARE(moved.size(), size_t(1));
    const std::string sent = s.read(moved[0]);
    QVERIFY2(sent.find("\r\n~D\tReply\t2\t1204\t") == 0, sent.c_str());
    QCOMPARE(e2e::occurrences(sent, "~X\t"), 0);
    QCOMPARE(e2e::occurrences(sent, kReplyText), 1);
  }
};

QTEST_MAIN(W43FormReplySessionTest)
#include "W43Form_reply_session_test.moc"
