// list_windows_test.cpp: the main window's library and header commands open the list window on the selected forum's files; its "&Print..." reports read back from their PDF.
#include "gui_test_home.h"
#include "pdf_text.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W21Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/list_windows.h"
#include "zephyn/store/download_marks.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <fstream>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// Drives the list window through the main window's menu actions, on a fresh demo home with a
// catalog of one file. A modal window runs its own event loop inside trigger(), so a zero-delay
// timer is queued before the trigger; its callback runs in that loop, inspects the window and has
// to close it before trigger() can return. What a callback learns comes back in captured locals,
// which are compared afterwards. The printing test nests this pattern once more for the report
// dialog over the list.
struct MainWindow {
  // Members are destroyed in reverse order: the form goes before the context it was built on, and
  // the scratch directory goes last.
  TestHome home;
  std::unique_ptr<gui::DesktopContext> context;
  std::unique_ptr<gui::W11Form> form;
  MainWindow() {
    // The temporary stream closes at the end of this statement, so the catalog is complete on disk
    // before the form loads.
    std::ofstream(home.file("GARDEN.LBR"), std::ios::binary) << "SEEDS.TXT 2 3K 02-Mar-95 Seed list\r\n";
    context = home.desktopContext();
    form = std::make_unique<gui::W11Form>(*context);
    form->load();
    gui::connectListWindows(*form, *context);
    form->show();
    // The library and header commands work on the selected forum, so GARDEN is picked before a
    // test triggers one.
    form->forums().select(form->forums().find("GARDEN"));
  }
};

// The title of the modal window that `trigger` opens; it is then closed with the button of that
// name, or closed as it is when it has none.
QString titleOfModal(QAction* trigger, const char* button) {
  QString title;
  QTimer::singleShot(0, [&] {
    // With no modal window up the title stays empty, and the caller's comparison fails.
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
      // Marks are set before Ok is pressed, since Ok is what has to write them to the forum's .LXR
      // file.
      if (auto* markAll = modal->findChild<QPushButton*>("CmdButton14")) markAll->click();
      modal->findChild<QPushButton*>("CmdButton0")->click();  // "&Ok"
    });
    w.form->menuAction("actionCatalogOfFiles")->trigger();
    QCOMPARE(name, QString("W2XFORM"));
    QVERIFY(title.startsWith("Catalog Of Files, "));
    // GARDEN.LBR lists one file, so marking all of them leaves a count of 1.
    QCOMPARE(store::downloadMarkCount(w.home.file("GARDEN.LXR")), size_t(1));
  }

  void patternsOpenWithoutAPatternFileAndHeadersNeedTheirCapture() {
    MainWindow w;
    // "Library Search Patterns" is 23 characters long; whatever the title adds after it is not
    // compared.
    QCOMPARE(titleOfModal(w.form->menuAction("actionSearchPatterns"), "CmdButton1").left(23),
             QString("Library Search Patterns"));
    // No header scan: the question box says so and no list window opens.
    QCOMPARE(titleOfModal(w.form->menuAction("actionMarkHeaders"), ""), QString("Message Headers"));
    QVERIFY(!QApplication::activeModalWidget());
  }

  void printFromEachModeOpensItsReportAndPrintsTheList() {
    // One report: the menu action that opens its list, the caption its dialog must have, the index
    // to choose in SelectOpt, and the texts that must all appear in the PDF.
    struct Case {
      const char* command;
      QString dialogCaption;
      int select;
      QStringList texts;
    };
    // The expected texts follow from the fixture files: the single 3K entry of GARDEN.LBR gives
    // "3K in 1 File(s)", section "02 Vegetables" of GARDEN.SEC gives "2...Vegetables", and the one
    // address gives "1 Record(s) Processed".
    const std::vector<Case> cases = {
        {"actionCatalogOfFiles", "Library Report Catalog", 0, {"GARDEN Forum Detail Report of", "SEEDS.TXT - Seed list",
                                                                 "Statistical Totals 3K in 1 File(s)"}},
        {"actionMarkHeaders", "Message Header Report", 0, {"GARDEN Message Header Listing", "2...Vegetables",
                                                            "Tomato blight"}},
        {"actionAddressBook", "Address Book Report", 0, {"Address Book Report", "Ann Demo", "1 Record(s) Processed"}},
    };
    for (const Case& c : cases) {
      MainWindow w;
      // These files are written after the form has loaded, so the command must find them when it
      // opens its list.
      std::ofstream(w.home.file("GARDEN.MQS"), std::ios::binary) << "1234: Tomato blight S 2/Vegetables\r\n      3 Replies\r\n";
      std::ofstream(w.home.file("GARDEN.SEC"), std::ios::binary) << "MES:\r\n02 Vegetables\r\n";
      std::ofstream(w.home.file("ADDRESS.CFG"), std::ios::binary) << "[Address Book]\r\n71234,567=Ann Demo\r\n";
      const QString pdf = QString::fromStdString(w.home.file("report.pdf"));
      QString caption;
      QTimer::singleShot(0, [&] {
        QWidget* list = QApplication::activeModalWidget();
        QVERIFY(list && list->objectName() == "W2XFORM");
        QAction* print = list->findChild<QAction*>("actionPrint");
        QVERIFY(print && print->isEnabled());
        // Queued before the print action is triggered, because that call does not return until the
        // report dialog is closed.
        QTimer::singleShot(0, [&] {
          auto* report = qobject_cast<gui::W21Form*>(QApplication::activeModalWidget());
          QVERIFY(report);
          caption = report->windowTitle();
          report->findChild<QComboBox*>("SelectOpt")->setCurrentIndex(c.select);
          // The path is set before accept(), which prints to it; the same file is read back below.
          report->setPdfFile(pdf);
          report->accept();
        });
        print->trigger();
        // Reached once the report dialog has closed; cancelling the list lets the outer trigger()
        // return.
        list->findChild<QPushButton*>("CmdButton1")->click();  // "&Cancel"
      });
      w.form->menuAction(c.command)->trigger();
      QCOMPARE(caption, c.dialogCaption);
      const QString text = pdfText(pdf);
      for (const QString& t : c.texts) QVERIFY2(text.contains(t), qPrintable(c.dialogCaption + ": " + t + "\n" + text));
    }
  }

  void addressBookOpensFromTheEMailMenu() {
    MainWindow w;
    QCOMPARE(titleOfModal(w.form->menuAction("actionAddressBook"), "CmdButton1"), QString("Address Book"));
  }
};

// The test class has Q_OBJECT in a .cpp file, so its moc output is included after it.
QTEST_MAIN(ListWindowsTest)
#include "list_windows_test.moc"
