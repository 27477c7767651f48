// TerminalWindow_sessions_test.cpp: the main window's session buttons run their session in the terminal
// window, against the simulated service on a pseudo-terminal, with the real library and engine.
#include "gui_test_home.h"
#include "simulated_service.h"
#include "temp_dir.h"
#include "zephyn/gui/AboutForm.h"
#include "zephyn/gui/CommText.h"
#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/TerminalWindow.h"
#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/session_runner.h"
#include "zephyn/online/session_engine.h"

#include <QApplication>
#include <QLabel>
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

std::string readFile(const std::string& path) { return zephyn::testing::readText(path); }

gui::TerminalWindow* terminalWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<gui::TerminalWindow*>(w)) return t;
  return nullptr;
}

// What the person would have seen of the terminal window, sampled while the session runs (states that
// last through a wait of the engine; the samples run from inside the engine's waits, as every window event
// does during a session). The transfer panel of a small download may be up for a few milliseconds only,
// less than a sampling period: its showing and hiding are taken from its show and hide events instead.
struct SessionWatch : QObject {
  std::set<QString> stateWords;
  std::set<QString> cutLabels;   // the state word or the clock shown narrower than its text
  QStringList statusTexts;
  int transferPanelsShown = 0;
  bool panelUp = false;   // shown, and not hidden again since
  bool mainWindowHidden = true;
  bool terminalSeen = false;
  QTimer timer;

  explicit SessionWatch(QWidget* mainWindow) {
    qApp->installEventFilter(this);
    QObject::connect(&timer, &QTimer::timeout, [this, mainWindow] {
      gui::TerminalWindow* t = terminalWindow();
      if (!t || !t->engine()) return;
      terminalSeen = terminalSeen || t->isVisible();
      mainWindowHidden = mainWindowHidden && !mainWindow->isVisible();
      stateWords.insert(t->findChild<QLabel*>("LabelUName")->text());
      for (const char* name : {"LabelUName", "LabelTime"}) {
        auto* label = t->findChild<QLabel*>(name);
        if (label->isVisible() && label->width() < label->sizeHint().width())
          cutLabels.insert(QString("%1 \"%2\" (%3 of %4 pixels)").arg(name, label->text()).arg(label->width()).arg(label->sizeHint().width()));
      }
      QString status = t->findChild<QLabel*>("CommMsg")->text();
      if (statusTexts.isEmpty() || statusTexts.back() != status) statusTexts << status;
    });
    timer.start(5);
  }
  ~SessionWatch() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* panel = qobject_cast<QWidget*>(watched);
    if (!panel || panel->objectName() != QLatin1String("XferPanel")) return false;
    if (event->type() == QEvent::Show) {
      if (!panelUp) ++transferPanelsShown;
      panelUp = true;
    } else if (event->type() == QEvent::Hide && panel->isHidden()) {
      panelUp = false;   // hidden itself, not merely with its window
    }
    return false;
  }
};

struct Desktop {
  TestHome home;
  testing::SimulatedService host;
  std::unique_ptr<gui::DesktopContext> context;
  std::unique_ptr<gui::W11Form> form;
  std::unique_ptr<gui::SessionRunner> sessions;

  bool start(const std::vector<std::string>& faults = {}) {
    std::filesystem::create_directories(home.file("host"));
    std::vector<std::string> args{"--pty", home.file("ttySIM"), "--world", testing::simulatedServiceWorld(),
                                  "--record", home.file("host/records"), "--dial-ms", "50"};
    args.insert(args.end(), faults.begin(), faults.end());
    if (!host.start(args, home.file("host/out"), home.file("host/err"))) return false;
    context = home.desktopContext();
    form = std::make_unique<gui::W11Form>(*context);
    sessions = std::make_unique<gui::SessionRunner>(*context, *form);
    form->load();
    form->show();
    return true;
  }
  QPushButton* button(int index) const { return form->findChild<QPushButton*>(QStringLiteral("CmdButton%1").arg(index)); }
  // The end-to-end tests' outbox of WRITERS, its replies waiting to be sent.
  void queueTheSampleReplies() const {
    std::filesystem::copy_file(std::string(ZEPHYN_SOURCE_DIR) + "/tests/e2e/data/WRITERS.SND", home.file("WRITERS.SND"));
  }
  // Started with a line that drops once the host has confirmed the first post, the sample replies queued.
  bool startLosingTheFirstConfirmedPost() {
    if (!start({"--drop-after-confirm", "1"})) return false;
    queueTheSampleReplies();
    return true;
  }
};

// The title and texts of each question box the person answers (with Escape: the last button).
struct BoxWatch {
  QStringList boxes;
  QTimer person;
  BoxWatch() {
    QObject::connect(&person, &QTimer::timeout, [this] {
      auto* box = qobject_cast<gui::UtilQues*>(QApplication::activeModalWidget());
      if (!box) return;
      QString seen = box->windowTitle();
      for (QLabel* label : box->findChildren<QLabel*>()) seen += "\n" + label->text();
      boxes << seen;
      static_cast<QDialog*>(box)->reject();
    });
    person.start(20);
  }
  QString all() const { return boxes.join("\n----\n"); }
  // Presses `button` and stops watching once what it started has returned.
  void press(QPushButton* button) {
    button->click();
    person.stop();
  }
};

// A forum the simulated service does not have, with actions chosen for it.
void addForumTheHostRefuses(const TestHome& home) {
  std::ofstream(home.file("FORUMS.INI"), std::ios::app)
      << "\r\n[NOSUCH]\r\nTitle=A forum the host does not have\r\nActions=Join,ReadNew\r\n";
}

std::string activityLog(const TestHome& home) {
  std::string text;
  for (const auto& f : std::filesystem::directory_iterator(home.path()))
    if (f.path().extension() == ".LOG") text += readFile(f.path().string());
  return text;
}

}  // namespace

class TerminalWindowSessionsTest : public QObject {
  Q_OBJECT
 private slots:
  void actionsSessionRunsInTheTerminalWindow();
  void interactiveButtonLeavesTheTerminalToTheUser();
  void stopDuringACaptureReadEndsTheSessionAndKeepsTheOutbox();
  void aPostWhoseAnswerIsLostIsNamedAfterTheSession();
  void workNotDoneIsNamedAfterTheSessionAndLogged();
  void itemsInDoubtAndWorkNotDoneShareOneBox();
  void terminalHelpMenuOpensTheHelpPages();
  void aboutBoxLeavesTheSessionRunning();
};

void TerminalWindowSessionsTest::actionsSessionRunsInTheTerminalWindow() {
  Desktop d;
  QVERIFY(d.start());
  SessionWatch watch(d.form.get());
  bool completed = false;
  connect(d.sessions.get(), &gui::SessionRunner::sessionFinished, this, [&](bool ok) { completed = ok; });
  BoxWatch boxes;
  d.button(2)->click();   // "&Actions": returns when the session has ended
  watch.timer.stop();
  boxes.person.stop();
  QVERIFY2(boxes.boxes.isEmpty(), qPrintable("a session that did all its work asks nothing afterwards:\n" + boxes.all()));

  QVERIFY(watch.terminalSeen);
  QVERIFY2(watch.mainWindowHidden, "the main window is hidden while the session runs");
  QVERIFY(completed);
  for (const char* word : {"DIALING", "LOGON", "AUTOMATED MODE", "LOGOFF", "CLOSE PORT"})
    QVERIFY2(watch.stateWords.count(word), qPrintable("state word " + QString(word) + " not shown; seen: " +
                                                      QStringList(watch.stateWords.begin(), watch.stateWords.end()).join(", ")));
  QVERIFY2(watch.statusTexts.contains("Terminal Session Now Closed"), qPrintable(watch.statusTexts.join(" | ")));
  QVERIFY2(watch.statusTexts.contains("Logon Completed Sucessfully!"), qPrintable(watch.statusTexts.join(" | ")));
  QVERIFY2(watch.transferPanelsShown >= 1, "the transfer panel shows for the binary mail's download");
  QVERIFY2(!watch.panelUp, "the transfer panel is hidden again once the download is over");
  QVERIFY2(watch.cutLabels.empty(), qPrintable("cut off at the window's own size: " +
                                               QStringList(watch.cutLabels.begin(), watch.cutLabels.end()).join(", ")));

  // The main window is back, refreshed; the terminal window is gone.
  QVERIFY(d.form->isVisible());
  QVERIFY(!terminalWindow() || !terminalWindow()->isVisible());
  // What the session wrote is on disk: mail and the forum's messages, the binary mail's download.
  QVERIFY(readFile(d.home.file("MAIL.MSG")).find("<1BOF;ZPHN100;Read Mail;") != std::string::npos);
  QVERIFY(readFile(d.home.file("WRITERS.MSG")).find("#: 1204 S2/") != std::string::npos);
  bool binaryMail = false;
  for (const auto& f : std::filesystem::directory_iterator(d.home.path())) {
    const std::string name = f.path().filename().string();
    binaryMail = binaryMail || (name.rfind("CM", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".001");
    QVERIFY2(readFile(f.path().string()).find("demo-secret") == std::string::npos, name.c_str());
  }
  QVERIFY(binaryMail);
}

void TerminalWindowSessionsTest::interactiveButtonLeavesTheTerminalToTheUser() {
  Desktop d;
  QVERIFY(d.start());
  bool sawManualMode = false;
  QTimer user;
  connect(&user, &QTimer::timeout, this, [&] {
    gui::TerminalWindow* t = terminalWindow();
    if (!t || !t->isVisible() || !t->engine() || t->engine()->busy()) return;
    if (t->findChild<QLabel*>("LabelUName")->text() == "MANUAL MODE ") {
      sawManualMode = true;
      QVERIFY(!d.form->isVisible());
      t->menuAction("actionExit")->trigger();   // the user is done: the window closes, the port with it
    }
  });
  user.start(20);
  d.button(4)->click();   // "&Interactive": returns when the terminal window has closed
  user.stop();
  QVERIFY(sawManualMode);
  QVERIFY(d.form->isVisible());
}

void TerminalWindowSessionsTest::stopDuringACaptureReadEndsTheSessionAndKeepsTheOutbox() {
  Desktop d;
  // A slow line: reading the forum's new messages into its capture takes seconds.
  QVERIFY(d.start({"--line-rate", "4800"}));
  d.queueTheSampleReplies();
  const std::string outbox = readFile(d.home.file("WRITERS.SND"));
  QElapsedTimer sinceStop;
  QTimer user;
  connect(&user, &QTimer::timeout, this, [&] {
    gui::TerminalWindow* t = terminalWindow();
    if (!t || !t->engine() || sinceStop.isValid()) return;
    std::error_code e;
    if (std::filesystem::file_size(d.home.file("WRITERS.MSG"), e) > 200 && !e) {
      sinceStop.start();
      t->menuAction("actionStop")->trigger();
    }
  });
  user.start(10);
  bool completed = true;
  connect(d.sessions.get(), &gui::SessionRunner::sessionFinished, this, [&](bool ok) { completed = ok; });
  BoxWatch boxes;
  d.button(2)->click();
  user.stop();
  boxes.person.stop();
  QVERIFY2(sinceStop.isValid(), "the capture read was reached");
  // What the stop left undone is named, once: it is all kept for the next session.
  QVERIFY2(boxes.boxes.size() == 1 && boxes.boxes.back().startsWith("NOT DONE"), qPrintable(boxes.all()));
  QVERIFY2(boxes.boxes.back().contains("WRITERS: "), qPrintable(boxes.all()));
  QVERIFY2(sinceStop.elapsed() < 10000, qPrintable(QString("the session ended %1 ms after Stop").arg(sinceStop.elapsed())));
  QVERIFY(!completed);
  QVERIFY(d.form->isVisible());
  // Nothing was posted: the outbox is as it was, every item still waiting.
  QCOMPARE(readFile(d.home.file("WRITERS.SND")), outbox);
  QVERIFY(readFile(d.home.file("host/records/posts.txt")).empty());
}

// The carrier goes after the reply is stored and before the host says so: the error box of the lost line,
// then, once the session is over, a box that names the item in doubt; the outbox keeps it in doubt.
void TerminalWindowSessionsTest::aPostWhoseAnswerIsLostIsNamedAfterTheSession() {
  Desktop d;
  QVERIFY(d.startLosingTheFirstConfirmedPost());
  BoxWatch watch;
  watch.press(d.button(2));
  QVERIFY2(!watch.boxes.isEmpty() && watch.boxes.back().startsWith("ITEMS IN DOUBT"), qPrintable(watch.all()));
  QVERIFY2(watch.boxes.back().contains("WRITERS: Sonnet form"), qPrintable(watch.boxes.back()));
  QVERIFY(readFile(d.home.file("WRITERS.SND")).find("\n~x\tReply\t2\t1204") != std::string::npos);
  QCOMPARE(static_cast<int>(std::count(watch.boxes.begin(), watch.boxes.end(), watch.boxes.back())), 1);
}

// A forum the host refuses: once the session is over a box names what was not done and kept, the
// activity log has it too, and the forum keeps its chosen actions.
void TerminalWindowSessionsTest::workNotDoneIsNamedAfterTheSessionAndLogged() {
  Desktop d;
  addForumTheHostRefuses(d.home);
  QVERIFY(d.start());
  BoxWatch watch;
  watch.press(d.button(2));
  QVERIFY2(!watch.boxes.isEmpty() && watch.boxes.back().startsWith("NOT DONE"), qPrintable(watch.all()));
  QVERIFY2(watch.boxes.back().contains("Not done, kept for the next session:"), qPrintable(watch.boxes.back()));
  QVERIFY2(watch.boxes.back().contains("NOSUCH: the forum was not entered"), qPrintable(watch.boxes.back()));
  QVERIFY2(!watch.boxes.back().contains("WRITERS:"), qPrintable(watch.boxes.back()));
  QCOMPARE(static_cast<int>(std::count(watch.boxes.begin(), watch.boxes.end(), watch.boxes.back())), 1);
  const std::string log = activityLog(d.home);
  QVERIFY2(log.find("NOT DONE (kept for the next session): NOSUCH: the forum was not entered") != std::string::npos,
           log.c_str());
  QVERIFY(readFile(d.home.file("FORUMS.INI")).find("Actions=Join,ReadNew") != std::string::npos);
}

// The line drops after a post is confirmed: the item in doubt and what the session could no longer do
// (the forum after it) are told in one box.
void TerminalWindowSessionsTest::itemsInDoubtAndWorkNotDoneShareOneBox() {
  Desktop d;
  addForumTheHostRefuses(d.home);
  QVERIFY(d.startLosingTheFirstConfirmedPost());
  BoxWatch watch;
  watch.press(d.button(2));
  QVERIFY2(!watch.boxes.isEmpty() && watch.boxes.back().startsWith("ITEMS IN DOUBT"), qPrintable(watch.all()));
  const QString& last = watch.boxes.back();
  QVERIFY2(last.contains("WRITERS: Sonnet form"), qPrintable(last));
  QVERIFY2(last.indexOf("Sonnet form") < last.indexOf("Not done, kept for the next session:"), qPrintable(last));
  QVERIFY2(last.contains("NOSUCH: the forum was not entered"), qPrintable(last));
  for (const QString& box : watch.boxes) QVERIFY2(!box.startsWith("NOT DONE"), qPrintable(watch.all()));
}

// The terminal window's Help menu opens the program's help pages, as every other window's does; "Hel&p"
// opens the page on the terminal window itself.
void TerminalWindowSessionsTest::terminalHelpMenuOpensTheHelpPages() {
  Desktop d;
  gui::setHelpDirectory(QString::fromStdString(d.home.file("help")));
  QVERIFY(d.start());
  const std::pair<const char*, const char*> kPages[] = {{"actionHelp", "terminal-window.html"},
                                                        {"actionContents", "contents.html"},
                                                        {"actionHowDoI", "howdoi.html"},
                                                        {"actionUsingHelp", "using.html"}};
  QStringList shown;
  bool done = false;
  QTimer user;
  connect(&user, &QTimer::timeout, this, [&] {
    gui::TerminalWindow* t = terminalWindow();
    if (done || !t || !t->isVisible() || !t->engine() || t->engine()->busy()) return;
    if (t->findChild<QLabel*>("LabelUName")->text() != "MANUAL MODE ") return;
    done = true;
    for (const auto& [item, page] : kPages) {
      // Whatever box an item might put up in its place is closed, so that the item returns.
      QTimer::singleShot(1000, t, [] { if (QWidget* box = QApplication::activeModalWidget()) box->close(); });
      t->menuAction(item)->trigger();
      gui::HelpBrowser* help = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<gui::HelpBrowser*>(w); h && h->isVisible()) help = h;
      shown << QString("%1 -> %2").arg(item, help ? help->currentPage() : "no help window");
    }
    t->menuAction("actionExit")->trigger();
  });
  user.start(20);
  d.button(4)->click();   // "&Interactive"
  user.stop();
  gui::closeHelp();
  QStringList expected;
  for (const auto& [item, page] : kPages) expected << QString("%1 -> %2").arg(item, page);
  QCOMPARE(shown, expected);
}

// "&About" during a session: the box is up while the session goes on reading the line (a box that ran its
// own event loop there would hold the engine's wait, and the host's text, until it was closed).
void TerminalWindowSessionsTest::aboutBoxLeavesTheSessionRunning() {
  Desktop d;
  QVERIFY(d.start({"--line-rate", "4800"}));
  bool asked = false, aboutSeen = false, movedOn = false;
  QString screenAtAbout;
  QElapsedTimer sinceAbout;
  QTimer user;
  connect(&user, &QTimer::timeout, this, [&] {
    gui::TerminalWindow* t = terminalWindow();
    if (!t || !t->engine()) return;
    if (!asked) {
      if (t->findChild<QLabel*>("LabelUName")->text() != "AUTOMATED MODE") return;
      asked = true;
      sinceAbout.start();
      screenAtAbout = t->commText()->screenText();
      // From the event loop, as a click on the menu comes (not from within this timer's own call).
      QTimer::singleShot(0, t, [t] { t->menuAction("actionAbout")->trigger(); });
      return;
    }
    auto* about = t->findChild<gui::AboutForm*>();
    aboutSeen = aboutSeen || (about && about->isVisible());
    movedOn = movedOn || (about && about->isVisible() && t->commText()->screenText() != screenAtAbout);
    if (!movedOn && sinceAbout.elapsed() < 5000) return;
    if (QWidget* box = QApplication::activeModalWidget(); box && !qobject_cast<gui::UtilQues*>(box)) box->close();
    if (!t->menuAction("actionStop")->isChecked()) t->menuAction("actionStop")->trigger();   // enough seen
  });
  user.start(10);
  BoxWatch boxes;
  d.button(2)->click();
  user.stop();
  boxes.person.stop();
  QVERIFY(asked);
  QVERIFY2(aboutSeen, "the About box of the terminal window was shown");
  QVERIFY2(movedOn, "the session went on reading the host's text while the About box was up");
  QVERIFY(d.form->isVisible());
}

QTEST_MAIN(TerminalWindowSessionsTest)
#include "TerminalWindow_sessions_test.moc"
