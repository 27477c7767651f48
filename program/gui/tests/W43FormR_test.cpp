// W43FormR_test.cpp: the reply header and address entry dialogs (captions, checks), and a reply written in the
// review window on a capture and stored in the forum's outgoing file with the header dialog's values.
#include "gui_test_home.h"
#include "modal_driver.h"
#include "window_check.h"
#include "zephyn/gui/W31Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/W43FormR.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/reply_commands.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// Rows pair an object name with its expected text. W43FORMR is the object name of the dialog
// itself, which the outbox test also uses to recognise it.
const std::vector<CaptionRow> kHeaderCaptions = {
    {"W43FORMR", "Zephyn Reply Header"}, {"HeadingLabel", "Send Message To:"}, {"CmdOk", "&Ok"},
    {"CmdCancel", "&Cancel"},          {"CmdBrowse", "Browse"},
};

std::string readAll(const std::string& path) { return zephyn::testing::readText(path); }

// Plays the user who dismisses a message box without choosing a button; handed to onNextModal.
void closeBox(QWidget* w) { w->close(); }

}  // namespace

// Qt Test runs each private slot as a separate test. The class has no fields, so every test builds
// its own dialogs, address book or window and none depends on another having run.
class W43FormRTest : public QObject {
  Q_OBJECT

 private slots:
  void headerCaptionsAndTheMailCaseHasNoSection() {
    reply::ReplyHeader forum{"Printer setup", "John Smith", "765,210", 3, "Hardware", false, {{3, "03 Hardware"}}};
    gui::W43FormR dialog(forum);
    // The dialog must be shown before the check below, because isVisible() is false for any child
    // of a hidden window.
    dialog.show();
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&dialog, kHeaderCaptions));
    QVERIFY(dialog.findChild<QWidget*>("CSection")->isVisible());
    reply::ReplyHeader mail{"Lunch", "", "", 0, "", true, {}};
    gui::W43FormR mailDialog(mail);
    mailDialog.show();
    QVERIFY(!mailDialog.findChild<QWidget*>("CSection")->isVisible());
  }

  void okChecksTheRequiredFieldsAndNormalisesTheAddress() {
    reply::ReplyHeader mail{"", "", "", 0, "", true, {}};
    gui::W43FormR dialog(mail);
    dialog.show();
    dialog.findChild<QLineEdit*>("CNam")->setText("INTERNET:pat@example.com");
    // Registered before accept(), since the box is modal and would otherwise hold up the test with
    // nobody to close it.
    onNextModal(closeBox);  // "Subject:" is required
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.findChild<QLineEdit*>("CSubject")->setText("Lunch");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The address was typed into the name field, yet it comes back as the user id with a leading
    // ">", and the name stays empty.
    QCOMPARE(dialog.header().userId, std::string(">INTERNET:pat@example.com"));
    QCOMPARE(dialog.header().name, std::string());
  }

  // Before a session has captured the forum's section names there is no list: the section is typed
  // in a plain field, without a drop-down arrow (the current message's shown to start with), and a text
  // without a number is refused.
  void withoutSectionNamesTheSectionIsTyped() {
    reply::ReplyHeader listed{"Printer setup", "John Smith", "765,210", 3, "Hardware", false, {{3, "03 Hardware"}}};
    gui::W43FormR withList(listed);
    QVERIFY(!withList.findChild<QComboBox*>("CSection")->isEditable());

    reply::ReplyHeader fromMessage{"Sonnet form", "Jane", "", 3, "Hardware", false, {}};
    gui::W43FormR dialog(fromMessage);
    dialog.show();
    // Without a name, findChild matches a combo box at any depth, so this rules out a drop-down
    // anywhere in the dialog. The plain field takes over the object name CSection, so lookups must
    // ask for the right widget type.
    QVERIFY(!dialog.findChild<QComboBox*>());
    auto* section = dialog.findChild<QLineEdit*>("CSection");
    QVERIFY(section && section->isVisible());
    // Section 3 and "Hardware" are joined with the number padded to two digits; accept() splits
    // the text back into the same number and name.
    QCOMPARE(section->text(), QString("03 Hardware"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.header().section, 3);
    QCOMPARE(dialog.header().sectionName, std::string("Hardware"));

    reply::ReplyHeader fresh{"New topic", "All", "", 0, "", false, {}};
    gui::W43FormR typed(fresh);
    typed.show();
    section = typed.findChild<QLineEdit*>("CSection");
    QCOMPARE(section->text(), QString());
    QString refusal;
    // The title is copied before the box closes and is compared only after accept() returns, when
    // the handler has run.
    onNextModal([&refusal](QWidget* box) {
      refusal = box->windowTitle();
      box->close();
    });
    QTest::keyClicks(section, "Poetry");
    typed.accept();
    QCOMPARE(refusal, QString("Invalid Value"));
    QCOMPARE(typed.result(), int(QDialog::Rejected));
    QVERIFY(typed.isVisible());
    // keyClicks types into the existing text rather than replacing it, so the refused "Poetry" has
    // to be removed first.
    section->clear();
    QTest::keyClicks(section, "2 Poetry");
    typed.accept();
    QCOMPARE(typed.result(), int(QDialog::Accepted));
    QCOMPARE(typed.header().section, 2);
    QCOMPARE(typed.header().sectionName, std::string("Poetry"));
  }

  void addressEntryCaptionsAndFieldsByAction() {
    TestHome home;
    reply::AddressBook book = reply::AddressBook::inProgramDirectory(home.path());
    struct Case {
      reply::AddressAction action;
      const char* caption;
      bool idEditable;
    } cases[] = {{reply::AddressAction::Add, "Add To Address Book", true},
                 {reply::AddressAction::Update, "Update Address Book", false},
                 {reply::AddressAction::Delete, "Delete From Address Book", false}};
    for (const Case& c : cases) {
      gui::W31Form dialog(book, c.action, {"1,2", "Jane", "a\r\nb"});
      dialog.show();
      ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&dialog, {{"W31Form", c.caption}, {"UserPanel", "Address Book Entry"},
                                                                 {"CmdOk", "&Ok"}, {"CmdCancel", "&Cancel"}}));
      // The id can be typed only when adding; for update and delete it is read-only.
      QCOMPARE(!dialog.findChild<QLineEdit*>("UserId")->isReadOnly(), c.idEditable);
    }
    gui::W31Form add(book, reply::AddressAction::Add, {"1,2", "Jane", ""});
    add.findChild<QPlainTextEdit*>("UserNote")->setPlainText("Met at the show\nLikes roses");
    add.accept();
    QCOMPARE(add.result(), int(QDialog::Accepted));
    // The line break in the note is stored as the visible characters ^M^J, which keeps the entry
    // on one line. The id stands before "=", and "@%@" separates name from note.
    QVERIFY(readAll(book.path()).find("1,2=Jane@%@Met at the show^M^JLikes roses") != std::string::npos);
  }

  // A reply written in the review window goes to the forum's outgoing file with the header's values.
  void aReplyFromTheReviewWindowIsStoredInTheOutbox() {
    TestHome home;
    const std::string capture = home.file("REPLYTEST.MSG"), outbox = home.file("REPLYTEST.SND");
    // Both streams are temporaries, so the copy is flushed and closed at the end of this
    // statement, before the window opens it. Binary mode keeps the bytes unchanged, which the
    // offset search below relies on.
    std::ofstream(capture, std::ios::binary)
        << std::ifstream(std::string(ZEPHYN_SOURCE_DIR) + "/library/tests/data/messages/forum.cap", std::ios::binary).rdbuf();
    gui::DesktopContext context(home.path());
    context.configuration.user.name = "Pat Example";
    gui::W43Form window(context, capture, review::MessageKind::Forum);
    gui::attachReplyCore(window, context, {outbox, false, ""});
    QSignalSpy loaded(&window, &gui::W43Form::loadFinished);
    window.show();
    window.open();
    // Loading may finish inside open() or later, so a signal already counted is accepted before
    // waiting up to five seconds. The spy has to exist before open() for that.
    QVERIFY(loaded.count() > 0 || loaded.wait(5000));
    // find() counts from 0 and the index is asked with a position counted from 1, hence the + 1.
    size_t at = window.core()->index().findPosition(
        static_cast<uint32_t>(readAll(capture).find("#: 123456") + 1));
    QVERIFY(at < window.core()->count());
    window.showMessage(at);
    // The header dialog opens modally inside trigger(), so its handler is set first. Clicking Ok
    // untouched keeps the values filled in from the message.
    onNextModal([](QWidget* header) {
      QCOMPARE(header->objectName(), QString("W43FORMR"));
      header->findChild<QPushButton*>("CmdOk")->click();
    });
    window.menuAction("actionReplyToSender")->trigger();
    window.findChild<QPlainTextEdit*>("ReplyText")->setPlainText("Try another cable.");
    window.menuAction("actionSendStandard")->trigger();
    std::string stored = readAll(outbox);
    // 123456 is the number of the message being answered, the one located in the capture above.
    QVERIFY2(stored.find("~X\tReply\t4\t123456\t0\t0\t") != std::string::npos, stored.c_str());
    // "Pat Example" comes from the configuration set earlier, the other values from the header
    // dialog. The reply text was entered without a line end and is stored with CRLF after it.
    QVERIFY2(stored.find("\tPrinter setup\t765,210\tPat Example\tHardware\t\t\r\nTry another cable.\r\n") != std::string::npos,
             stored.c_str());
  }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(W43FormRTest)
#include "W43FormR_test.moc"
