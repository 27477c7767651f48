// common_dialogs_test.cpp: the question box, the file-name dialog's checks, find and replace, and the forum
// windows W15FORM, W16Form and Form3 over a demo copy.
#include "gui_test_home.h"
#include "modal_driver.h"
#include "window_check.h"
#include "zephyn/gui/EDITFIND.h"
#include "zephyn/gui/FileOpen.h"
#include "zephyn/gui/Form3.h"
#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W15Form.h"
#include "zephyn/gui/W16Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/forum_actions.h"
#include "zephyn/shell/option_lists.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// Drives one question box from opening to answer. The press has to be queued before askQuestion is
// called, because that call does not return until the box has closed. The result is the button's
// place in the set, counted from 1.
int askAndPress(std::string_view set, const QString& caption) {
  ModalDriver answers;
  // The caption is copied into the step, since the step runs later, from inside the box's own
  // event loop.
  answers.then([caption](QWidget* box) { clickButton(box, caption); });
  return gui::askQuestion(nullptr, "Title", "Message", set);
}

// Builds the option rules with a fixed pair of option lines, for tests that care only about the
// forum's sections and actions. The final false leaves the window buttons hidden, as the check on
// CmdPatterns shows; the test that needs those buttons builds its own core with true.
shell::ForumOptionsCore optionsFor(const shell::ForumDefinition& f, shell::ForumFileState files = {}) {
  return shell::ForumOptionsCore(f, files, {"Never - never reset", "Monthly - once a month"}, false);
}

}  // namespace

// Qt Test runs each private slot as a test of its own, so a test makes the home, context and
// windows it needs and leaves nothing for the next. Calls that block on a dialog get their answers
// queued on a ModalDriver first, one step per window in the order the windows appear. Windows
// built directly are shown and driven through child object names, so renaming a widget in a form
// breaks the lookups here.
class CommonDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void questionBoxAnswersByPosition() {
    // The answer depends on position and not on meaning: "&Yes" gives 2 in the No/Yes set because
    // it is the second button there. Reordering a set changes what every caller of it gets back.
    QCOMPARE(askAndPress(shell::buttons::kYesNoCancel, "&Cancel"), 3);
    QCOMPARE(askAndPress(shell::buttons::kNoYes, "&Yes"), 2);
    QCOMPARE(askAndPress(shell::buttons::kAbortRetryIgnore, "&Ingore"), 3);
    // Escape (closing the box) gives the last button, the set's cancel.
    ModalDriver answers;
    answers.then([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    QCOMPARE(gui::askQuestion(nullptr, "T", "M", shell::buttons::kOkCancel), 2);
    // Built directly instead of through askQuestion, so the captions can be read without a modal
    // loop. The button object names count from 0 while the answers count from 1: CmdButton0 is the
    // button whose answer is 1.
    gui::UtilQues box("Title", "Line one\nLine two", shell::buttons::kCancelReplaceAppend, shell::PromptIcon::Question);
    box.show();
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&box, {{"UtilQues", "Title"},
                                                           {"QuesPanel", "Zephyn Information..."},
                                                           {"QuesText", "Line one\nLine two"},
                                                           {"CmdButton0", "&Cancel"},
                                                           {"CmdButton1", "&Replace"},
                                                           {"CmdButton2", "&Append"}}));
    QVERIFY(box.findChild<QLabel*>("IconPicture"));
  }

  // Save-new over an existing file: Cancel gives nothing and the file stays as it was.
  void saveNewOverAnExistingFileCancelled() {
    TestHome home;
    testing::writeText(home.file("KEEP.TXT"), "keep me");
    shell::FileRequest request{home.file("*.TXT"), ".TXT", "Save Text", "File Name:", shell::FileMode::SaveNew};
    ModalDriver answers;
    // First step, for the file dialog itself: it types the full path of the existing file, so the
    // outcome does not depend on which folder the dialog shows.
    answers.then([&](QWidget* dialog) {
      QCOMPARE(dialog->windowTitle(), QString("Save Text"));
      typeInto(dialog, "FileOpenSpec", QString::fromStdString(home.file("KEEP.TXT")));
      // The cast to QDialog is needed because accept() is protected in QFileDialog but public in
      // QDialog. The function is virtual, so the dialog's own checks still run.
      static_cast<QDialog*>(qobject_cast<QFileDialog*>(dialog))->accept();
    });
    QString question;
    // Second step, for the question raised by the existing file. The title is kept and compared
    // afterwards, which proves that the empty answer came from this box and not from a file dialog
    // that failed earlier.
    answers.then([&](QWidget* box) {
      question = box->windowTitle();
      clickButton(box, "&Cancel");
    });
    QVERIFY(!gui::chooseFileName(nullptr, request));
    QCOMPARE(question, QString("DUPLICATE FILE!"));
    QCOMPARE(testing::readText(home.file("KEEP.TXT")), std::string("keep me"));
  }

  // Open: a missing file is told, and OK lets the person choose again.
  void openOfAMissingFileAsksAgain() {
    TestHome home;
    shell::FileRequest request{home.file("*.SCR"), ".SCR", "ScriptFile To Execute?", "File Name:", shell::FileMode::Open};
    ModalDriver answers;
    // Makes a step that enters the given name and accepts. The name is captured by value because
    // the parameter refers to a temporary string that is gone by the time the step runs; the home
    // is captured by reference and outlives every step.
    auto choose = [&](const std::string& name) {
      return [&, name](QWidget* dialog) {
        auto* file = qobject_cast<QFileDialog*>(dialog);
        file->setFileMode(QFileDialog::AnyFile);  // let a name that does not exist through, as typing one does
        // Typed into the file name field, as a person does.
        typeInto(dialog, "FileOpenSpec", QString::fromStdString(home.file(name)));
        static_cast<QDialog*>(file)->accept();
      };
    };
    // Only the second name exists on disk. The sequence is therefore dialog, message, dialog
    // again, and the three steps below must be queued in just that order.
    testing::writeText(home.file("THERE.SCR"), "; script\n");
    answers.then(choose("NOSUCH.SCR"));
    answers.then([](QWidget* box) {
      QCOMPARE(box->windowTitle(), QString("FILE NOT FOUND!"));
      clickButton(box, "&Ok");
    });
    answers.then(choose("THERE.SCR"));
    std::optional<shell::FileAnswer> chosen = gui::chooseFileName(nullptr, request);
    // On failure this prints the windows that did appear, which shows at which step the sequence
    // went wrong.
    QVERIFY2(chosen, qPrintable(answers.seen().join(',')));
    QCOMPARE(chosen->path, home.file("THERE.SCR"));
  }

  // A name typed into a folder that is not there is told as a bad path and the dialog stays open.
  void typedNameInAMissingFolderIsABadPath() {
    TestHome home;
    shell::FileRequest request{home.file("*.SCR"), ".SCR", "ScriptFile To Execute?", "File Name:", shell::FileMode::Open};
    ModalDriver answers;
    answers.then([](QWidget* dialog) {
      // The folder part is what matters here: NOSUCH is never created in the home, so the path
      // check fails before the question of whether X.SCR exists can decide the result.
      typeInto(dialog, "FileOpenSpec", "NOSUCH/X.SCR");
      // Queued: the message it shows is the next step's, answered from its own event loop.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    QString title, message;
    answers.then([&](QWidget* box) {
      title = box->windowTitle();
      message = box->findChild<QLabel*>("QuesText")->text();
      clickButton(box, "&Ok");
    });
    bool stayed = false;
    // The third step runs once the message is closed. Visibility has to be read before "&Cancel"
    // is pressed, as the press closes the dialog.
    answers.then([&](QWidget* dialog) {
      stayed = dialog->isVisible();
      clickButton(dialog, "&Cancel");
    });
    QVERIFY(!gui::chooseFileName(nullptr, request));
    // "FileOpen" on both sides of "UtilQues" shows that control went back to the file dialog after
    // the message, and that no further box came up.
    QCOMPARE(answers.seen(), (QStringList{"FileOpen", "UtilQues", "FileOpen"}));
    QCOMPARE(title, QString("Path Error!"));
    QVERIFY2(message.contains("Invalid path specified"), qPrintable(message));
    QVERIFY(stayed);
  }

  // The icon of a selected ".ICO" file is shown; any other file clears the picture.
  void iconFilesArePreviewed() {
    TestHome home;
    // One solid colour makes the later pixel check independent of scaling or smoothing at the
    // edges; the pixel at 16,16 is the middle of the 32 by 32 picture.
    QImage square(32, 32, QImage::Format_ARGB32);
    square.fill(Qt::red);
    QVERIFY(square.save(QString::fromStdString(home.file("RED.ICO")), "ICO"));
    testing::writeText(home.file("NOTES.TXT"), "text");
    shell::FileRequest request{home.file("*.ICO"), ".ICO", "Select Icon", "File Name:", shell::FileMode::Open};
    gui::FileOpen dialog(request);
    dialog.show();
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&dialog, {{"FileOpen", "Select Icon"},
                                                              {"FilePictureLabel", "Icon:"}}));
    auto* picture = dialog.findChild<QLabel*>("FilePicture");
    QVERIFY(picture);
    // The signal is emitted by hand in place of a click in the file list. The text file comes
    // second on purpose: the picture must already be filled for its clearing to prove anything.
    emit dialog.currentChanged(QString::fromStdString(home.file("RED.ICO")));
    QVERIFY(!picture->pixmap().isNull());
    QCOMPARE(picture->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red));
    emit dialog.currentChanged(QString::fromStdString(home.file("NOTES.TXT")));
    QVERIFY(picture->pixmap().isNull());
    // Its own buttons, whatever the mode ("&Ok" waits for a name).
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&dialog, {{"FileOpenOk", "&Ok", kDisabled}, {"FileOpenCancel", "&Cancel"}}));
  }

  void findAndReplaceModes() {
    // Both modes share one form. Find mode hides the replacement field and "Replace &All", and
    // CmdFind changes its caption with the mode, so code must tell the buttons apart by object
    // name and not by text.
    gui::EDITFIND find(gui::EDITFIND::Mode::Find);
    find.show();
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&find, {{"EDITFIND", "Find Or Replace"},
                                                            {"FindHeading", "Find Text"},
                                                            {"FindFrame", "Specify Search Criteria:"},
                                                            {"FindStrLabel", "Find What:"},
                                                            {"ReplaceStr", "", kHidden},
                                                            {"CaseSense", "Case Sensitive: "},
                                                            {"CmdFind", "&Find Next"},
                                                            {"CmdReplaceAll", "Replace &All", kHidden},
                                                            {"CmdCancel", "&Cancel"}}));
    gui::EDITFIND replace(gui::EDITFIND::Mode::Replace);
    replace.show();
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&replace, {{"FindHeading", "Replace Text"},
                                                               {"FindFrame", "Specify Search and Replace Criteria:"},
                                                               {"ReplaceStrLabel", "Replace With:"},
                                                               {"CmdFind", "&Replace"},
                                                               {"CmdReplaceAll", "Replace &All"}}));
    // The fields and the check box are set before the button is pressed, and the answers are read
    // from the dialog object afterwards: which button ended it, then the two texts and the case
    // setting.
    typeInto(&replace, "FindStr", "colour");
    typeInto(&replace, "ReplaceStr", "color");
    replace.findChild<QCheckBox*>("CaseSense")->setChecked(true);
    clickButton(&replace, "Replace &All");
    QCOMPARE(replace.action(), gui::EDITFIND::Action::ReplaceAll);
    QCOMPARE(replace.findText(), std::string("colour"));
    QCOMPARE(replace.replaceText(), std::string("color"));
    QVERIFY(replace.caseSensitive());
  }

  void forumMaintenanceChecksTheName() {
    TestHome home;
    gui::DesktopContext c(home.path());
    shell::ForumStore store(c.settings);
    // The true argument opens the form for a new forum, and false, further down, for an existing
    // one. The list of names is what the duplicate check compares with.
    gui::W15Form add(c, store.newForum(c.configuration.directories), true, store.forumNames());
    add.show();
    // Positions are measured next, so the window has to be on screen and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&add));
    // Each caption sits level with its field, the icon's too, though the preview makes its row taller.
    auto middle = [&](const char* name) {
      auto* w = add.findChild<QWidget*>(name);
      // Mapping to the form's own coordinates makes the centres comparable even when caption and
      // field have different parent widgets.
      return w->mapTo(&add, w->rect().center()).y();
    };
    // Only the first pair spells out its type; the braced ones after it take the same one. One
    // pixel of difference is allowed, since the centre of an even height has to be rounded.
    for (auto [caption, field] : {std::pair{"ForumNameLabel", "ForumName"}, {"ForumTitleLabel", "ForumTitle"},
                                  {"ForumIconLabel", "ForumIcon"}})
      QVERIFY2(qAbs(middle(caption) - middle(field)) <= 1, caption);
    // The number before each caption is its depth: 0 for a menu on the bar, 1 for an entry in the
    // menu above it.
    ZEPHYN_EXPECT_NO_DIFFERENCES(menuDifferences(add.findChild<QMenuBar*>(), {{0, "&File"},
                                                                              {1, "E&xit"},
                                                                              {0, "&Settings"},
                                                                              {1, "&Processing Options..."},
                                                                              {1, "&Default Directories..."},
                                                                              {0, "&Help"},
                                                                              {1, "Hel&p"},
                                                                              {1, "&Contents"},
                                                                              {1, "How Do &I?..."},
                                                                              {1, "&How To Use &Help"},
                                                                              {1, "&About"}}));
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&add, {{"W15FORM", "Zephyn Forum Maintenance"},
                                                           {"FormHeading", "Add Forum Definition"},
                                                           {"DescriptionFrame", "Forum Description"},
                                                           {"ForumNameLabel", "Forum:"},
                                                           {"ForumGateLabel", "Gateway"},
                                                           {"ForumTitleLabel", "Title:"},
                                                           {"ForumIconLabel", "Icon:"},
                                                           {"ForumDescLabel", "Notes:"},
                                                           {"CmdOk", "&Ok", kDisabled},
                                                           {"CmdCancel", "&Cancel"}}));
    auto* name = add.findChild<QLineEdit*>("ForumName");
    QTest::keyClicks(name, "writers forum");
    QVERIFY(add.findChild<QPushButton*>("CmdOk")->isEnabled());
    // Emitted by hand, since the focus has not left the field. This is the moment the name is
    // tidied: "writers forum" is cut at the space and becomes "writers".
    emit name->editingFinished();
    QCOMPARE(name->text(), QString("writers"));
    ModalDriver answers;
    QString refused;
    // Queued before "&Ok" is clicked, because the click does not return until the duplicate
    // message is answered. The form must still be open afterwards so that another name can be
    // given.
    answers.then([&](QWidget* box) {
      refused = box->findChild<QLabel*>("QuesText")->text();
      QCOMPARE(box->windowTitle(), QString("Duplicate Entry"));
      clickButton(box, "&Ok");
    });
    clickButton(&add, "&Ok");
    QCOMPARE(refused, QString("writers is currently Defined!"));
    QVERIFY(add.isVisible());
    name->setText("NEWONE");
    // Enter in the notes is a new line, not "&Ok".
    auto* notes = add.findChild<QPlainTextEdit*>("ForumDesc");
    notes->setFocus();
    QTest::keyClicks(notes, "first");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "second");
    QVERIFY(add.isVisible());
    clickButton(&add, "&Ok");
    QCOMPARE(add.result(), int(QDialog::Accepted));
    QCOMPARE(add.forum().name, std::string("NEWONE"));
    QCOMPARE(add.forum().description, std::string("first\nsecond"));

    // For an existing forum both the name field and the button beside it are locked, so the name a
    // forum is stored under cannot be changed from this window.
    gui::W15Form edit(c, store.loadForum("GARDEN"), false, store.forumNames());
    QVERIFY(!edit.findChild<QLineEdit*>("ForumName")->isEnabled());
    QVERIFY(!edit.findChild<QPushButton*>("ForumButton")->isEnabled());
  }

  // A title with a letter beyond ASCII, from the host's forum list (its bytes are Latin-1) or typed,
  // and notes typed so, are stored as those bytes and read back as the same letters in the forum
  // window and the main window's list (they were shown and stored as UTF-8 replacement characters).
  void forumTitleAndNotesKeepTheirLettersBeyondAscii() {
    TestHome home;
    std::unique_ptr<gui::DesktopContext> c = home.desktopContext();
    shell::ForumStore store(c->settings);
    {
      gui::W15Form add(*c, store.newForum(c->configuration.directories), true, store.forumNames());
      // Stands in for the window that lists the host's forums. The title holds é as the single
      // byte E9, its Latin-1 form; in UTF-8 it would take two bytes, so a wrong conversion shows
      // up in the checks below.
      add.setBrowseForumList([](QWidget*) { return gui::W15Form::ListedForum{"CAFE", "Caf\xe9 Gourmet", "CIS"}; });
      add.show();
      add.findChild<QPushButton*>("ForumButton")->click();
      QCOMPARE(add.findChild<QLineEdit*>("ForumTitle")->text(), QString::fromUtf8("Caf\u00e9 Gourmet"));
      auto* notes = add.findChild<QPlainTextEdit*>("ForumDesc");
      notes->setFocus();
      for (QChar letter : QString::fromUtf8("Zo\u00eb \u00e0 la carte")) {  // typed, as a keyboard sends such letters
        // The letter travels in the event's text, with no key code of its own, so the notes field
        // has to take its input from the text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(notes, &press);
      }
      clickButton(&add, "&Ok");
      QCOMPARE(add.result(), int(QDialog::Accepted));
      QCOMPARE(add.forum().title, std::string("Caf\xe9 Gourmet"));
      QCOMPARE(add.forum().description, std::string("Zo\xeb \xe0 la carte"));
      shell::ForumDefinition added = add.forum();
      // addForum gives a false value when it succeeds; the forum can then be loaded by name below.
      QVERIFY(!store.addForum(added));
    }
    gui::W15Form edit(*c, store.loadForum("CAFE"), false, store.forumNames());
    edit.show();
    QCOMPARE(edit.findChild<QLineEdit*>("ForumTitle")->text(), QString::fromUtf8("Caf\u00e9 Gourmet"));
    QCOMPARE(edit.findChild<QPlainTextEdit*>("ForumDesc")->toPlainText(), QString::fromUtf8("Zo\u00eb \u00e0 la carte"));
    // Accepting without a change must give back the same bytes, so opening and saving a forum
    // again does not alter its title.
    clickButton(&edit, "&Ok");
    QCOMPARE(edit.forum().title, std::string("Caf\xe9 Gourmet"));
    gui::W11Form main(*c);
    main.load();
    QStringList titles;
    const QAbstractItemModel* rows = main.findChild<QListView*>("IconTable")->model();
    // The titles are read through the list's model, so the check covers what the main window
    // displays and not only what the store holds.
    for (int r = 0; r < rows->rowCount(); ++r) titles << rows->index(r, 0).data().toString();
    QVERIFY2(titles.contains(QString::fromUtf8("Caf\u00e9 Gourmet")), qPrintable(titles.join(", ")));
  }

  void processingOptionsFollowTheSectionFields() {
    shell::ForumDefinition f;
    f.name = "WRITERS";
    // The forum asks for both scanning and reading, but only scanning has sections. An action set
    // in the forum is therefore not enough to tick its box: the matching section field must name
    // something too.
    f.scanSections = "1,3";
    f.readSections = "[None]";
    f.actions = shell::kActionJoin | shell::kActionScanHeaders | shell::kActionReadNew;
    gui::W16Form w(optionsFor(f), "", "");
    w.show();
    auto box = [&](int i) { return w.findChild<QCheckBox*>(QStringLiteral("FOption%1").arg(i)); };
    QCOMPARE(box(7)->text(), QString("** Scan New Message Headers:"));
    QVERIFY(box(7)->isChecked() && box(7)->isEnabled());
    QVERIFY(!box(5)->isChecked() && !box(5)->isEnabled());  // read new: no read sections
    QVERIFY(!box(10)->isEnabled());                          // send uploads: never
    // A click on a disabled box has no effect, so the option cannot be turned on from the window.
    box(10)->click();
    QVERIFY(!box(10)->isChecked());
    QVERIFY(w.findChild<QPushButton*>("CmdPatterns")->isHidden());
    auto* scan = w.findChild<QLineEdit*>("Sections0");
    // Leaving the field empty turns it into "[None]", and the box that depends on it is both
    // cleared and disabled at once.
    scan->setText("");
    emit scan->editingFinished();
    QCOMPARE(scan->text(), QString("[None]"));
    QVERIFY(!box(7)->isChecked() && !box(7)->isEnabled());
    // Spaces and commas both separate numbers. The text splits into 3, 1, 3 and 5, with the gap
    // between the two commas ignored; the second 3 is dropped and the typed order is kept, which
    // gives "3,1,5".
    scan->setText(" 3 1,,3, 5");
    emit scan->editingFinished();
    QCOMPARE(scan->text(), QString("3,1,5"));
    QVERIFY(box(7)->isEnabled());
    // Naming sections again enables the box but does not tick it, so this click is what brings the
    // scan action back into the result.
    box(7)->click();
    clickButton(&w, "&Ok");
    shell::ForumDefinition out = f;
    w.core().applyTo(out);
    QCOMPARE(out.scanSections, std::string("3,1,5"));
    QVERIFY(out.actions & shell::kActionScanHeaders);
    QVERIFY(!(out.actions & shell::kActionSendUploads));
  }

  // Shown by "W16ShowButtons"; they open nothing until the forum's windows can be opened, then each
  // opens its window and, back from it, the derived boxes follow the forum's files.
  void processingOptionsWindowButtonsOpenTheForumsWindows() {
    shell::ForumDefinition f;
    f.name = "WRITERS";
    // The final true makes the four window buttons visible. Visible is not usable: they stay
    // disabled until setWindowOpener is called.
    gui::W16Form w(shell::ForumOptionsCore(f, {}, {}, true), "", "");
    w.show();
    const char* names[4] = {"CmdMessages", "CmdHeaders", "CmdCatalog", "CmdPatterns"};
    const QString captions[4] = {"&Messages", "H&eaders", "Cata&log", "&Patterns"};
    for (int i = 0; i < 4; ++i) {
      auto* b = w.findChild<QPushButton*>(names[i]);
      QCOMPARE(b->text(), captions[i]);
      QVERIFY(b->isVisible());
      QVERIFY(!b->isEnabled());
    }
    std::vector<gui::ForumWindow> opened;
    shell::ForumFileState files;
    // The second callback is how the form asks for the current file state. It captures files by
    // reference, so the change made to it below is seen the next time the form asks.
    w.setWindowOpener([&](gui::ForumWindow which) { opened.push_back(which); }, [&] { return files; });
    auto* downloads = w.findChild<QCheckBox*>("FOption9");
    QVERIFY(!downloads->isEnabled());
    files.downloadsMarked = true;  // as the catalog window would mark a file
    for (const char* name : names) w.findChild<QPushButton*>(name)->click();
    QCOMPARE(opened, (std::vector<gui::ForumWindow>{gui::ForumWindow::Messages, gui::ForumWindow::Headers,
                                                    gui::ForumWindow::Catalog, gui::ForumWindow::Patterns}));
    // Sent by hand in place of the person coming back from a forum window. Activation makes the
    // form read the file state again, and the marked download then both enables and ticks the box.
    QEvent back(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &back);
    QVERIFY(downloads->isEnabled() && downloads->isChecked());
    QVERIFY(w.openedWindows());
  }

  void pickListTagsAndHandsBackTheList() {
    TestHome home;
    // One file carries both lists, each under its own heading. The sections list must stop before
    // "Libraries:", so it has two rows and not three.
    testing::writeText(home.file("W.SEC"), "Message Sections:\n1 General\n12 Help Desk\n\nLibraries:\n3 Files\n");
    gui::Form3 pick(gui::Form3::Kind::Sections, home.file("W.SEC"), "12", nullptr);
    auto* table = pick.findChild<QListWidget*>("ScanTable");
    QCOMPARE(table->count(), 2);
    // The number is padded to two digits for display only; the list handed back has plain numbers.
    QCOMPARE(table->item(0)->text(), QString("01 General"));
    QCOMPARE(pick.result(), std::string("12"));
    // Section 12 was tagged from the start, so ticking the first row completes the set. The result
    // then becomes "All" instead of a list of both numbers.
    table->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(pick.result(), std::string("All"));
    QCOMPARE(pick.findChild<QLineEdit*>("SelectedList")->text(), QString("All"));
    // With no file to read, the list shows a placeholder row and is disabled, so the placeholder
    // cannot be tagged as if it were a library.
    gui::Form3 none(gui::Form3::Kind::Libraries, home.file("MISSING.SEC"), "", nullptr);
    auto* empty = none.findChild<QListWidget*>("ScanTable");
    QCOMPARE(empty->item(0)->text(), QString("[Not Available]"));
    QVERIFY(!empty->isEnabled());
    QCOMPARE(none.windowTitle(), QString("Library Selection List"));
  }
};

// Supplies main() with the QApplication that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CommonDialogsTest)
#include "common_dialogs_test.moc"
