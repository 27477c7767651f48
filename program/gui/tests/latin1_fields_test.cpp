// latin1_fields_test.cpp: the fields stored byte for byte refuse characters beyond Latin-1 as they are typed or
// pasted, saying why; their text areas say so when saving and keep the window open, storing nothing.
#include "gui_test_home.h"
#include "modal_driver.h"
#include "temp_dir.h"
#include "zephyn/gui/Filter.h"
#include "zephyn/gui/W15Form.h"
#include "zephyn/gui/W31Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/W43FormR.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/latin1_fields.h"
#include "zephyn/gui/reply_commands.h"
#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>

using namespace zephyn;
using namespace zephyn::gui::test;
namespace fs = std::filesystem;

namespace {

const QString kEuro = QString::fromUtf8("\u20ac");
const QString kEmoji = QString::fromUtf8("\U0001F600");  // a surrogate pair

// One key typed as the keyboard sends it: the character's text, whatever the key.
void typeCharacter(QWidget* w, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

std::string readAll(const std::string& path) { return zephyn::testing::readText(path); }

}  // namespace

class Latin1FieldsTest : public QObject {
  Q_OBJECT

 private slots:
  void theFirstCharacterBeyondLatin1IsFoundWhole() {
    struct Case {
      QString text;
      bool found;
      QString character;
      qsizetype position;
    } cases[] = {{"", false, "", 0},
                 {QString::fromUtf8("Caf\u00e9 \u00ff"), false, "", 0},
                 {"a" + kEuro + "b", true, kEuro, 1},
                 {"ab" + kEmoji, true, kEmoji, 2},
                 {QString(QChar(0xD800)), true, QString(QChar(0xD800)), 0}};  // a lone surrogate at the end
    for (const Case& c : cases) {
      std::optional<gui::CharacterAt> at = gui::firstBeyondLatin1(c.text);
      QCOMPARE(at.has_value(), c.found);
      if (!at) continue;
      QCOMPARE(at->character, c.character);
      QCOMPARE(at->position, c.position);
    }
  }

  // Every one-line field that is stored byte for byte: accented Latin-1 letters go in, a euro sign or an
  // emoji typed or pasted does not, and the field's tip says why at once.
  void oneLineFieldsRefuseWhatOneByteCannotHold() {
    TestHome home;
    gui::DesktopContext context(home.path());
    shell::ForumStore store(context.settings);
    reply::AddressBook book = reply::AddressBook::inProgramDirectory(home.path());
    criteria::CriteriaForm criteria(1, "GARDEN");
    shell::ScriptedPrompter prompter;
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<gui::W15Form>(context, store.newForum(context.configuration.directories), true,
                                                     store.forumNames()));
    windows.push_back(std::make_unique<gui::W31Form>(book, reply::AddressAction::Add, reply::AddressEntry{}));
    windows.push_back(std::make_unique<gui::W43FormR>(reply::ReplyHeader{"", "", "", 0, "", false, {}}));
    windows.push_back(std::make_unique<gui::Filter>(criteria, prompter));
    const std::pair<int, const char*> fields[] = {
        {0, "ForumTitle"}, {1, "UserName"}, {1, "UserId"}, {2, "CSubject"}, {2, "CNam"},
        {2, "CId"},        {2, "CSection"}, {3, "FilterData1"}, {3, "FilterData5"}};
    for (auto [window, name] : fields) {
      windows[window]->show();
      auto* field = windows[window]->findChild<QLineEdit*>(name);
      QVERIFY2(field, name);
      field->setFocus();
      QToolTip::hideText();
      QTest::keyClicks(field, "Caf");
      typeCharacter(field, QString::fromUtf8("\u00e9"));
      typeCharacter(field, kEuro);
      QCOMPARE(field->text(), QString::fromUtf8("Caf\u00e9"));
      QVERIFY2(QToolTip::text().contains(kEuro) && QToolTip::text().contains("cannot be stored"),
               qPrintable(QString(name) + ": " + QToolTip::text()));
      field->insert(" au lait " + kEmoji);  // a paste
      QCOMPARE(field->text(), QString::fromUtf8("Caf\u00e9"));
      field->insert(" au lait");
      QCOMPARE(field->text(), QString::fromUtf8("Caf\u00e9 au lait"));
    }
  }

  // The notes of a forum and of an address entry: "&Ok" with a character beyond Latin-1 says so, puts the
  // cursor on it and keeps the dialog; once it is gone "&Ok" takes the text whole.
  void notesSayWhyOnOkAndKeepTheDialog() {
    TestHome home;
    gui::DesktopContext context(home.path());
    shell::ForumStore store(context.settings);
    reply::AddressBook book = reply::AddressBook::inProgramDirectory(home.path());
    shell::ForumDefinition forum = store.newForum(context.configuration.directories);
    forum.name = "ROSEGROW";
    gui::W15Form forumDialog(context, forum, true, store.forumNames());
    gui::W31Form addressDialog(book, reply::AddressAction::Add, {"1,2", "Jane", ""});
    struct Case {
      QDialog* dialog;
      const char* notes;
      std::function<std::string()> stored;
    } cases[] = {{&forumDialog, "ForumDesc", [&] { return forumDialog.forum().description; }},
                 {&addressDialog, "UserNote", [&] { return addressDialog.entry().notes; }}};
    for (const Case& c : cases) {
      c.dialog->show();
      auto* notes = c.dialog->findChild<QPlainTextEdit*>(c.notes);
      notes->setPlainText("Prices in " + kEuro + " only");
      QString box;
      onNextModal([&box](QWidget* w) {
        for (QLabel* l : w->findChildren<QLabel*>()) box += l->text() + "\n";
        clickButton(w, "&Ok");
      });
      clickButton(c.dialog, "&Ok");
      QVERIFY2(box.contains(kEuro) && box.contains("cannot be stored"), qPrintable(box));
      QVERIFY(c.dialog->isVisible());
      QCOMPARE(c.dialog->result(), int(QDialog::Rejected));
      QCOMPARE(notes->textCursor().selectedText(), kEuro);
      notes->textCursor().insertText("EUR");
      clickButton(c.dialog, "&Ok");
      QCOMPARE(c.dialog->result(), int(QDialog::Accepted));
      QVERIFY2(c.stored().find("Prices in EUR only") != std::string::npos, c.stored().c_str());
    }
  }

  // The reply area: Send with a character beyond Latin-1 says so and stores nothing; the text stays to be
  // mended, and is then stored as typed.
  void theReplyAreaIsNotSentWithWhatCannotBeStored() {
    TestHome home;
    const std::string capture = home.file("REPLYTEST.MSG"), outbox = home.file("REPLYTEST.SND");
    fs::copy_file(std::string(ZEPHYN_SOURCE_DIR) + "/library/tests/data/messages/forum.cap", capture);
    gui::DesktopContext context(home.path());
    context.configuration.user.name = "Pat Example";
    gui::W43Form window(context, capture, review::MessageKind::Forum);
    shell::ScriptedPrompter prompter;
    window.setPrompter(&prompter);
    gui::attachReplyCore(window, context, {outbox, false, ""});
    QSignalSpy loaded(&window, &gui::W43Form::loadFinished);
    window.show();
    window.open();
    QVERIFY(loaded.count() > 0 || loaded.wait(5000));
    const size_t at = window.core()->index().findPosition(static_cast<uint32_t>(readAll(capture).find("#: 123456") + 1));
    QVERIFY(at < window.core()->count());
    window.showMessage(at);  // a message with a subject and a sender: the header needs nothing typed
    onNextModal([](QWidget* header) { header->findChild<QPushButton*>("CmdOk")->click(); });
    window.menuAction("actionReplyToSender")->trigger();
    auto* reply = window.findChild<QPlainTextEdit*>("ReplyText");
    reply->setPlainText("Costs 5 " + kEuro + ".");
    window.menuAction("actionSendStandard")->trigger();
    QCOMPARE(prompter.questions().size(), size_t{1});
    QCOMPARE(prompter.questions().back().title, std::string("Invalid Character"));
    QVERIFY(!fs::exists(outbox));
    QCOMPARE(reply->toPlainText(), "Costs 5 " + kEuro + ".");
    QCOMPARE(reply->textCursor().selectedText(), kEuro);
    reply->textCursor().insertText("EUR");
    window.menuAction("actionSendStandard")->trigger();
    QVERIFY2(readAll(outbox).find("\r\nCosts 5 EUR.\r\n") != std::string::npos, readAll(outbox).c_str());

    // The Find field searches the capture's bytes: it refuses what they cannot hold, rather than seek "?".
    QString kept;
    onNextModal([&kept](QWidget* find) {
      auto* what = find->findChild<QLineEdit*>("FindStr");
      what->clear();
      QTest::keyClicks(what, "5 ");
      typeCharacter(what, kEuro);
      kept = what->text();
      clickButton(find, "&Cancel");
    });
    window.menuAction("actionFind")->trigger();
    QCOMPARE(kept, QString("5 "));
  }
};

QTEST_MAIN(Latin1FieldsTest)
#include "latin1_fields_test.moc"
