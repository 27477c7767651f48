// Filter_test.cpp: the criteria dialog built from its rows: titles, headings, refused rows, purge mode, and what it hands back.
#include "temp_dir.h"
#include "window_check.h"
#include "zephyn/gui/Filter.h"
#include "zephyn/shell/scripted_prompter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace zephyn;
using namespace zephyn::gui::test;

// Exercises the criteria dialog through its child widgets, found by object name, and checks the
// outcome in the CriteriaForm it was given. The form's number and forum name decide the captions
// and rows. Refused input shows up as questions recorded by the scripted prompter, which the
// dialog shares with the test. The last test goes through askCriteria instead, which runs the
// dialog modally and returns the form.
class FilterTest : public QObject {
  Q_OBJECT
  shell::ScriptedPrompter prompter;

 private slots:
  // Qt Test runs this before each test function, so recorded questions start at index 0 every
  // time.
  void init() { prompter = shell::ScriptedPrompter(); }

  void forumSelectionRowsAndCaptions() {
    criteria::CriteriaForm form(1, "GARDEN");
    gui::Filter dialog(form, prompter);
    dialog.show();
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(
        &dialog, {{"Filter", "GARDEN - Message Selection Criteria"},
                  {"FormPanel", "Select Messages Records Based On"},
                  {"FilterList0", "Sections:"},
                  {"FilterButton", "Browse", kDisabled},
                  {"FilterList1", "Subject:"},
                  {"FilterList2", "From (User):"},
                  {"FilterList3", "To (User):"},
                  {"FilterList4", "From or To (User):"},
                  {"FilterList5", "Containing Msg Text:"},
                  {"FilterList6", "Date of Message:"},
                  {"FilterList7", "Date Received:"},
                  {"CmdButton0", "&Ok"},
                  {"CmdButton1", "&Cancel"},
                  {"CmdButton2", "&Help", kDisabled}}));
    QCOMPARE(dialog.findChild<QLineEdit*>("FilterDate1_6")->displayText(), QString("01-01-51"));
  }

  void purgeModeTitleAndTheHiddenSectionsRowOfMail() {
    criteria::CriteriaForm form(100, "");
    gui::Filter dialog(form, prompter);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("CompuServe E-Mail Purge Criteria"));
    QCOMPARE(dialog.findChild<QLabel*>("FormPanel")->text(), QString("Purge E-Mail Records Based On"));
    // The row is not created at all for mail, so the lookup by name gives null.
    QVERIFY(!dialog.findChild<QLabel*>("FilterList0"));
  }

  void catalogRowsEndWithTheDuplicatesCheckBox() {
    criteria::CriteriaForm form(2, "GARDEN");
    gui::Filter dialog(form, prompter);
    QCOMPARE(dialog.findChild<QLabel*>("FilterList0")->text(), QString("Libraries:"));
    QCOMPARE(dialog.findChild<QCheckBox*>("FilterFlag8")->text(), QString("Eliminate Duplicates"));
  }

  void noneSectionsAndShortDatesAreRefusedThenTheRowsComeBack() {
    criteria::CriteriaForm form(1, "GARDEN");
    gui::Filter dialog(form, prompter);
    dialog.show();
    auto* sections = dialog.findChild<QLineEdit*>("FilterData0");
    auto* ok = dialog.findChild<QPushButton*>("CmdButton0");
    // A refusal leaves the dialog open and asks one question naming the row's caption.
    sections->setText("[none]");
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompter.questions().size(), size_t(1));
    QCOMPARE(QString::fromStdString(prompter.questions()[0].message),
             QString("Missing or Invalid Selection Criteria For: \n'Sections:'"));
    sections->setText("2");
    auto* from = dialog.findChild<QLineEdit*>("FilterDate1_6");
    from->clear();
    // Typed key by key so that the input mask places the characters; the date row is then refused
    // although the sections row now passes.
    QTest::keyClicks(from, "1-2-92");  // six characters: gaps where the mask wants digits
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    // Index 1, since the refused sections row already recorded question 0.
    QCOMPARE(QString::fromStdString(prompter.questions()[1].message),
             QString("Missing or Invalid Selection Criteria For: \n'Date of Message:'"));
    from->setText("01-02-92");
    dialog.findChild<QLineEdit*>("FilterData1")->setText("*modem*;*fax*");
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(form.confirmed());
    // The number typed as 2 comes back between commas, the form in which the rows keep a list of
    // sections.
    QCOMPARE(QString::fromStdString(form.rows()[0].text), QString(",2,"));
    // Both messages are in section 2 and carry the date row's own lower bound, so only the subject
    // can tell them apart. "Cheap modem" fits *modem*, the first of the alternatives split by the
    // semicolon, while "Printer" fits neither.
    criteria::MessageFields modem{2, "Cheap modem", "a", "b", "", form.rows()[6].from};
    criteria::MessageFields printer{2, "Printer", "a", "b", "", form.rows()[6].from};
    QVERIFY(criteria::matchMessage(form.rows(), modem));
    QVERIFY(!criteria::matchMessage(form.rows(), printer));
  }

  void cancelClearsTheRows() {
    criteria::CriteriaForm form(0, "");
    gui::Filter dialog(form, prompter);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>("CmdButton1"), Qt::LeftButton);
    // Cancelling empties the rows, so a caller must look at confirmed() before indexing them.
    QVERIFY(form.rows().empty());
    QVERIFY(!form.confirmed());
  }

  void browseOffersTheForumsSectionsOrLibrariesInThePickList() {
    zephyn::testing::TempDir dir;
    const std::string sections = dir.file("GARDEN.SEC");
    // One file serves both cases: the entries under MES: are the sections, those under LIB: the
    // libraries.
    zephyn::testing::writeText(sections, "MES:\r\n02 Vegetables\r\n05 Roses\r\nLIB:\r\n03 Utilities\r\n");
    struct Case {
      int number;
      QString pickCaption;
      int entries;
      QString picked;
    };
    // The last entry gets ticked. For sections that is 05 out of two, giving ",5,"; for libraries
    // it is the sole entry, so everything is chosen and the text becomes ",ALL,".
    for (const Case& c : {Case{1, "Section Selection List", 2, ",5,"}, Case{2, "Library Selection List", 1, ",ALL,"}}) {
      QString seen;
      int entries = -1;
      // Queued before askCriteria is called, because that call blocks in the dialog's event loop,
      // where this then runs.
      QTimer::singleShot(0, [&] {
        QWidget* filter = QApplication::activeModalWidget();
        QVERIFY(filter && filter->objectName() == "Filter");
        auto* browse = filter->findChild<QPushButton*>("FilterButton");
        QVERIFY(browse->isEnabled());
        // Queued before the click on Browse for the same reason: the click returns only after the
        // pick list has closed, and this closes it.
        QTimer::singleShot(0, [&] {
          QWidget* pick = QApplication::activeModalWidget();
          seen = pick->windowTitle();
          auto* table = pick->findChild<QListWidget*>("ScanTable");
          entries = table->count();
          table->item(table->count() - 1)->setCheckState(Qt::Checked);
          QTest::mouseClick(pick->findChild<QPushButton*>("CmdOk"), Qt::LeftButton);
        });
        QTest::mouseClick(browse, Qt::LeftButton);
        // Runs with the pick list gone, so Ok accepts the filter with the picked entries already
        // in its row.
        QTest::mouseClick(filter->findChild<QPushButton*>("CmdButton0"), Qt::LeftButton);
      });
      std::optional<criteria::CriteriaForm> form = gui::askCriteria(c.number, "GARDEN", prompter, nullptr, {}, sections);
      // The values captured by reference are filled in by now, since askCriteria returns after
      // both dialogs have closed.
      QCOMPARE(seen, c.pickCaption);
      QCOMPARE(entries, c.entries);
      QVERIFY(form);
      QCOMPARE(QString::fromStdString(form->rows()[0].text), c.picked);
    }
  }
};

QTEST_MAIN(FilterTest)
#include "Filter_test.moc"
