// list_windows_test.cpp: the main window's library and header commands open the list window on the selected forum's files.
#include "gui_test_home.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/list_windows.h"
#include "zephyn/store/download_marks.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <fstream>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

struct MainWindow {
  TestHome home;
  std::unique_ptr<gui::DesktopContext> context;
  std::unique_ptr<gui::W11Form> form;
  MainWindow() {
    std::ofstream(home.file("GARDEN.LBR"), std::ios::binary) << "SEEDS.TXT 2 3K 02-Mar-95 Seed list\r\n";
    context = std::make_unique<gui::DesktopContext>(home.path());
    context->configuration.loadAll(home.file("ZPHNUSER.CFG"));
    context->configuration.setFile(home.file("ZPHNUSER.CFG"));
    form = std::make_unique<gui::W11Form>(*context);
    form->load();
    gui::connectListWindows(*form, *context);
    form->show();
    form->forums().select(form->forums().find("GARDEN"));
  }
};

// The title of the modal window that `trigger` opens; it is then closed with the button of that
// name, or closed as it is when it has none.
QString titleOfModal(QAction* trigger, const char* button) {
  QString title;
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      title = modal->windowTitle();
      if (auto* b = modal->findChild<QPushButton*>(button)) b->click();
      else modal->close();
    }
  });
  trigger->trigger();
  return title;
}

}  // namespace

class ListWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void catalogOfFilesOpensTheSelectedForumsCatalogAndOkKeepsItsMarks() {
    MainWindow w;
    QString name, title;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      name = modal->objectName();
      title = modal->windowTitle();
      if (auto* markAll = modal->findChild<QPushButton*>("CmdButton14")) markAll->click();
      modal->findChild<QPushButton*>("CmdButton0")->click();  // "&Ok"
    });
    w.form->menuAction("actionCatalogOfFiles")->trigger();
    QCOMPARE(name, QString("W2XFORM"));
    QVERIFY(title.startsWith("Catalog Of Files, "));
    QCOMPARE(store::downloadMarkCount(w.home.file("GARDEN.LXR")), size_t(1));
  }

  void patternsOpenWithoutAPatternFileAndHeadersNeedTheirCapture() {
    MainWindow w;
    QCOMPARE(titleOfModal(w.form->menuAction("actionSearchPatterns"), "CmdButton1").left(23),
             QString("Library Search Patterns"));
    // No header scan: the question box says so and no list window opens.
    QCOMPARE(titleOfModal(w.form->menuAction("actionMarkHeaders"), ""), QString("Message Headers"));
    QVERIFY(!QApplication::activeModalWidget());
  }

  void addressBookOpensFromTheEMailMenu() {
    MainWindow w;
    QCOMPARE(titleOfModal(w.form->menuAction("actionAddressBook"), "CmdButton1"), QString("Address Book"));
  }
};

QTEST_MAIN(ListWindowsTest)
#include "list_windows_test.moc"
