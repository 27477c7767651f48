// TerminalWindow_test.cpp: the terminal window on a copy of the demo, against a line the test drives and
// against the simulated service: menus, labels, what the screen shows, keys, options, printer echo, Cancel.
#include "gui_test_home.h"
#include "modal_driver.h"
#include "pseudo_terminal.h"
#include "simulated_service.h"
#include "window_check.h"
#include "zephyn/gui/CommText.h"
#include "zephyn/gui/TerminalWindow.h"
#include "zephyn/online/script_interpreter.h"
#include "zephyn/online/session_engine.h"
#include "zephyn/profile/profile.h"
#include "zephyn/session/terminal_session.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest>

#include <filesystem>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// Each row is a depth, a caption, then the shortcut and the state flags where the item has them.
// Depth 0 is a menu of the menu bar, 1 an item in it, 2 an item of a submenu: "&TTY" at 2 stands
// under "Terminal &Emulation" at 1. Row order is part of what is expected. The states are those of
// a window that has not yet opened a line, so "&Paste" and the whole "&Transfers" menu are
// disabled here; a test that opens a line must expect different ones.
const std::vector<MenuRow> kExpectedMenus = withWindowHelpMenu({
    {0, "&File"},
    {1, "&Printer Echo", "Ctrl+P", kCheckable},
    {1, "&Capture to File...", "Ctrl+F", kCheckable},
    {1, "&Do Script...", "Ctrl+D", kDisabled},
    {1, "&Logoff and Exit", "Ctrl+Z", kDisabled},
    {1, "E&xit"},
    {0, "&Edit"},
    {1, "Cu&t       Shift-Del"},
    {1, "&Copy    Cntl-Ins"},
    {1, "&Paste", "", kDisabled},
    {1, "&Send", "Ctrl+T"},
    {1, "Se&nd with CR", "Ctrl+N"},
    {1, "&Delete   Del"},
    {0, "&Settings"},
    {1, "&Phone#..."},
    {1, "Terminal &Emulation"},
    {2, "&TTY", "", kCheckable | kChecked},
    {2, "&ANSII", "", kCheckable},
    {1, "&Function Keys...", "", kDisabled},
    {1, "&Text Transfers...", "", kDisabled},
    {1, "&Binary Transfers...", "", kDisabled},
    {1, "&Communications..."},
    {1, "&Modem Commands..."},
    {0, "&Phone"},
    {1, "&Dial"},
    {1, "&HangUp"},
    {0, "&Transfers", "", kDisabled},
    {1, "&Send Text File..."},
    {1, "&Receive Text File..."},
    {1, "Send Binary File..."},
    {1, "Receive Binary File..."},
    {1, "&Pause Transfer..."},
    {1, "Resume Transfer..."},
    {1, "&Cancel Transfer..."},
    {0, "S&cripts"},
    {1, "&Execute..."},
    {1, "&Pause", "", kCheckable},
    {1, "&Resume"},
    {1, "&Stop", "", kCheckable},
    {1, "&Debug", "", kCheckable},
    {1, "&Animate", "", kCheckable},
    {1, "Remain &Online...", "", kCheckable},
    {1, "Skip &Forum", "", kCheckable | kDisabled},
    {0, "&Options"},
    {1, "Show Status &Bars", "", kCheckable | kChecked},
    {1, "&Position Status Bars"},
    {2, "&Top", "", kCheckable},
    {2, "&Bottom", "", kCheckable | kChecked},
    {1, "Show Time In &Seconds", "", kCheckable | kChecked},
    {1, "Show Packet Transfer &Rate", "", kCheckable | kChecked},
    {1, "Show  &Transfer %Complete when Minimized", "", kCheckable | kChecked},
});

// Writes straight to the file on disk. The tests call it before they construct the window, which
// is how the window comes to start with the changed settings.
void setKey(const std::string& file, const std::string& section, const std::string& key, const std::string& value) {
  profile::ProfileFile(file).write(section, key, value);
}

// A label that cannot be found gives a text such as "<no LabelPort>", so a comparison fails with
// the missing name in its message instead of crashing on a null pointer.
QString labelText(QWidget* window, const char* name) {
  auto* label = window->findChild<QLabel*>(name);
  return label ? label->text() : QString("<no %1>").arg(name);
}

// A line the test plays the other end of: the program opens its path, the test writes into the master.
using TestLine = zephyn::testing::PseudoTerminal;

// A program directory whose configuration uses `port` with no modem (nothing is dialled).
void useLineWithoutModem(const TestHome& home, const std::string& port, const std::string& parity = "None") {
  // The value is one string with its fields parted by semicolons: for a line at path P and the
  // default parity it is "P;2400;None;8;1;Ignore". The path must therefore hold no semicolon.
  setKey(home.file("ZPHNUSER.CFG"), "Communications Configuration", "PORT", port + ";2400;" + parity + ";8;1;Ignore");
  setKey(home.file("ZPHNUSER.CFG"), "Modem Configuration", "TYPEOFMODEM", ">NONE<");
}

}  // namespace

// Each test works in its own TestHome, so a setting or file one test writes cannot reach another.
// The other end of the line is either a TestLine, which the test writes and reads itself, or the
// simulated service running against its own world. Both are declared before the window, so the
// window is destroyed first, while its line and its directory still exist. Calls that run a script
// or dial return only when that is over, so the tests act during them from a QTimer; what arrives
// on the line is awaited with the QTRY macros, which keep the event loop running.
class TerminalWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void menusAndCaptionsFollowOneTable();
  void receivedTextIsTranslatedOnTheScreen();
  void keysGoToTheHostAndAreNeverShownLocally();
  void portLabelPriorityAndPrinterEcho();
  void optionsApplyAtOnceAndAreWrittenOnClose();
  void printerEchoPrintsCompleteLinesIntoAPdf();
  void interactiveSessionReachesTheHostAndHangsUp();
  void cancelDuringDialingClosesThePort();
  void textStandsInItsCellsAcrossTheRow();
  void captureNameTypedWithoutExtensionGetsTheListedOne();
  void closedDuringAScriptItClosesWhenTheScriptStops();
};

// No line is opened, so this checks the state the window starts in: captions with nothing running,
// "CLOSE PORT" as the state word and the transfer panel hidden.
void TerminalWindowTest::menusAndCaptionsFollowOneTable() {
  TestHome home;
  gui::TerminalWindow window(home.path());
  window.show();
  ZEPHYN_EXPECT_NO_DIFFERENCES(menuDifferences(window.menuBar(), kExpectedMenus));
  ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&window, {
                                                               {"TerminalWindow", "Zephyn Terminal"},
                                                               {"LabelScr", "Script: [None]"},
                                                               {"LabelCapture", "Capture: [Off]"},
                                                               {"LabelPrinter", "Printer Echo: [Off]"},
                                                               {"XferPanel", "", kHidden},
                                                               {"BCancel", "&Cancel"},
                                                               {"LabelUName", "CLOSE PORT"},
                                                               {"StatusBox", ""},
                                                           }));
  // The eight status labels, BStatus0 to BStatus7, and the widgets below are only checked to exist
  // under these object names, by which they are looked up.
  for (int i = 0; i < 8; ++i) QVERIFY(window.findChild<QLabel*>(QStringLiteral("BStatus%1").arg(i)));
  QVERIFY(window.findChild<QScrollBar*>("BPriorityBar"));
  QVERIFY(window.findChild<QLabel*>("BPriority"));
  QVERIFY(window.findChild<QLabel*>("CommMsg"));
  QVERIFY(window.findChild<gui::CommText*>("CommText"));
}

// Two stages on one line: plain text received before dialling, then a transfer the host starts
// once the call is up, which is cancelled from its own panel.
void TerminalWindowTest::receivedTextIsTranslatedOnTheScreen() {
  TestHome home;
  TestLine line;
  useLineWithoutModem(home, line.path);
  gui::TerminalWindow window(home.path());
  QVERIFY(window.openTerminal());
  QCOMPARE(labelText(&window, "CommMsg"), QString("Terminal Session Now Open"));
  gui::CommText* screen = window.commText();
  // LF dropped, CR a newline, the eighth bit stripped, NUL dropped.
  QVERIFY(line.write(std::string("AB\r\nC") + char('D' | 0x80) + std::string(1, '\0') + "E\r\n"));
  // 'D' is 0x44 and goes out as 0xC4; with the top bit stripped it is 0x44 again. The NUL between
  // D and E leaves no gap, and the line end after E adds no empty line to screenText(), hence
  // "AB\nCDE".
  QTRY_COMPARE_WITH_TIMEOUT(screen->screenText(), QString("AB\nCDE"), 10000);
  // Connected (no modem: the call is up at once), the host's ENQ starts a transfer; the text before it
  // still shows. BCancel, in the transfer panel that appears, ends the transfer and closes the port.
  window.menuAction("actionDial")->trigger();
  // Checked without waiting: with no modem set up there is nothing to dial, so the connection must
  // stand as soon as the menu action returns.
  QVERIFY(window.engine()->connected());
  QWidget* panel = window.findChild<QWidget*>("XferPanel");
  QString shownDuringTransfer;
  QTimer watch;
  // Samples the panel while the event loop runs. The screen text is taken before the click,
  // because the click ends the transfer. Once it is taken it is no longer empty, and that keeps
  // the button from being pressed a second time.
  connect(&watch, &QTimer::timeout, &window, [&] {
    if (panel->isVisible() && shownDuringTransfer.isEmpty()) {
      shownDuringTransfer = screen->screenText();
      window.findChild<QPushButton*>("BCancel")->click();
    }
  });
  watch.start(20);
  // The last byte, 0x05, is the ENQ. It goes out in the same write as the text, so the test also
  // covers text and transfer start arriving together.
  QVERIFY(line.write("ready\r\n\x05"));
  QTRY_VERIFY_WITH_TIMEOUT(!shownDuringTransfer.isEmpty(), 20000);
  // Only the end is compared, since the lines from the first stage still stand above "ready".
  QVERIFY2(shownDuringTransfer.endsWith("ready"), qPrintable(shownDuringTransfer));
  QVERIFY(!shownDuringTransfer.contains('\x05'));
  // The port closes some time after the click, so this is waited for; the panel and the cancelled
  // state are checked only afterwards.
  QTRY_VERIFY_WITH_TIMEOUT(!window.engine()->portOpen(), 20000);
  QVERIFY(!panel->isVisible());
  QVERIFY(window.engine()->cancelled());
}

namespace {

// The rightmost column of lit pixels of each band of rows that has any (a text line, the cursor).
std::vector<int> rightEdgesOfInkBands(const QImage& image) {
  std::vector<int> edges;
  bool inBand = false;
  for (int y = 0; y < image.height(); ++y) {
    // -1 stands for a row with nothing lit; such a row ends the current band.
    int right = -1;
    for (int x = image.width() - 1; x >= 0 && right < 0; --x)
      if (qGray(image.pixel(x, y)) > 60) right = x;
    // A lit row after a dark one opens a new band. The other branch may use edges.back() because
    // inBand is true only after a band has been pushed.
    if (right >= 0 && !inBand) edges.push_back(right);
    else if (right >= 0) edges.back() = std::max(edges.back(), right);
    inBand = right >= 0;
  }
  return edges;
}

}  // namespace

// A long line drawn as one run on the screen ends where its cells end: the same line scrolled off the
// screen (drawn a letter a cell) lines up with it, so what is selected or clicked is what is seen.
void TerminalWindowTest::textStandsInItsCellsAcrossTheRow() {
  TestHome home;
  TestLine line;
  useLineWithoutModem(home, line.path);
  gui::TerminalWindow window(home.path());
  // Tall enough for the scroll-back and the screen to be in view together; bothShown waits for
  // exactly that, and the picture is taken of the viewport alone.
  window.resize(1000, 1600);
  QVERIFY(window.openTerminal());
  gui::CommText* screen = window.commText();
  screen->clearFocus();
  const std::string full(79, 'M');
  std::string text = full + "\r\n";
  // With the line's own end this makes 41 line ends between the two copies, enough to push the
  // first one off the screen into the scroll-back.
  for (int i = 0; i < 40; ++i) text += "\r\n";
  QVERIFY(line.write(text + full + "\r\n"));
  const QString letters = QString::fromStdString(full);
  // The selection covers scroll-back and screen, while screenText() covers the screen alone. Two
  // copies in the first and one in the second mean that one copy has scrolled off.
  auto bothShown = [&] {   // the first line has scrolled off the screen, all of it in view
    screen->selectAll();
    const bool scrolledOff = screen->selectedText().count(letters) == 2 && screen->screenText().count(letters) == 1;
    screen->deleteSelection();
    // A scroll bar maximum of 0 means there is nothing to scroll to, so both copies are in the
    // picture.
    return scrolledOff && screen->verticalScrollBar()->maximum() == 0;
  };
  QTRY_VERIFY_WITH_TIMEOUT(bothShown(), 10000);
  const std::vector<int> edges = rightEdgesOfInkBands(screen->viewport()->grab().toImage());
  // More than two bands are allowed: the cursor, which stands below the second copy, may add one.
  // Only the first two are compared, and those are the two copies from the top down.
  QVERIFY2(edges.size() >= 2, "the line in the scroll-back and on the screen");
  QCOMPARE(edges[0], edges[1]);
}

// "&Capture to File..." lists the "*.TXT" files; a name typed without an extension gets ".TXT", so the
// capture shows in that list the next time (a name with its own extension keeps it).
void TerminalWindowTest::captureNameTypedWithoutExtensionGetsTheListedOne() {
  const std::pair<const char*, const char*> kCases[] = {{"session", "session.TXT"}, {"notes.log", "notes.log"}};
  for (const auto& [typed, stored] : kCases) {
    TestHome home;
    TestLine line;
    useLineWithoutModem(home, line.path);
    gui::TerminalWindow window(home.path());
    QVERIFY(window.openTerminal());
    // Has to be set up before the action is triggered, since the action does not return until its
    // dialog is answered. The name is copied into the lambda because a structured binding cannot
    // be captured directly before C++20.
    onNextModal([typed = QString(typed)](QWidget* dialog) {
      auto* files = qobject_cast<QFileDialog*>(dialog);
      QVERIFY(files);
      files->selectFile(typed);
      // QFileDialog declares accept() protected, but it is public in QDialog. The call is virtual,
      // so the file dialog's own handling still runs.
      static_cast<QDialog*>(files)->accept();
    });
    window.menuAction("actionCaptureToFile")->trigger();
    QVERIFY(window.engine()->snapshot().capturing);
    QVERIFY(line.write("kept in the capture\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(window.commText()->screenText().contains("kept in the capture"), 10000);
    // The same menu item switches the capture on and off. The file is read only after this second
    // trigger, and no dialog is expected this time.
    window.menuAction("actionCaptureToFile")->trigger();   // off: the capture is written out
    QVERIFY(!window.engine()->snapshot().capturing);
    QVERIFY2(std::filesystem::exists(home.file(stored)), stored);
    QVERIFY(zephyn::testing::readText(home.file(stored)).find("kept in the capture") != std::string::npos);
  }
}

// "E&xit" (or the window's close box) while a script chosen with "&Execute..." waits: the wait ends at
// once, and the window closes when the script has stopped, as the person asked.
void TerminalWindowTest::closedDuringAScriptItClosesWhenTheScriptStops() {
  // The script asks for a pause of 60 seconds and the test allows 30 in all, so it can pass only
  // if closing the window cuts the pause short.
  TestHome home;
  TestLine line;
  useLineWithoutModem(home, line.path);
  zephyn::testing::writeText(home.file("WAITS.SCR"), "PAUSE 60\r\n");
  gui::TerminalWindow window(home.path());
  QVERIFY(window.openTerminal());
  onNextModal([&](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    QVERIFY(files);
    files->selectFile(QString::fromStdString(home.file("WAITS.SCR")));
    static_cast<QDialog*>(files)->accept();
  });
  bool closedWhileBusy = false;
  QTimer person;
  // Fires from inside the script's wait, while actionExecute has not yet returned. The flag is set
  // before the exit is triggered, so a later tick during the closing does not trigger it again.
  connect(&person, &QTimer::timeout, &window, [&] {
    if (closedWhileBusy || !window.engine() || !window.engine()->busy()) return;
    closedWhileBusy = true;
    window.menuAction("actionExit")->trigger();
  });
  person.start(20);
  QElapsedTimer took;
  took.start();
  window.menuAction("actionExecute")->trigger();   // returns when the script has stopped
  person.stop();
  QVERIFY(closedWhileBusy);
  QVERIFY2(took.elapsed() < 30000, "the script's pause ended at the close");
  QVERIFY2(!window.isVisible(), "the window closed once the script had stopped");
  // After the close the window may have no engine at all, or one whose port is closed; both are
  // accepted.
  QVERIFY(!window.engine() || !window.engine()->portOpen());
}

// Checks both directions of typing: the exact bytes that reach the host, and that the screen stays
// empty because this host echoes nothing.
void TerminalWindowTest::keysGoToTheHostAndAreNeverShownLocally() {
  TestHome home;
  TestLine line;
  useLineWithoutModem(home, line.path);
  // Chosen before the window is made; the test then expects escape sequences for the cursor and
  // function keys, ESC [ A for Up and ESC O P for F1.
  setKey(home.file("Zephyn.INI"), "Pgm Options", "TerminalType", "1");
  gui::TerminalWindow window(home.path());
  QVERIFY(window.openTerminal());
  gui::CommText* screen = window.commText();
  screen->setFocus();
  QTest::keyClicks(screen, "GO x");
  QTest::keyClick(screen, Qt::Key_Return);
  QTest::keyClick(screen, Qt::Key_Up);
  QTest::keyClick(screen, Qt::Key_F1);
  std::string sent;
  // The bytes may come in several pieces, so each retry adds what has arrived to `sent`. F1 is
  // pressed last, so its sequence shows that all the earlier keys are in.
  QTRY_VERIFY_WITH_TIMEOUT((sent += line.readSome()).find("\x1bOP") != std::string::npos, 10000);
  // The whole string is compared, which also rules out extra bytes: Return sends a CR with no LF
  // after it.
  QCOMPARE(QByteArray::fromStdString(sent), QByteArray("GO x\r\x1b[A\x1bOP"));
  QVERIFY2(screen->screenText().isEmpty(), "nothing typed is inserted locally");

  QApplication::clipboard()->setText("one\ntwo");
  window.menuAction("actionSendWithCr")->trigger();
  sent.clear();
  // "one\ntwo" has 7 characters; its line feed goes out as a CR and one more CR ends the text,
  // which makes 8 bytes.
  QTRY_VERIFY_WITH_TIMEOUT((sent += line.readSome()).size() >= 8, 10000);
  QCOMPARE(QByteArray::fromStdString(sent), QByteArray("one\rtwo\r"));
  // This item is disabled in the menus of a fresh window; here the line is open and the clipboard
  // holds text.
  QVERIFY(window.menuAction("actionPaste")->isEnabled());
}

void TerminalWindowTest::portLabelPriorityAndPrinterEcho() {
  TestHome home;
  TestLine line;
  setKey(home.file("ZPHNUSER.CFG"), "Communications Configuration", "PORT", "COM2:;2400;Even;8;1;Ignore");
  // Above the highest priority accepted: 9000 is brought down to 5000, and the engine and the
  // scroll bar must agree on it.
  setKey(home.file("Zephyn.INI"), "Pgm Options", "FileTransferPriority", "9000");
  gui::TerminalWindow window(home.path());
  session::TerminalSession* manual = nullptr;
  window.show();
  window.menuAction("actionTty")->trigger();   // makes the manual session without opening the line
  manual = window.manualSession();
  QVERIFY(manual);
  manual->engine().refreshLabels();
  // The stored fields 2400, Even, 8 and 1 are put together as speed, data bits, first letter of
  // the parity and stop bits: "2400,8E1".
  QCOMPARE(labelText(&window, "LabelPort"), QString("COM2: 2400,8E1"));
  QCOMPARE(manual->engine().transferPriority(), 5000);
  QCOMPARE(window.findChild<QScrollBar*>("BPriorityBar")->value(), 5000);

  QAction* echo = window.menuAction("actionPrinterEcho");
  // One action turns the echo on and off. Label, menu tick and engine hold the state separately,
  // so they are checked together to catch one that falls behind.
  echo->trigger();
  QCOMPARE(labelText(&window, "LabelPrinter"), QString("Printer Echo: [ON]"));
  QVERIFY(echo->isChecked());
  echo->trigger();
  QCOMPARE(labelText(&window, "LabelPrinter"), QString("Printer Echo: [Off]"));
  QVERIFY(!echo->isChecked());
  QVERIFY(!manual->engine().printerEcho());
}

void TerminalWindowTest::optionsApplyAtOnceAndAreWrittenOnClose() {
  TestHome home;
  const std::string ini = home.file("Zephyn.INI");
  {
    // The block ends this window's life before the file is read and before a second window is made
    // from it.
    gui::TerminalWindow window(home.path());
    window.show();
    QWidget* box = window.findChild<QWidget*>("StatusBox");
    QWidget* screen = window.commText();
    // Qt lays widgets out again only when events are processed. Activating the layout by hand
    // gives box and screen their new positions at once, so y() can be compared straight after a
    // menu action.
    auto laidOut = [&] { window.centralWidget()->layout()->activate(); };
    laidOut();
    QVERIFY(box->isVisible());
    QVERIFY2(box->y() > screen->y(), "the demo keeps the status bars at the bottom");
    window.menuAction("actionStatusBarsTop")->trigger();
    laidOut();
    QVERIFY(box->y() < screen->y());
    window.menuAction("actionShowStatusBars")->trigger();
    // The bars are hidden after being moved to the top. Both settings must be stored
    // independently: hidden bars still remember their position.
    QVERIFY(!box->isVisible());
    window.menuAction("actionShowSeconds")->trigger();
    window.resize(640, 400);
    QVERIFY(window.close());
  }
  profile::ProfileFile f(ini);
  // "?" is returned for a key that is not in the file, so a setting that was never written cannot
  // pass for a stored "0".
  QCOMPARE(f.readString("Pgm Options", "ShowStatusBars", "?"), std::string("0"));
  QCOMPARE(f.readString("Pgm Options", "PositionStatusBars", "?"), std::string("0"));
  QCOMPARE(f.readString("Pgm Options", "ShowElapsedSeconds", "?"), std::string("0"));
  // The second and third fields are the width and height set by the resize above.
  QCOMPARE(f.readString("WINDOW SIZING", "W01SzForm", "?"), std::string("0;640;400;"));
  // Closes the circle: a new window on the same directory must start with what the first one
  // wrote, its size included.
  gui::TerminalWindow again(home.path());
  QVERIFY(!again.menuAction("actionShowStatusBars")->isChecked());
  QVERIFY(again.menuAction("actionStatusBarsTop")->isChecked());
  QCOMPARE(again.size(), QSize(640, 400));
}

void TerminalWindowTest::printerEchoPrintsCompleteLinesIntoAPdf() {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
  TestHome home;
  TestLine line;
  useLineWithoutModem(home, line.path);
  const QString pdf = QString::fromStdString(home.file("echo.pdf"));
  {
    gui::TerminalWindow window(home.path());
    // Sends the printer echo into a PDF file, whose text can then be read back and checked.
    window.setPrinterOutput({}, pdf);
    QVERIFY(window.openTerminal());
    window.menuAction("actionPrinterEcho")->trigger();
    QVERIFY(line.write("First printed line\r\nSecond printed line\r\nnot a complete line"));
    // The unfinished line was written last, so once it is on the screen the two complete lines
    // before it have been received too.
    QTRY_VERIFY_WITH_TIMEOUT(window.commText()->screenText().contains("not a complete"), 10000);
    window.menuAction("actionPrinterEcho")->trigger();   // echo off: the document is finished
    QVERIFY(window.close());
  }
  QProcess text;
  // The final "-" makes pdftotext write to its standard output, from where the test reads the
  // text.
  text.start("pdftotext", {"-layout", pdf, "-"});
  QVERIFY(text.waitForFinished(30000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  QVERIFY2(printed.contains("First printed line"), qPrintable(printed));
  QVERIFY2(printed.contains("Second printed line"), qPrintable(printed));
  QVERIFY2(!printed.contains("not a complete line"), qPrintable(printed));

  // A printer that fails turns printer echo off; the session goes on.
  gui::TerminalWindow window(home.path());
  // The folder does not exist, so the output file cannot be created and printing has to fail.
  window.setPrinterOutput({}, QString::fromStdString(home.file("no-such-folder/echo.pdf")));
  QVERIFY(window.openTerminal());
  window.menuAction("actionPrinterEcho")->trigger();
  QVERIFY(line.write("\r\nthis line cannot be printed\r\n"));
  // The failure shows only when a line is to be printed, not when echo is switched on, so the
  // message is waited for after the text is sent. Afterwards label and menu tick must be off while
  // the port stays open.
  QTRY_COMPARE_WITH_TIMEOUT(labelText(&window, "CommMsg"), QString("Printer Error Echo turned OFF!"), 10000);
  QCOMPARE(labelText(&window, "LabelPrinter"), QString("Printer Echo: [Off]"));
  QVERIFY(!window.menuAction("actionPrinterEcho")->isChecked());
  QVERIFY(window.engine()->portOpen());
}

// A whole session from dialling to closing: runInteractive() dials and logs on, then hands the
// line over, so what is typed afterwards goes to the host.
void TerminalWindowTest::interactiveSessionReachesTheHostAndHangsUp() {
  TestHome home;
  testing::SimulatedService host;
  const std::string scratch = home.file("host");
  std::filesystem::create_directories(scratch);
  QVERIFY(host.start({"--pty", home.file("ttySIM"), "--world", testing::simulatedServiceWorld(), "--dial-ms", "50"},
                     scratch + "/out", scratch + "/err"));
  gui::TerminalWindow window(home.path());
  QVERIFY(window.runInteractive());
  // The state word ends in a space; a comparison without it fails.
  QCOMPARE(labelText(&window, "LabelUName"), QString("MANUAL MODE "));
  QVERIFY(window.menuAction("actionHangUp")->isEnabled());
  QVERIFY(window.menuAction("actionDoScript")->isEnabled());
  gui::CommText* screen = window.commText();
  screen->setFocus();
  QTest::keyClicks(screen, "GO WRITERS");
  QTest::keyClick(screen, Qt::Key_Return);
  // The typed command is not shown locally, so the forum's title on the screen can only have come
  // from the host.
  QTRY_VERIFY_WITH_TIMEOUT(screen->screenText().contains("Writers' Workshop"), 20000);
  QVERIFY2(!screen->screenText().contains("demo-secret"), "the password is never shown");
  window.menuAction("actionHangUp")->trigger();
  QTRY_VERIFY_WITH_TIMEOUT(!window.engine()->connected(), 20000);
  QVERIFY(window.close());
  QVERIFY(!window.engine() || !window.engine()->portOpen());
}

void TerminalWindowTest::cancelDuringDialingClosesThePort() {
  TestHome home;
  testing::SimulatedService host;
  const std::string scratch = home.file("host");
  std::filesystem::create_directories(scratch);
  QVERIFY(host.start({"--pty", home.file("ttySIM"), "--world", testing::simulatedServiceWorld(), "--no-answer",
                      "always"},
                     scratch + "/out", scratch + "/err"));
  gui::TerminalWindow window(home.path());
  // "&Stop" as soon as the dialing is under way: chosen from inside the engine's wait, as the menu would be.
  QTimer poll;
  QElapsedTimer sinceCancel;
  // runInteractive() below does not return while it dials, so this timer does the person's part
  // from within it. sinceCancel becomes valid at the first "DIALING" seen, which limits the stop
  // to one and starts the clock for the check below.
  connect(&poll, &QTimer::timeout, &window, [&] {
    if (window.findChild<QLabel*>("LabelUName")->text() == "DIALING" && !sinceCancel.isValid()) {
      sinceCancel.start();
      window.menuAction("actionStop")->trigger();
    }
  });
  poll.start(20);
  // False is the right answer here: the host is started so that it never answers, and the stop
  // ends the attempt.
  QVERIFY(!window.runInteractive());
  poll.stop();
  QVERIFY(sinceCancel.isValid());
  QVERIFY2(sinceCancel.elapsed() < 5000, "Cancel ends the dialing promptly");
  QVERIFY(!window.engine()->portOpen());
  QVERIFY(window.engine()->cancelled());
}

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests. The .moc file has to be included after it because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_MAIN(TerminalWindowTest)
#include "TerminalWindow_test.moc"
