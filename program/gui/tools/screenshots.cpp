// screenshots.cpp: zephyn-screenshots --home DIR --out DIR [NAME...]: saves a PNG of each catalogued window.
#include "screenshot_catalogue.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/standard_pictures.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// Each of the five rounds handles pending events for up to 50 ms, then sleeps 20 ms, so a call
// takes at least 100 ms. Events that arrive during one sleep are handled by the next round.
void settle() {
  // Let layouts, pictures and the window system finish drawing.
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zephyn::gui::keepStandardPictures();  // as the program's main does
  QString home, out;
  QStringList wanted;
  const QStringList args = app.arguments();
  // The ++i consumes an option's value, so it is not also taken as a picture name. If an option is
  // repeated, its last value wins.
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--home" && i + 1 < args.size()) home = args[++i];
    else if (args[i] == "--out" && i + 1 < args.size()) out = args[++i];
    else wanted << args[i];
  }
  // Exit code 2 means wrong usage; 1 is kept for runs in which some picture failed.
  if (home.isEmpty() || out.isEmpty()) {
    std::fprintf(stderr, "usage: zephyn-screenshots --home DIR --out DIR [NAME...]\n");
    return 2;
  }
  QDir().mkpath(out);
  zephyn::gui::DesktopContext context(home.toStdString());
  const std::string config = context.settings.get(zephyn::shell::settings::kConfiguration);
  context.configuration.open(config);
  zephyn::gui::W11Form mainWindow(context);
  mainWindow.load();
  zephyn::gui::ScreenshotContext shot{context, mainWindow};
  int failures = 0;
  for (const zephyn::gui::ScreenshotEntry& entry : zephyn::gui::screenshotCatalogue()) {
    // Without names every entry is taken. Names must match exactly, including case, and one that
    // matches no entry is passed over silently.
    if (!wanted.isEmpty() && !wanted.contains(entry.name)) continue;
    QWidget* window = entry.open(shot);
    if (!window) {
      std::fprintf(stderr, "zephyn-screenshots: %s could not be drawn\n", qPrintable(entry.name));
      ++failures;
      continue;
    }
    // The main window lives on main's stack and must not be deleted here, so the pointer stays
    // null for it. Other windows are deleted at the end of their round, even when saving fails.
    std::unique_ptr<QWidget> owned(window == &mainWindow ? nullptr : window);
    if (window != &mainWindow) mainWindow.show();
    window->show();
    window->raise();
    settle();
    const QString file = QDir(out).filePath(entry.name + ".png");
    if (!window->grab().save(file)) {
      std::fprintf(stderr, "zephyn-screenshots: cannot write %s\n", qPrintable(file));
      ++failures;
    } else {
      std::printf("%s\n", qPrintable(file));
    }
    if (window != &mainWindow) window->hide();
  }
  return failures ? 1 : 0;
}
