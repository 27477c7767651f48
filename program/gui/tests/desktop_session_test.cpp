// desktop_session_test.cpp: end to end: the real program over a fresh demo directory presses "&Actions" against
// the simulated service on a pseudo-terminal; the main window steps aside and comes back refreshed.
#include "gui_test_home.h"
#include "simulated_service.h"
#include "zephyn/gui/TerminalWindow.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/desktop_program.h"
#include "zephyn/gui/session_runner.h"
#include "zephyn/shell/forum_actions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <filesystem>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

uint16_t actionsOf(const gui::W11Form& w, const char* forum) {
  const int i = w.forums().find(forum);
  return i < 0 ? 0 : w.forums().forums()[static_cast<size_t>(i)].actions;
}

}  // namespace

class DesktopSessionTest : public QObject {
  Q_OBJECT
 private slots:
  void actionsButtonRunsTheSessionAndRefreshesTheWindow() {
    TestHome home;
    // What the offline windows would have queued: a reply, a mail and a thread to fetch.
    const std::string data = std::string(ZEPHYN_SOURCE_DIR) + "/tests/e2e/data/";
    std::filesystem::copy_file(data + "WRITERS.SND", home.file("WRITERS.SND"));
    std::filesystem::copy_file(data + "MAIL.SND", home.file("MAIL.SND"));
    testing::writeText(home.file("WRITERS.MXS"), std::string("\003\000\266\004\000\000", 6));
    testing::SimulatedService host;
    const std::string scratch = home.file("host");
    std::filesystem::create_directories(scratch);
    QVERIFY(host.start({"--pty", home.file("ttySIM"), "--world", testing::simulatedServiceWorld(), "--dial-ms", "50",
                        "--record", scratch + "/records"},
                       scratch + "/out", scratch + "/err"));

    gui::DesktopProgram program(home.path(), {});
    QVERIFY(program.start());
    gui::W11Form& w = program.window();
    QVERIFY(actionsOf(w, "WRITERS") & shell::kActionSendPending);
    QCOMPARE(w.findChild<QLabel*>("MailCaption")->text(), QString("MAIL TO SEND!"));

    // During the session (from inside the engine's waits): the main window is hidden, refuses to
    // close, and a second press starts nothing.
    bool sawHidden = false, closeRefused = false, secondRefused = false, terminalShown = false;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
      if (!program.sessions().busy()) return;
      sawHidden = sawHidden || !w.isVisible();
      closeRefused = closeRefused || !w.close();
      secondRefused = secondRefused || !program.sessions().runButton(builder::SessionButton::Mail);
      for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<gui::TerminalWindow*>(top) && top->isVisible()) terminalShown = true;
    });
    probe.start(20);
    bool completed = false;
    connect(&program.sessions(), &gui::SessionRunner::sessionFinished, this, [&](bool c) { completed = c; });
    w.findChild<QAbstractButton*>("CmdButton2")->click();  // returns when the session has ended
    probe.stop();

    QVERIFY(completed);
    QVERIFY(sawHidden);
    QVERIFY(closeRefused);
    QVERIFY(secondRefused);
    QVERIFY(terminalShown);
    QVERIFY(w.isVisible());
    // The captures are on disk, the sent items are marked, and the window shows the new flags.
    QVERIFY(std::filesystem::file_size(home.file("WRITERS.MSG")) > 0);
    QVERIFY(std::filesystem::file_size(home.file("MAIL.MSG")) > 0);
    QVERIFY(testing::readText(home.file("WRITERS.SND")).find("~X") == std::string::npos);
    QVERIFY(!(actionsOf(w, "WRITERS") & shell::kActionSendPending));
    QCOMPARE(w.findChild<QLabel*>("MailCaption")->text(), QString("YOU HAVE MAIL!"));
    QVERIFY(testing::readText(scratch + "/records/posts.txt").size() > 0);
  }
};

QTEST_MAIN(DesktopSessionTest)
#include "desktop_session_test.moc"
