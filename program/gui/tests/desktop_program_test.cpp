// desktop_program_test.cpp: the program as started: single instance, command-line keys, user buttons, session
// buttons that find nothing to do, fax software that stays busy, and bad files that must not stop it.
#include "gui_test_home.h"
#include "modal_driver.h"
#include "window_check.h"
#include "zephyn/gui/TerminalWindow.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/desktop_program.h"
#include "zephyn/gui/key_sender.h"
#include "zephyn/gui/session_runner.h"
#include "zephyn/gui/single_instance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <filesystem>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// Writes through a settings object of its own into the program directory. The tests call it before
// they build DesktopProgram, so the options are in place when the program starts.
void setOption(TestHome& home, std::string_view section, std::string_view key, const std::string& value) {
  shell::ProgramSettings settings(home.path());
  settings.write(settings.settingsPath(), section, key, value);
}

// The box must contain a QLabel named QuesText, since the result of findChild is used unchecked.
QString questionText(QWidget* box) { return box->findChild<QLabel*>("QuesText")->text(); }

// A fax program of the test's own: records each call and answers `status` to a status request.
std::string writeFaxPeer(TestHome& home, const std::string& status) {
  const std::string peer = home.file("faxpeer");
  // Each call appends its arguments as one line to fax-calls beside the script. The final exit 0
  // matters for calls other than REQUEST, where the failed test would otherwise become the exit
  // status. The status stands in single quotes, so it must not contain one.
  testing::writeText(peer, "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/fax-calls\"\n"
                           "[ \"$1\" = REQUEST ] && echo '" + status + "'\nexit 0\n");
  // The file is written as plain text and needs the execute bit before it can be started as a
  // program.
  std::filesystem::permissions(peer, std::filesystem::perms::owner_all);
  return peer;
}

}  // namespace

// The tests prepare a TestHome with options and files and then, apart from the lock test, run
// DesktopProgram inside the test process. Answers are queued in a ModalDriver before the click or
// call that opens a window, and what the window said is compared afterwards.
class DesktopProgramTest : public QObject {
  Q_OBJECT
 private slots:
  // While one copy runs, a second one over the same program directory is refused; the lock of a copy
  // that was killed does not keep the next one out.
  void secondCopyIsRefusedAndAStaleLockIsTakenOver() {
    TestHome home;
    QProcess first;
    // A real process is needed here, as it is killed later and the test has to survive that.
    first.start(QString(ZEPHYN_BINARY_DIR) + "/bin/zephyn", {"--home", QString::fromStdString(home.path())});
    QVERIFY(first.waitForStarted());
    // waitForStarted tells only that the process exists; the lock file shows that it has got as
    // far as locking, which may take a while on a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(home.file("Zephyn.lock")), 30000);
    {
      // The block ends the life of this object before the first copy is killed, so it cannot
      // interfere with the later attempt.
      gui::InstanceLock second(home.path());
      QVERIFY(!second.acquired());
    }
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    // SIGKILL cannot be caught, so the first copy gets no chance to clean up. Waiting for its end
    // makes sure the process is gone before the next lock is tried.
    QVERIFY(first.waitForFinished());
    QVERIFY(std::filesystem::exists(home.file("Zephyn.lock")));  // left behind
    gui::InstanceLock next(home.path());
    QVERIFY(next.acquired());
    ModalDriver answers;
    QString text;
    answers.then([&](QWidget* box) {
      QCOMPARE(box->windowTitle(), QString("Zephyn Currently Active"));
      text = questionText(box);
      clickButton(box, "&Ok");
    });
    // Called directly, independent of the lock above; it returns once the queued step has closed
    // the box.
    gui::refuseSecondCopy();
    QCOMPARE(text, QString("Zephyn is currently running!\n\nMultiple copies of Zephyn cannot be run concurrently!"));
  }

  void forumScopeWithoutSelectionHasNothingToDo() {
    TestHome home;
    setOption(home, "Pgm Options", "ProcessOption", "For&um");
    gui::DesktopProgram program(home.path(), {});
    QVERIFY(program.start());
    // An invalid index clears the current forum. This is done after start(), so that nothing
    // during start-up can select one again.
    program.window().findChild<QListView*>("IconTable")->setCurrentIndex(QModelIndex());
    ModalDriver answers;
    QString title;
    answers.then([&](QWidget* box) {
      title = box->windowTitle();
      QCOMPARE(questionText(box), QString("Automated Online Operation Ignored\nSince there is Nothing to be done!"));
      clickButton(box, "&Ok");
    });
    program.window().findChild<QAbstractButton*>("CmdButton2")->click();
    QCOMPARE(title, QString("Automated Online Operation Ignored"));
    QVERIFY(program.window().isVisible());
    // No script file means that the session was dropped before anything was written for it.
    QVERIFY(!std::filesystem::exists(home.file("Zephyn.SCR")));
  }

  // A user button "Run;;%FE" at 0@0 sends Alt+F, E: the File menu's "&Execute Automated Script".
  void userButtonKeysOpenTheScriptDialog() {
    TestHome home;
    // A grid of 1;1 has the single cell 0@0. Its entry splits at the semicolons into the caption
    // "Run", an empty middle part and the keys "%FE"; the button is expected to have no icon.
    testing::writeText(home.file("RUN.BTN"), "[Button Bar Definition]\nGridNumberofRowCols=1;1\n"
                                             "GridSizeOfRowCols=30;80\nButtonSizeOfRowCols=28;78\n0@0=Run;;%FE\n");
    setOption(home, "User Buttons", "W11FormGrid", home.file("RUN.BTN"));
    setOption(home, "User Buttons", "W11ShowGrid", "1");
    gui::DesktopProgram program(home.path(), {});
    QVERIFY(program.start());
    // Keys go to the active window, so the click has to wait until the main window is active.
    QVERIFY(QTest::qWaitForWindowActive(&program.window()));
    auto* run = program.window().findChild<QToolButton*>("BBarCmd0");
    QVERIFY(run);
    QCOMPARE(run->text(), QString("Run"));
    QVERIFY(run->icon().isNull());
    ModalDriver answers;
    QString title;
    answers.then([&](QWidget* dialog) {
      title = dialog->windowTitle();
      // The dialog is closed at once, as the test needs its title and not a chosen file.
      dialog->close();
    });
    run->click();
    // The keys may be handled after click() has returned, so the event loop is kept running until
    // the dialog has delivered its title.
    QTRY_COMPARE_WITH_TIMEOUT(title, QString("ScriptFile To Execute?"), 10000);
    QCOMPARE(answers.seen(), QStringList({"FileOpen"}));
  }

  // SENDKEYS reaches the idle main window: Alt+V, N is "Sort By &Name".
  void commandLineKeysAreTypedOnceIdle() {
    TestHome home;
    gui::DesktopProgram program(home.path(), {"SENDKEYS=%VN"});
    QVERIFY(program.start());
    QVERIFY(QTest::qWaitForWindowActive(&program.window()));
    // The keys are typed some time after start() returns, so the check is repeated for up to ten
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(program.window().menuAction("actionSortByName")->isChecked(), 10000);
  }

  // "FaxCheck" on, "FaxBusyDelay" missing, the fax software busy: one attempt (repeated for its
  // interval), the busy message, and no session.
  void busyFaxSoftwareStopsTheSession() {
    TestHome home;
    const std::string peer = writeFaxPeer(home, "BUSY sending a fax");
    setOption(home, "Pgm Options", "FaxCheck", "1");
    // Four parts joined by bars: the kind of call, the program, the topic and the item. The call
    // log below shows the first and third arriving in capitals, as "REQUEST STATUS State", while
    // the item keeps its case.
    setOption(home, "Pgm Options", "FaxStatusDDE", "Request|" + peer + "|status|State");
    // The reply is "BUSY sending a fax", so this word has to be recognized as part of the reply
    // and not as the whole of it.
    setOption(home, "Pgm Options", "FaxBusy", "BUSY");
    setOption(home, "Pgm Options", "FaxTimeout", "2");
    gui::DesktopProgram program(home.path(), {});
    QVERIFY(program.start());
    ModalDriver answers;
    QString text;
    answers.then([&](QWidget* box) {
      QCOMPARE(box->windowTitle(), QString("FAX SOFTWARE USING COM PORT"));
      text = questionText(box);
      clickButton(box, "&Ok");
    });
    program.window().findChild<QAbstractButton*>("CmdButton2")->click();
    QCOMPARE(text, QString("\nYour FAX software is BUSY - Try Again Latter\n"));
    QVERIFY(program.window().isVisible());
    QVERIFY(!std::filesystem::exists(home.file("Zephyn.SCR")));
    const std::string calls = testing::readText(home.file("fax-calls"));
    // rfind with position 0 tests how the log begins; more request lines may follow, since the
    // request is repeated.
    QVERIFY(calls.rfind("REQUEST STATUS State", 0) == 0);
    QVERIFY(calls.find("EXECUTE") == std::string::npos);  // the port was never asked for
  }

  // Damaged or missing files give the fall-backs, never a crash.
  void badFilesFallBack() {
    TestHome home;
    // WRITERS lacks its closing bracket and has control and non-ASCII bytes in its title, followed
    // by an empty section name and a line without a key. GARDEN is well formed apart from an icon
    // file that does not exist.
    testing::writeText(home.file("FORUMS.INI"), std::string("[WRITERS\nTitle=\x01\xff\n[]\n=\n[GARDEN]\nIcon=") +
                                                    home.file("missing.ico") + "\n");
    // The view Good lists GARDEN, which is a forum, and NOSUCH, which is not, hence the single
    // visible row expected below.
    testing::writeText(home.file("VIEWS.INI"), "[[odd]\nWRITERS=\n[]\n[Good]\nGARDEN=\nNOSUCH=\n");
    // Has a button but no grid or size lines, so the button bar must stay hidden even though
    // W11ShowGrid is 1.
    testing::writeText(home.file("NOGRID.BTN"), "[Button Bar Definition]\n0@0=Run;;%FE\n");
    setOption(home, "User Buttons", "W11FormGrid", home.file("NOGRID.BTN"));
    setOption(home, "User Buttons", "W11ShowGrid", "1");
    setOption(home, "MAIL BUTTONS", "RcvMail", home.file("no-such-picture.svg"));
    setOption(home, "Pgm Options", "DisplayIcons", "1");
    gui::DesktopProgram program(home.path(), {"CONFIG=" + home.file("NOSUCH.CFG"), "VIEW=Good"});
    QVERIFY(program.start());
    gui::W11Form& w = program.window();
    QCOMPARE(QString::fromStdString(w.currentView()), QString("Good"));
    QCOMPARE(visibleRows(w.findChild<QListView*>("IconTable")), 1);
    QVERIFY(w.findChild<QWidget*>("BBarPanel")->isHidden());
    // The missing picture leaves the button without an icon, and no text takes its place in the
    // caption.
    QVERIFY(w.findChild<QToolButton*>("MailButton")->icon().isNull());
    QVERIFY(w.findChild<QLabel*>("MailCaption")->text().isEmpty());
    QCOMPARE(w.windowTitle(), QString("Zephyn - ZPHNUSER.CFG"));  // CONFIG of a missing file is ignored
  }

  void maxNumberOfForumsZeroMeans64() {
    TestHome home;
    std::string forums;
    // Starting at 100 gives 70 distinct names of equal length, F100 to F169. There must be more
    // than 64 of them for the limit to show.
    for (int i = 0; i < 70; ++i) forums += "[F" + std::to_string(100 + i) + "]\nTitle=Forum " + std::to_string(i) + "\n";
    testing::writeText(home.file("FORUMS.INI"), forums);
    setOption(home, "Pgm Options", "MaxNumberOfForums", "0");
    gui::DesktopProgram program(home.path(), {});
    QVERIFY(program.start());
    QCOMPARE(visibleRows(program.window().findChild<QListView*>("IconTable")), 64);
  }
};

QTEST_MAIN(DesktopProgramTest)
#include "desktop_program_test.moc"
