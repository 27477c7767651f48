// configuration_dialogs_test.cpp: the six configuration dialogs and the first-run customization over a demo copy.
#include "gui_test_home.h"
#include "modal_driver.h"
#include "window_check.h"
#include "zephyn/gui/W52Form.h"
#include "zephyn/gui/W53Form.h"
#include "zephyn/gui/W54Form.h"
#include "zephyn/gui/W56Form.h"
#include "zephyn/gui/configuration_windows.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/shell/configuration_commands.h"
#include "zephyn/shell/scripted_prompter.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <filesystem>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// Takes a QWidget*, so it can be queued as a ModalDriver step directly, as
// firstRunShowsTheDialogsStillMarkedN does. The button is looked up by its caption including the
// ampersand.
void pressOk(QWidget* w) { clickButton(w, "&Ok"); }

// The name must be that of an existing QLineEdit inside w: findChild gives null for an unknown
// name or another widget type, and the result is used at once.
QString field(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name)->text(); }

// The first-run sequence on a program directory whose "FLAGS" are given; the question before the
// dialogs is answered "&Ok".
struct FirstRun {
  // Members are built in the order declared, and each one uses those before it: c needs the path
  // of home, and commands needs c, questions and dialogs. Keep this order, which also destroys
  // commands first and the directory last.
  TestHome home;
  gui::DesktopContext c{home.path()};
  // Answers the opening question without a window, so it does not appear among the windows that
  // ModalDriver reports; the dialogs after it are real ones.
  shell::ScriptedPrompter questions;
  gui::ConfigurationWindows dialogs{c, nullptr};
  shell::ConfigurationCommands commands{c.settings, c.configuration, questions, dialogs};

  explicit FirstRun(const std::string& flags) {
    // Runs after the members are built, so the flags must be in the settings before customize() is
    // called, not before commands is constructed.
    c.settings.write(c.settings.settingsPath(), "User Profile", "FLAGS", flags);
    questions.answer("&Ok");
  }
  // Reads the same section and key that the constructor wrote, so a test sees what customize()
  // stored there.
  std::string flags() const { return c.settings.read(c.settings.settingsPath(), "User Profile", "FLAGS"); }
};

}  // namespace

// QtTest runs each private slot as a test of its own, and each builds its own forms and, where
// files are needed, its own TestHome, so no test depends on another. Where a press opens a modal
// window, the answer is queued in a ModalDriver beforehand, because the press does not return
// until that window is closed.
class ConfigurationDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  // Checks W52, W53 and W56. A row gives the object name, the expected caption and, with kHidden,
  // that the widget must not show. Each form is shown first, since the children of an unshown
  // window do not count as visible in Qt.
  void captionsOfEachDialog() {
    TestHome home;
    gui::DesktopContext c(home.path());
    // Must come before the forms are built, as they take their contents from c.configuration.
    c.configuration.loadAll(home.file("ZPHNUSER.CFG"));
    gui::W52Form user(c.configuration.user);
    user.show();
    // The panel for the second password entry starts hidden although its label already has its
    // text; passwordIsEnteredTwice covers the moment it appears.
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(
        &user, {{"W52FORM", "CompuServe Information"},
                {"IdentificationFrame", "CompuServe Identification"},
                {"UserNameLabel", "Name:"},
                {"UserIdLabel", "User ID:"},
                {"PasswordLabel", "Password:"},
                {"PwPanel", "", kHidden},
                {"PwPanelLabel", "Please Re-Enter Your Password For Verification"},
                {"CmdOk", "&Ok"},
                {"CmdCancel", "&Cancel"},
                {"CmdHelp", "&Help"}}));
    // With true as the last argument the "Script Files:" label is expected to be hidden, while the
    // other three directory labels stay.
    gui::W53Form forum(home.path(), c.configuration.directories, true);
    forum.show();
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&forum, {{"W53FORM", "Default Directories"},
                                                             {"DirectoriesFrame", "Default Directories for ..."},
                                                             {"FilePath0Label", "Control Files:"},
                                                             {"FilePath1Label", "Message Files:"},
                                                             {"FilePath2Label", "Download Files:"},
                                                             {"FilePath3Label", "Script Files:", kHidden}}));
    gui::W56Form modem(c.settings, c.configuration.modem);
    modem.show();
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(&modem, {{"W56FORM", "Modem Commands"},
                                                             {"ModemFrame", "Predefined Modems"},
                                                             {"CommandsFrame", "Modem Commands"},
                                                             {"ResponsesFrame", "Modem Responses"},
                                                             {"DialLabel", "Dial Phone:"},
                                                             {"HangupLabel", "Hangup Phone:"},
                                                             {"InitLabel", "Initialize Modem:"},
                                                             {"ModemOkLabel", "Command Ok:"},
                                                             {"ModemNoCarrierLabel", "No Carrier:"}}));
  }

  // First "&Ok" asks for the password again; a different second entry is refused and the first
  // entry cleared; the same one ends the dialog.
  void passwordIsEnteredTwice() {
    gui::W52Form form(shell::UserInformation{"Ann", "71234,567", ""});
    form.show();
    typeInto(&form, "Password", "alpha");
    pressOk(&form);
    QVERIFY(form.findChild<QFrame*>("PwPanel")->isVisible());
    // The first entry is locked while the second is awaited, so it cannot change between the two.
    QVERIFY(!form.findChild<QLineEdit*>("Password")->isEnabled());
    QVERIFY(form.isVisible());
    typeInto(&form, "PasswordVerify", "alpah");
    ModalDriver answers;
    QString mismatch;
    // The text is copied out and compared after the press, because a failing QCOMPARE inside the
    // lambda leaves the lambda and not the test.
    answers.then([&](QWidget* box) {
      mismatch = box->findChild<QLabel*>("QuesText")->text();
      QCOMPARE(box->windowTitle(), QString("Password Incorrect!"));
      pressOk(box);
    });
    pressOk(&form);
    QCOMPARE(mismatch, QString("The Passwords you have entered don't match.\nPlease Reenter your password"));
    // After the mismatch the form is back at its first stage: panel hidden, password field enabled
    // and empty, dialog still open.
    QVERIFY(!form.findChild<QFrame*>("PwPanel")->isVisible());
    QVERIFY(form.findChild<QLineEdit*>("Password")->isEnabled());
    QCOMPARE(field(&form, "Password"), QString());
    QVERIFY(form.isVisible());
    // Goes through both stages again with a new word, so a leftover of "alpha" or "alpah" would
    // show up in the final comparison.
    typeInto(&form, "Password", "beta");
    pressOk(&form);
    typeInto(&form, "PasswordVerify", "beta");
    pressOk(&form);
    // The form was opened with show() and lives on the stack, so its result and data can still be
    // read after it has closed.
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(form.user().password, std::string("beta"));
  }

  void aMissingDirectoryIsCreatedOnRequest() {
    TestHome home;
    gui::W53Form form(home.path(), shell::DefaultDirectories{}, false);
    form.show();
    typeInto(&form, "FilePath1", QString::fromStdString(home.file("mail-files")));
    ModalDriver answers;
    // One answer is queued, for the one path typed in. "&Yes" has to create the directory and also
    // let the pending OK go through, without a second press.
    answers.then([](QWidget* box) { clickButton(box, "&Yes"); });
    pressOk(&form);
    QVERIFY(std::filesystem::is_directory(home.file("mail-files")));
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // The path is kept exactly as typed, with nothing appended.
    QCOMPARE(form.directories().messageFiles, home.file("mail-files"));
  }

  void networkChoiceSetsTheLogonScriptAndModemChoiceTheCommands() {
    TestHome home;
    gui::DesktopContext c(home.path());
    std::ofstream(home.file("COMPUSERVE.SCR")) << "; logon\n";
    shell::ProgramSettings& s = c.settings;
    // Key and value together make the list entry: COMPUSERVE and its text become "COMPUSERVE - the
    // service's own network". These settings are written before the forms are built, since the
    // entries are looked up right after construction.
    s.write(s.settingsPath(), "NetWork Options", "COMPUSERVE", "the service's own network");
    // What follows "ModemType " in the section name is the entry in the modem list, here "Test
    // Modem 9600"; the keys of the section hold its commands and responses.
    s.write(s.settingsPath(), "ModemType Test Modem 9600", "INIT", "ATZ&F1");
    s.write(s.settingsPath(), "ModemType Test Modem 9600", "OK", "OK");
    gui::W54Form dialing(s, shell::DialingConfiguration{});
    auto* net = dialing.findChild<QComboBox*>("NetType");
    const int item = net->findText("COMPUSERVE - the service's own network");
    QVERIFY(item >= 0);
    net->setCurrentIndex(item);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // test emits it to act as one.
    emit net->activated(item);
    QVERIFY(field(&dialing, "LogonScript").endsWith("COMPUSERVE.SCR"));
    gui::W56Form modem(s, shell::ModemConfiguration{});
    auto* type = modem.findChild<QComboBox*>("ModemType");
    // The entry for own commands comes last, after the types found in the settings.
    QCOMPARE(type->itemText(type->count() - 1), QString("[user defined]"));
    const int test = type->findText("Test Modem 9600");
    QVERIFY(test >= 0);
    type->setCurrentIndex(test);
    emit type->activated(test);
    QCOMPARE(field(&modem, "ModemInitString"), QString("ATZ&F1"));
    // The chosen type is already reported by modem(), without OK having been pressed.
    QCOMPARE(modem.modem().typeOfModem, std::string("Test Modem 9600"));
  }

  // "YNY" is padded to "YNYNNN": dialogs 2, 4, 5 and 6 follow the question, in that order, and
  // each OK completes its letter at once.
  void firstRunShowsTheDialogsStillMarkedN() {
    FirstRun run("YNY");
    ModalDriver answers;
    // Four presses for the four N in "YNYNNN", at positions 2, 4, 5 and 6. The question needs
    // none, as the prompter answers it.
    for (int i = 0; i < 4; ++i) answers.then(pressOk);
    QCOMPARE(run.commands.customize(), shell::ConfigurationCommands::Outcome::Ready);
    // W53FORM, the dialog of position 3, is absent because its letter is already Y.
    QCOMPARE(answers.seen(), QStringList({"W57FORM", "W54FORM", "W55FORM", "W56FORM"}));
    QCOMPARE(run.flags(), std::string("YYYYYY"));
  }

  // "YNN" counts as "YNNNNN". OK in W57FORM turns the second letter to Y; Cancel in W53FORM leaves
  // the third at N and opens no further dialog. The result is "YYNNNN", so the finished step is
  // not lost.
  void cancelDuringFirstRunEndsAndKeepsWhatWasDone() {
    FirstRun run("YNN");
    ModalDriver answers;
    answers.then(pressOk);
    answers.then([](QWidget* w) { clickButton(w, "&Cancel"); });
    QCOMPARE(run.commands.customize(), shell::ConfigurationCommands::Outcome::EndProgram);
    QCOMPARE(answers.seen(), QStringList({"W57FORM", "W53FORM"}));
    QCOMPARE(run.flags(), std::string("YYNNNN"));
  }
};

// Supplies main() with the QApplication that widgets need. The moc file included after it must
// stay below the class, whose definition it relies on.
QTEST_MAIN(ConfigurationDialogsTest)
#include "configuration_dialogs_test.moc"
