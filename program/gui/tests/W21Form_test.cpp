// W21Form_test.cpp: the report dialog's captions and lists per report, and a catalog summary printed into a PDF
// file and read back with pdftotext ("1K", the totals line); Cancel between records.
#include "gui_test_home.h"
#include "modal_driver.h"
#include "pdf_text.h"
#include "window_check.h"
#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W21Form.h"
#include "zephyn/gui/desktop_context.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QtTest>

#include <filesystem>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// Only the fields these reports are checked on are filled; the date is fixed, so the output does
// not change from day to day.
store::CatalogEntry entry(const char* name, uint64_t size, const char* title) {
  store::CatalogEntry e;
  e.fileName = name;
  e.size = size;
  e.date = "07-Feb-92";
  e.title = title;
  return e;
}

// Looks through the top-level windows, since the help is a window of its own and not a child of
// the dialog. Being visible counts, not merely existing.
bool helpShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<gui::HelpBrowser*>(w) && w->isVisible()) return true;
  return false;
}

// The libraries are captured by value, so the writer can be called after the caller's list is
// gone. Type 1 is the summary report, the entry at index 1 of ReportOpt, and the check box is
// handed on as the choice of totals.
gui::ReportWriter catalogWriter(std::vector<report::CatalogLibrary> libraries) {
  return [libraries](const report::ReportRequest& r, report::PageSurface& page, const report::BetweenRecords& between) {
    report::catalogReport(page, "GARDEN", "2/7/92", libraries, r.type == 1, r.check, between);
  };
}

// The first page's size in points, from the PDF's MediaBox.
QSizeF firstPageSize(const std::string& pdf) {
  // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot break the
  // search. If no MediaBox is found, the result is an invalid size of -1 by -1, which fails both
  // the upright and the landscape check.
  const QString bytes = QString::fromLatin1(QByteArray::fromStdString(zephyn::testing::readText(pdf)));
  QRegularExpressionMatch m = QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])").match(bytes);
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

}  // namespace

class W21FormTest : public QObject {
  Q_OBJECT

 private slots:
  void captionsFollowTheReport() {
    TestHome home;
    gui::DesktopContext context(home.path());
    // The writer is left empty because this test does not print. The same dialog class serves
    // every report here; the setup passed in decides captions, lists and which fields are enabled.
    gui::W21Form catalog(context, *report::reportSetup("W20"), {});
    catalog.show();
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(
        &catalog, {{"W21FORM", "Library Report Catalog"}, {"ReportPanel", "Report Specifications"},
                   {"ReportTotals", "Print Totals on Report:", kChecked}, {"SortOpt", "", kDisabled},
                   {"CmdButton0", "&Ok"}, {"CmdButton1", "&Cancel"}, {"CmdButton2", "&Help"}}));
    QCOMPARE(catalog.findChild<QComboBox*>("SelectOpt")->count(), 5);
    gui::W21Form messages(context, *report::reportSetup("W43"), {});
    messages.show();
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(
        &messages, {{"W21FORM", "Message Report"}, {"ReportTotals", "Print Deleted Records:"}}));
    QCOMPARE(messages.findChild<QComboBox*>("SelectOpt")->currentText(), QString("All Messages"));
    // "&Help" opens the program's help.
    messages.findChild<QPushButton*>("CmdButton2")->click();
    QTRY_VERIFY(helpShown());
    // Closed again because helpShown() searches the whole application and would find it in a later
    // test.
    gui::closeHelp();
  }

  void aCatalogSummaryReadsBackFromItsPdf() {
    TestHome home;
    gui::DesktopContext context(home.path());
    // The 300 bytes are printed as 1K, not 0K, and 20480 bytes are 20K. The total is 20K and not
    // 21K: 300 + 20480 = 20780 bytes, a little over 20 x 1024, so it is not the sum of the printed
    // sizes.
    std::vector<report::CatalogLibrary> libs{{3, "03 Graphics", {entry("SMALL.ZIP", 300, "A tiny file"), entry("GRAPH.ZIP", 20480, "Charts")}}};
    for (bool totals : {true, false}) {
      gui::W21Form dialog(context, *report::reportSetup("W20"), catalogWriter(libs));
      QString pdf = QString::fromStdString(home.file(totals ? "with.pdf" : "without.pdf"));
      dialog.setPdfFile(pdf);
      dialog.findChild<QComboBox*>("ReportOpt")->setCurrentIndex(1);  // "Summary Report"
      dialog.findChild<QCheckBox*>("ReportTotals")->setChecked(totals);
      // The report is printed before accept() returns, which is why the file can be read straight
      // afterwards.
      dialog.accept();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QString text = pdfText(pdf);
      QVERIFY2(text.contains("GARDEN Forum Summary Report of"), qPrintable(text));
      QVERIFY2(text.contains(QRegularExpression("SMALL\\.ZIP\\s+1K")), qPrintable(text));
      QVERIFY2(text.contains("Page#1"), qPrintable(text));
      QCOMPARE(text.contains("Statistical Totals 20K in 2 File(s)"), totals);
    }
  }

  // "Default &Printer..." of the main window sets up the page that the reports are printed on.
  void theDefaultPrinterSetUpIsThePageOfTheReports() {
    TestHome home;
    std::unique_ptr<gui::DesktopContext> context = home.desktopContext();
    gui::W11Form main(*context);
    main.load();
    main.show();
    std::vector<report::CatalogLibrary> libs{{3, "03 Graphics", {entry("SMALL.ZIP", 300, "A tiny file")}}};
    // Each call makes a new dialog, so a landscape page in the second report can only come from
    // what the main window's printer setup left behind.
    auto printReport = [&](const char* name) {
      gui::W21Form dialog(*context, *report::reportSetup("W20"), catalogWriter(libs), &main);
      dialog.setPdfFile(QString::fromStdString(home.file(name)));
      dialog.accept();
      return firstPageSize(home.file(name));
    };
    const QSizeF before = printReport("before.pdf");
    QVERIFY2(before.height() > before.width(), "the page is upright until set up otherwise");
    bool chosen = false;
    onNextModal([&](QWidget* setup) {
      auto* landscape = setup->findChild<QRadioButton*>("landscape");
      // A failing QVERIFY leaves only this lambda, not the test. That is why `chosen` is set after
      // it and checked again once the menu action has returned.
      QVERIFY(landscape);
      landscape->click();
      chosen = true;
      static_cast<QDialog*>(setup)->accept();
    });
    main.menuAction("actionDefaultPrinter")->trigger();
    QVERIFY(chosen);
    const QSizeF after = printReport("after.pdf");
    QVERIFY2(after.width() > after.height(), qPrintable(QString("landscape chosen, the page is %1 x %2")
                                                            .arg(after.width()).arg(after.height())));
  }

  void cancelStopsBetweenRecords() {
    TestHome home;
    gui::DesktopContext context(home.path());
    std::vector<std::string> lines(50, "Name\t1,2\tnotes\t");
    size_t printed = 0;
    gui::W21Form dialog(context, *report::reportSetup("W30", "Address Book"),
                        [&](const report::ReportRequest& r, report::PageSurface& page, const report::BetweenRecords& between) {
                          printed = report::listReport(page, "Address Book Report", "2/7/92",
                                                       "1,20,0,Name|0,8,0,User ID|2,40,0,Comments|", lines, r.check,
                                                       [&](size_t done, size_t total) {
                                                         // The rejection comes before `between` is asked, so
                                                         // the answer for record 5 already tells the report
                                                         // to stop: 5 of the 50 records are printed. The
                                                         // dialog may be named in its own writer because the
                                                         // writer runs only in accept().
                                                         if (done == 5) dialog.reject();  // "&Cancel" during the report
                                                         return between(done, total);
                                                       });
                        });
    dialog.setPdfFile(QString::fromStdString(home.file("list.pdf")));
    dialog.accept();
    QCOMPARE(printed, size_t(5));
    // A report that is stopped early is still finished properly: its closing line counts the
    // records printed, and the file can be read.
    QVERIFY(pdfText(QString::fromStdString(home.file("list.pdf"))).contains("5 Record(s) Processed"));
  }
};

QTEST_MAIN(W21FormTest)
#include "W21Form_test.moc"
