// window_size_test.cpp: the windows that remember their sizes open at the stored size, within the screen, centred.
#include "gui_test_home.h"
#include "temp_dir.h"
#include "zephyn/gui/TerminalWindow.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/window_size.h"
#include "zephyn/online/engine_view.h"
#include "zephyn/profile/profile.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/settings_keys.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Stores `value` (or removes the key) under the window's key of "WINDOW SIZING".
void storeSize(const TestHome& home, std::string_view key, const std::optional<std::string>& value) {
  profile::ProfileFile settings(home.file("Zephyn.INI"));
  if (value) QVERIFY(!settings.write(shell::sections::kWindowSizing, key, *value));
  else QVERIFY(!settings.removeKey(shell::sections::kWindowSizing, key));
}

}  // namespace

class WindowSizeTest : public QObject {
  Q_OBJECT

 private slots:
  // A plain window through the shared rule: what is stored, what the window was designed with, what it gets.
  void restoreKeepsTheWindowWithinTheScreen_data() {
    QTest::addColumn<QString>("stored");  // empty: nothing stored
    QTest::addColumn<QSize>("designed");
    QTest::addColumn<QSize>("expected");  // invalid: the screen's free area
    const QSize area = screenArea().size();
    QTest::newRow("stored size") << "0;500;400;" << QSize(300, 200) << QSize(500, 400);
    QTest::newRow("nothing stored: designed size") << "" << QSize(320, 240) << QSize(320, 240);
    QTest::newRow("stored on a larger screen") << "0;100000;100000;" << QSize(300, 200) << area;
    QTest::newRow("wider than the screen only") << "0;100000;300;" << QSize(300, 200) << QSize(area.width(), 300);
    QTest::newRow("designed larger than this screen") << "" << QSize(area.width() + 400, 200)
                                                      << QSize(area.width(), 200);
    QTest::newRow("a size of nothing keeps the designed one") << "0;0;0;" << QSize(310, 210) << QSize(310, 210);
  }
  void restoreKeepsTheWindowWithinTheScreen() {
    QFETCH(QString, stored);
    QFETCH(QSize, designed);
    QFETCH(QSize, expected);
    TestHome home;
    storeSize(home, "TestSzForm", stored.isEmpty() ? std::nullopt : std::optional(stored.toStdString()));
    QWidget window;
    gui::restoreWindowSize(&window, shell::ProgramSettings(home.path()), "TestSzForm", designed);
    QCOMPARE(window.size(), expected);
    QCOMPARE(window.frameGeometry().center(), screenArea().center());
  }

  void restoreMaximizesAStoredMaximizedWindow() {
    TestHome home;
    storeSize(home, "TestSzForm", "2;500;400;");
    QWidget window;
    gui::restoreWindowSize(&window, shell::ProgramSettings(home.path()), "TestSzForm", QSize(300, 200));
    QVERIFY(window.windowState() & Qt::WindowMaximized);
  }

  // The real windows, reopened: the size they were closed with comes back, and a stored size too large
  // for the screen is cut to it (their buttons stay within reach).
  void theMainAndTerminalWindowsKeepTheirSizesWithinTheScreen() {
    TestHome home;
    std::unique_ptr<gui::DesktopContext> context = home.desktopContext();
    {
      gui::W11Form main(*context);
      main.load();
      main.restoreSize();
      main.resize(700, 520);
      main.saveOnExit();
    }
    {
      gui::W11Form main(*context);
      main.load();
      main.restoreSize();
      QCOMPARE(main.size(), QSize(700, 520));
    }
    {
      gui::TerminalWindow terminal(home.path());
      terminal.show();
      terminal.resize(720, 540);
      terminal.close();
    }
    {
      gui::TerminalWindow terminal(home.path());
      QCOMPARE(terminal.size(), QSize(720, 540));
    }
    storeSize(home, shell::window_keys::kMainWindow, "0;90000;90000;");
    storeSize(home, shell::window_keys::kTerminalWindow, "0;90000;90000;");
    gui::W11Form main(*context);
    main.load();
    main.restoreSize();
    gui::TerminalWindow terminal(home.path());
    for (const QWidget* w : {static_cast<const QWidget*>(&main), static_cast<const QWidget*>(&terminal)}) {
      QVERIFY2(screenArea().contains(w->frameGeometry()), qPrintable(w->objectName()));
      QVERIFY2(w->width() >= screenArea().width() / 2, qPrintable(w->objectName()));
    }
  }

  // What a session shows in the status bar (a port in a deep program directory, a long script name)
  // never makes the terminal window wider than the screen: it grew to the labels' whole texts,
  // past the screen's edge, and could not be made narrower.
  void theTerminalWindowFitsTheScreenWhateverItsStatusSays() {
    TestHome home;
    gui::TerminalWindow terminal(home.path());
    online::EngineSnapshot now;
    now.stateWord = "AUTOMATED MODE";
    now.labels.script = "Script: " + std::string(120, 'S') + ".SCR";
    now.labels.port = "/home/someone/" + std::string(200, 'p') + "/ttySIM 19200,8N1";
    now.labels.capture = "Capture: [Off]";
    now.labels.phone = "Phone# 555-0100";
    now.labels.userId = "Pat Example 71234,567";
    terminal.snapshotChanged(now);
    terminal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&terminal));
    QVERIFY2(terminal.width() <= screenArea().width(), qPrintable(QString::number(terminal.width())));
    QVERIFY(terminal.minimumSizeHint().width() < screenArea().width());
    QCOMPARE(terminal.findChild<QLabel*>("LabelPort")->toolTip(), QString::fromStdString(now.labels.port));
  }

  // A view named at length (the view dialog takes any length) made the main window's view list, and so
  // the window, as wide as the name: 2563 pixels for 320 letters, its session buttons off the screen.
  void theMainWindowFitsTheScreenWhateverItsViewsAreCalled() {
    TestHome home;
    std::string views = zephyn::testing::readText(home.file("VIEWS.INI"));
    views += "[" + std::string(320, 'L') + "]\nCreatedOn=02-07-1992\nGARDEN=\n";
    zephyn::testing::writeText(home.file("VIEWS.INI"), views);
    std::unique_ptr<gui::DesktopContext> context = home.desktopContext();
    gui::W11Form main(*context);
    main.load();
    main.restoreSize();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY2(main.width() <= screenArea().width(), qPrintable(QString::number(main.width())));
    auto* list = main.findChild<QComboBox*>("ViewList");
    bool listed = false;
    for (int i = 0; i < list->count(); ++i) listed = listed || list->itemText(i) == QString(320, 'L');
    QVERIFY(listed);
  }
};

QTEST_MAIN(WindowSizeTest)
#include "window_size_test.moc"
