// window_mnemonics_test.cpp: the access keys of every window of the screenshot catalogue work as the person expects.
#include "catalogue_desk.h"
#include "screenshot_catalogue.h"
#include "window_check.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

#include <memory>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// Pictures that are not a window of their own (a printed page) or that need a session behind them
// (the terminal window: its own tests check its menus).
bool checked(const QString& name) { return !name.startsWith("TerminalWindow") && !name.startsWith("message-report"); }

// Shared letters that stay, each with why: the review window's reply menu has an item and a submenu
// of the same caption twice, the system's own texts (pressing the letter again moves to the other,
// Enter chooses).
const char* const kKnown[] = {
    "menu \"&Message Reply\": Alt+M: \"Forward As &Mail...\" (item), \"Forward As &Mail\" (item)",
    "menu \"&Message Reply\": Alt+S: \"&Send Ascii File...\" (item), \"&Send File\" (item)",
};

bool known(const QString& clash) {
  for (const char* k : kKnown)
    if (clash == QLatin1String(k)) return true;
  return false;
}

}  // namespace

class WindowMnemonicsTest : public QObject {
  Q_OBJECT

 private slots:
  void noWindowHasAnAccessKeyThatCannotWork() {
    CatalogueDesk desk;
    gui::ScreenshotContext& shot = desk.shot;
    QStringList clashes;
    int windows = 0;
    for (const gui::ScreenshotEntry& entry : gui::screenshotCatalogue()) {
      if (!checked(entry.name)) continue;
      QWidget* window = entry.open(shot);
      QVERIFY2(window, qPrintable(entry.name));
      std::unique_ptr<QWidget> owned(window == &desk.main ? nullptr : window);
      window->show();
      QCoreApplication::processEvents();
      for (const QString& clash : mnemonicClashes(window))
        if (!known(clash)) clashes << entry.name + ": " + clash;
      if (window != &desk.main) window->hide();
      ++windows;
    }
    QVERIFY(windows > 20);
    ZEPHYN_EXPECT_NO_DIFFERENCES(clashes);
  }
};

QTEST_MAIN(WindowMnemonicsTest)
#include "window_mnemonics_test.moc"
