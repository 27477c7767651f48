// terminal_screenshots.cpp: drives a terminal window through a real session with the simulated service and
// takes its picture at the moment to show.
#include "terminal_screenshots.h"

#include "simulated_service.h"
#include "zephyn/gui/CommText.h"
#include "zephyn/gui/TerminalWindow.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/online/session_engine.h"
#include "zephyn/session/session_launcher.h"
#include "zephyn/shell/prompter.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>

namespace zephyn::gui {

namespace {

// One simulated service for the pictures, on the program directory's line; `lineRate` paces it (0: unpaced).
testing::SimulatedService& serviceOn(const std::string& home, int lineRate) {
  static testing::SimulatedService host;
  static int rate = -1;
  if (!host.running() || rate != lineRate) {
    host.stop();
    std::filesystem::remove(home + "/ttySIM");
    const std::string logs = home + "/screenshot-host";
    std::filesystem::create_directories(logs);
    host.start({"--pty", home + "/ttySIM", "--world", testing::simulatedServiceWorld(), "--dial-ms", "50",
                "--line-rate", std::to_string(lineRate)},
               logs + "/out", logs + "/err");
    rate = lineRate;
  }
  return host;
}

bool waitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QTest::qWait(20);
  return done();
}

// A manual session: dialled, logged on, the user has typed GO WRITERS and the forum has answered.
QWidget* terminalInForum(ScreenshotContext& c, bool statusBarsAtTop) {
  serviceOn(c.context.programDirectory(), 0);
  auto* w = new TerminalWindow(c.context.programDirectory());
  w->resize(1210, 560);  // wide enough for the status labels' whole texts (they give way when narrower)
  if (statusBarsAtTop) w->menuAction("actionStatusBarsTop")->trigger();
  if (!w->runInteractive()) return w;
  QTest::keyClicks(w->commText(), "GO WRITERS");
  QTest::keyClick(w->commText(), Qt::Key_Return);
  waitFor([w] { return w->commText()->screenText().contains("Forum !"); }, 20000);
  QTest::qWait(100);
  return w;
}

class Quiet : public shell::Prompter {
 public:
  int ask(std::string_view, std::string_view, std::string_view, shell::PromptIcon) override { return 1; }
  std::optional<shell::FileAnswer> chooseFile(const shell::FileRequest&) override { return std::nullopt; }
};

// An automated session downloading a library file on a paced line: the picture is taken while the transfer
// panel shows real figures, then the download is cancelled.
QWidget* terminalDuringDownload(ScreenshotContext& c) {
  const std::string home = c.context.programDirectory();
  serviceOn(home, 115200);
  std::ofstream(home + "/PICTURE.SCR") << "GO CIS:WRITERS\n@LIB 6\n@@DOWNLOAD MANUS.ZIP &DOWNLOADPATH\\\nLOGOFF\n";
  TerminalWindow window(home);
  window.resize(1260, 600);
  window.show();
  QPixmap picture;
  QTimer watch;
  QElapsedTimer panelSince;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* panel = window.findChild<QWidget*>("XferPanel");
    if (!panel || !panel->isVisible() || !picture.isNull()) return;
    if (!panelSince.isValid()) panelSince.start();
    if (panelSince.elapsed() < 4000) return;   // a few seconds in: rate, elapsed and remaining are real
    picture = window.grab();
    window.findChild<QPushButton*>("BCancel")->click();
  });
  watch.start(50);
  Quiet quiet;
  session::LaunchRequest request;
  request.script = home + "/PICTURE.SCR";
  window.runAutomated(request, quiet);
  watch.stop();
  window.close();
  auto* shown = new QLabel;
  shown->setPixmap(picture);
  shown->resize(picture.size());
  return shown;
}

}  // namespace

std::vector<ScreenshotEntry> terminalScreenshots() {
  return {
      {"TerminalWindow-download", [](ScreenshotContext& c) { return terminalDuringDownload(c); }},
      {"TerminalWindow-session", [](ScreenshotContext& c) { return terminalInForum(c, false); }},
      {"TerminalWindow-status-top", [](ScreenshotContext& c) { return terminalInForum(c, true); }},
  };
}

}  // namespace zephyn::gui
