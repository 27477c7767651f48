// W11Form_test.cpp: the main window on a copy of the demo program directory: menus, captions, views, scope.
#include "gui_test_home.h"
#include "modal_driver.h"
#include "window_check.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/key_sender.h"
#include "zephyn/gui/window_commands.h"
#include "zephyn/shell/settings_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QListView>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace zephyn;
using namespace zephyn::gui::test;

namespace {

// The number that opens a row is its depth: 0 is a title on the menu bar, 1 an entry under it, 2
// an entry of the submenu opened by the nearest 1 above. So "&Search Patterns..." sits in
// "&Libraries" of "Fo&rum", and moving a row changes which menu it is expected in. The checked
// rows are the choices of a window on a fresh demo directory.
const std::vector<MenuRow> kExpectedMenus = withWindowHelpMenu({
    {0, "&File"},
    {1, "&Open Configuration..."},
    {1, "&Save Configuration"},
    {1, "Save Configuration &As..."},
    {1, "Printer &Fonts..."},
    {1, "Default &Printer..."},
    {1, "&Execute Automated Script"},
    {1, "E&xit"},
    {0, "Se&ttings"},
    {1, "CompuServe &User ID..."},
    {1, "Processing &Options..."},
    {1, "&Default Directories..."},
    {1, "&Phone Number..."},
    {1, "&Communications Port..."},
    {1, "&Modem Commands..."},
    {0, "&View"},
    {1, "Sort By &Title", "", kCheckable | kChecked},
    {1, "Sort By &Name", "", kCheckable},
    {1, "Display &Icons", "", kCheckable},
    {1, "&Add View..."},
    {1, "&Edit View..."},
    {1, "&Delete View..."},
    {1, "&Search All...", "Ctrl+Shift+F"},
    {0, "Fo&rum"},
    {1, "&Libraries"},
    {2, "&Search Patterns...", "Ctrl+S"},
    {2, "&Catalog Of Files...", "Ctrl+F"},
    {1, "&Messages"},
    {2, "&Latest Received Messages...", "Ctrl+L"},
    {2, "&Select Received Messages..."},
    {2, "&Purge Received Messages..."},
    {2, "&Create New Message...", "Ctrl+C"},
    {2, "Send Ascii &File As Message..."},
    {2, "&Edit Messages to be Sent..."},
    {2, "&Mark Message Headers...", "Ctrl+H"},
    {1, "&Advanced Options...", "", kHidden | kDisabled},
    {1, "&Processing Options...", "Ctrl+P"},
    {1, "&Add Forum..."},
    {1, "&Edit Forum..."},
    {1, "&Delete Forum..."},
    {0, "&E-Mail"},
    {1, "&Latest Received E-Mail...", "Ctrl+R"},
    {1, "&Select Received E-Mail..."},
    {1, "&Purge Received E-Mail..."},
    {1, "&Create E-Mail...", "Ctrl+N"},
    {1, "Send &File As E-Mail"},
    {2, "Ascii - &Standard..."},
    {2, "Ascii - &Receipt Requested..."},
    {2, "&Binary..."},
    {1, "&Edit E-Mail to be Sent..."},
    {1, "Edit &Address Book...", "Ctrl+A"},
    {0, "&Options"},
    {1, "&3D Fonts"},
    {2, "&0 - None", "", kCheckable},
    {2, "&1 - Raised - light shading", "", kCheckable | kChecked},
    {2, "&2 - Raised - heavy shading", "", kCheckable},
    {2, "&3 - Inset - light shading", "", kCheckable},
    {2, "&4 - Inset - heavy shading", "", kCheckable},
    {1, "&Display User Buttons?", "", kCheckable | kChecked},
    {1, "&Position User Buttons"},
    {2, "&Top", "", kCheckable | kChecked},
    {2, "&Bottom", "", kCheckable},
    {2, "&Left", "", kCheckable},
    {2, "&Right", "", kCheckable},
    {1, "&Load User Buttons..."},
    {1, "&Unload User Buttons"},
});

// Each row starts with an object name, the form's own being W11FORM. CmdButton0 and CmdButton1 are
// expected hidden here because "&Ok" and "&Cancel" appear only in view maintenance; OptionView is
// checked because View is the scope when nothing else is stored.
const std::vector<CaptionRow> kExpectedCaptions = {
    {"W11FORM", "Zephyn - ZPHNUSER.CFG"},
    {"ForumFrame", "View,  Forums and Automated Actions"},
    {"ScopeFrame", "Do View or Forum?"},
    {"SessionFrame", "Do CompuServe"},
    {"OptionView", "Vie&w", kChecked},
    {"OptionForum", "For&um"},
    {"CmdButton0", "&Ok", kHidden},
    {"CmdButton1", "&Cancel", kHidden},
    {"CmdButton2", "&Actions"},
    {"CmdButton3", "Me&ssages"},
    {"CmdButton4", "&Interactive"},
    {"CmdButton5", "&MAIL"},
    {"MsgNote", "", kHidden},
};

// The order of the members matters: they are destroyed in reverse, so the form goes before the
// context it was built on, and the context before the directory that both work in.
struct Window {
  TestHome home;
  std::unique_ptr<gui::DesktopContext> context;
  std::unique_ptr<gui::W11Form> form;

  // `prepare` runs while neither context nor form exists, so the settings and files it writes are
  // already there when the window first loads.
  explicit Window(const std::function<void(TestHome&)>& prepare = {}) {
    if (prepare) prepare(home);
    context = home.desktopContext();
    form = std::make_unique<gui::W11Form>(*context);
    form->load();
    form->show();
  }
  QListView* table() const { return form->findChild<QListView*>("IconTable"); }
  QModelIndex row(int i) const { return table()->model()->index(i, 0); }
  // Rows outside the current view are hidden in the table but stay in the model, so the model's
  // row count alone would include them. The titles come in table order, which lets the sort test
  // compare the lists directly.
  QStringList shownTitles() const {
    QStringList out;
    for (int i = 0; i < table()->model()->rowCount(); ++i)
      if (!table()->isRowHidden(i)) out << row(i).data().toString();
    return out;
  }
};

void selectRow(Window& w, int row) { w.table()->setCurrentIndex(w.row(row)); }

// "&Add View..." with a name it takes: the window is then in view maintenance for it.
void addView(Window& w, const QString& name) {
  // The answer has to be queued before the trigger, because the trigger comes back only once the
  // dialog has been closed.
  ModalDriver answers;
  answers.then([name](QWidget* dialog) {
    typeInto(dialog, "InputArea", name);
    clickButton(dialog, "&Ok");
  });
  w.form->menuAction("actionAddView")->trigger();
}

// "&Add View..." asked for `name`: the title of the box refusing it, the name dialog then cancelled.
QString addViewRefusal(Window& w, const QString& name) {
  // Three steps for three dialogs in turn: the name dialog, the box that refuses the name, and the
  // name dialog again, which is still open after a refusal. Without the last step the trigger
  // would not return.
  ModalDriver answers;
  QString title;
  answers.then([&](QWidget* dialog) {
    typeInto(dialog, "InputArea", name);
    clickButton(dialog, "&Ok");
  });
  answers.then([&](QWidget* box) {
    title = box->windowTitle();
    clickButton(box, "&Ok");
  });
  answers.then([](QWidget* dialog) { clickButton(dialog, "&Cancel"); });
  w.form->menuAction("actionAddView")->trigger();
  return title;
}

// Writes through a settings object of its own on the same directory, so it can run inside
// `prepare`, before the window has one.
void setOption(TestHome& home, std::string_view section, std::string_view key, const std::string& value) {
  shell::ProgramSettings settings(home.path());
  settings.write(settings.settingsPath(), section, key, value);
}

}  // namespace

class W11FormTest : public QObject {
  Q_OBJECT
 private slots:
  void menusAndCaptionsAsDesigned() {
    Window w;
    ZEPHYN_EXPECT_NO_DIFFERENCES(menuDifferences(w.form->menuBar(), kExpectedMenus));
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(w.form.get(), kExpectedCaptions));
  }

  void viewListStartsWithTheBuiltInViews() {
    Window w;
    auto* list = w.form->findChild<QComboBox*>("ViewList");
    // At least four, not exactly four, as a user's own views may be listed after the built-in
    // ones. The built-in views keep places 0 to 3; exitWritesTheOptionsBack picks its view by
    // index 2.
    QVERIFY(list->count() >= 4);
    QCOMPARE(list->itemText(0), QString("[Forums...ALL]"));
    QCOMPARE(list->itemText(1), QString("[Forums...with Actions]"));
    QCOMPARE(list->itemText(2), QString("[Forums...NO Actions]"));
    QCOMPARE(list->itemText(3), QString("[Forums...Pending Offline]"));
    QCOMPARE(visibleRows(w.table()), 4);  // the demo's four forums
  }

  void storedCurrentViewWithAtSelectsTheBuiltInView() {
    // A built-in view is stored with "@" in front in place of its two brackets: "@Forums...with
    // Actions" comes back as "[Forums...with Actions]". exitWritesTheOptionsBack checks the other
    // direction.
    Window w([](TestHome& h) { setOption(h, "Pgm Options", "CurrentView", "@Forums...with Actions"); });
    QCOMPARE(QString::fromStdString(w.form->currentView()), QString("[Forums...with Actions]"));
  }

  void commandLineViewWithBlankSelectsThatView() {
    Window w([](TestHome& h) {
      // One section is one view, with a key for each forum in it. CreatedOn is not a forum, so two
      // rows are expected below, not three.
      testing::writeText(h.file("VIEWS.INI"), "[My Two Forums]\nCreatedOn=01-01-2026\nWRITERS=\nGARDEN=\n");
      gui::DesktopContext probe(h.path());
      (void)probe;
    });
    // The command line is parsed before the window loads, as start-up does.
    w.context->commandLine = shell::parseCommandLine("VIEW=\"my two forums\"", w.home.path(),
                                                      shell::startupVariables(w.home.path()));
    // The constructor of Window has already loaded once without a command line; this second load
    // applies it. The view is found regardless of case, and currentView() gives the spelling
    // stored in the file, not the one typed.
    w.form->load();
    QCOMPARE(QString::fromStdString(w.form->currentView()), QString("My Two Forums"));
    QCOMPARE(visibleRows(w.table()), 2);
  }

  void sortByNameAndByTitleReorderTheTable() {
    // A forum whose name sorts last and whose title sorts first.
    Window w([](TestHome& h) {
      // The new section is appended to the demo's own text, so its four forums stay and the sort
      // has something to order around ZOO.
      std::string forums = testing::readText(h.file("FORUMS.INI"));
      testing::writeText(h.file("FORUMS.INI"), forums + "\n[ZOO]\nTitle=Aardvark Forum\n");
    });
    w.form->menuAction("actionSortByName")->trigger();
    QStringList byName = w.shownTitles();
    w.form->menuAction("actionSortByTitle")->trigger();
    QStringList byTitle = w.shownTitles();
    // The expected order is worked out here from the same titles, ignoring case, so the test does
    // not depend on what the demo's forums are called.
    QStringList sorted = byTitle;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
      return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(byTitle, sorted);
    QCOMPARE(byTitle.first(), QString("Aardvark Forum"));
    // shownTitles() gives titles under either sort, so ZOO, the last name, shows up here as
    // "Aardvark Forum". One forum at opposite ends of the two orders proves that both menu items
    // really reorder the table.
    QCOMPARE(byName.last(), QString("Aardvark Forum"));
  }

  void scopeOptionFollowsTheStoredChoiceAndCommandLine() {
    // The stored text differs in case from the caption "For&um" and must still select the forum
    // scope.
    Window forum([](TestHome& h) { setOption(h, "Pgm Options", "ProcessOption", "for&UM"); });
    QVERIFY(forum.form->findChild<QRadioButton*>("OptionForum")->isChecked());
    QCOMPARE(forum.form->scope(), shell::Scope::Forum);
    // The setting still says forum, so the View scope after the next load can only come from the
    // command line, which takes precedence.
    forum.context->commandLine.scope = "VIEW";
    forum.form->load();
    QCOMPARE(forum.form->scope(), shell::Scope::View);
  }

  void forumScopeWithoutSelectionCoversNothing() {
    Window w([](TestHome& h) { setOption(h, "Pgm Options", "ProcessOption", "For&um"); });
    // An invalid index clears the current row, so the scope has no forum to cover. The result must
    // then be empty and must not fall back to the whole view.
    w.table()->setCurrentIndex(QModelIndex());
    QVERIFY(w.form->sessionForums().empty());
    w.table()->setCurrentIndex(w.row(1));
    QCOMPARE(w.form->sessionForums().size(), size_t(1));
  }

  // "&Add View...": brackets at either end and a name already listed (in any case) are refused; a
  // name with brackets inside is taken, and view maintenance saves the forums clicked.
  void addViewChecksTheNameAndMaintenanceSavesTheMarks() {
    Window w;
    struct Attempt {
      QString name, refusal;
    };
    // "[forums...all]" is also a listed name in another case, yet the answer is "Invalid Value"
    // and not "Duplicate Entry": the brackets are checked before the list is searched.
    const Attempt refused[] = {{"[Mine", "Invalid Value"}, {"Mine]", "Invalid Value"},
                               {"[forums...all]", "Invalid Value"}, {"", "Required Field!"}};
    for (const Attempt& a : refused) {
      QCOMPARE(addViewRefusal(w, a.name), a.refusal);
      QVERIFY(!w.form->inViewMaintenance());
    }
    addView(w, "My [best] forums");
    QVERIFY(w.form->inViewMaintenance());
    // The caption puts its own brackets round the name, so the brackets inside the name appear as
    // a second pair.
    QCOMPARE(w.form->windowTitle(), QString("Zephyn - View Maintenance [ My [best] forums ]"));
    QVERIFY(w.form->findChild<QWidget*>("CmdButton0")->isVisible());
    QCOMPARE(w.row(0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The click goes to the viewport, because that is the widget which receives the mouse in an
    // item view, and visualRect() is in its coordinates.
    QTest::mouseClick(w.table()->viewport(), Qt::LeftButton, {}, w.table()->visualRect(w.row(0)).center());
    QCOMPARE(w.row(0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The tool tip holds the forum's name while the row shows its title. It is read before "&Ok"
    // because the name is the key expected in VIEWS.INI afterwards.
    const QString marked = w.row(0).data(Qt::ToolTipRole).toString();
    w.form->findChild<QAbstractButton*>("CmdButton0")->click();
    QVERIFY(!w.form->inViewMaintenance());
    QCOMPARE(QString::fromStdString(w.form->currentView()), QString("My [best] forums"));
    QCOMPARE(w.shownTitles().size(), 1);
    const std::string views = testing::readText(w.home.file("VIEWS.INI"));
    // The name is written as it stands, inner brackets included, so a reader of the file must not
    // end the section name at the first "]".
    QVERIFY(views.find("[My [best] forums]") != std::string::npos);
    QVERIFY(views.find(marked.toStdString() + "=") != std::string::npos);
    QCOMPARE(addViewRefusal(w, "MY [BEST] FORUMS"), QString("Duplicate Entry"));
    {
      ModalDriver answers;
      answers.then([](QWidget* box) { clickButton(box, "&Yes"); });
      w.form->menuAction("actionDeleteView")->trigger();
    }
    // Deleting the current view leaves the window without one, so it goes back to the first
    // built-in view; the section is gone from the file as well.
    QCOMPARE(QString::fromStdString(w.form->currentView()), QString("[Forums...ALL]"));
    QVERIFY(testing::readText(w.home.file("VIEWS.INI")).find("[My [best] forums]") == std::string::npos);
  }

  // "&Ok" and "&Cancel" appear in view maintenance without moving the right-hand column.
  void viewMaintenanceKeepsTheRightHandColumnInPlace() {
    Window w;
    auto* session = w.form->findChild<QWidget*>("SessionFrame");
    // The geometry means something only once the window has been laid out, hence the wait before
    // it is taken.
    QTRY_VERIFY(session->isVisible());
    const QRect before = session->geometry();
    addView(w, "Steady");
    QVERIFY(w.form->inViewMaintenance());
    // Qt lays widgets out again from posted events. Without this call the old geometry would be
    // compared with itself and the test would pass whatever the buttons do.
    QCoreApplication::processEvents();
    QVERIFY(w.form->findChild<QWidget*>("CmdButton0")->isVisible());
    QCOMPARE(session->geometry(), before);
    w.form->findChild<QAbstractButton*>("CmdButton1")->click();
    QCoreApplication::processEvents();
    QCOMPARE(session->geometry(), before);
  }

  // A user button follows what its keys reach: in view maintenance the menus and the session
  // buttons are disabled, and so are the buttons whose keys go there; "&Ok" (Alt+O) and plain
  // typing still act. Leaving maintenance enables them again.
  void userButtonsFollowWhatTheirKeysReach() {
    // The grid has one row of six columns, and "0@3" is row 0, column 3. After the caption come
    // the keys, "%" for Alt and "^" for Ctrl: "%FE" is Alt+F then E, "&Execute Automated Script"
    // in "&File"; "^N" is "&Create E-Mail..."; "%A" is the "&Actions" button; "%EC" reaches
    // "&Create E-Mail..." again, through its menu.
    Window w([](TestHome& h) {
      testing::writeText(h.file("KEYS.BTN"), "[Button Bar Definition]\nGridNumberofRowCols=1;6\n"
                                             "GridSizeOfRowCols=30;80\nButtonSizeOfRowCols=28;78\n"
                                             "0@0=Script;;%FE\n0@1=Mail;;^N\n0@2=Session;;%A\n0@3=Save;;%O\n0@4=Type;;ab\n"
                                             "0@5=Menu mail;;%EC\n");
      setOption(h, "User Buttons", "W11FormGrid", h.file("KEYS.BTN"));
      setOption(h, "User Buttons", "W11ShowGrid", "1");
    });
    // One character for each button, in grid order: 1 enabled, 0 disabled, ? not found. A single
    // comparison then shows the state of all six.
    auto enabledButtons = [&w] {
      QString out;
      for (int i = 0; i < 6; ++i) {
        auto* b = w.form->findChild<QAbstractButton*>(QStringLiteral("BBarCmd%1").arg(i));
        out += !b ? '?' : b->isEnabled() ? '1' : '0';
      }
      return out;
    };
    QCOMPARE(enabledButtons(), QString("111111"));
    addView(w, "Buttons");
    QVERIFY(w.form->inViewMaintenance());
    // Only buttons 3 and 4 stay on: Alt+O now presses "&Ok", and "ab" is plain typing. The other
    // four lead to a menu or to a session button, which maintenance disables.
    QCOMPARE(enabledButtons(), QString("000110"));
    gui::KeySender keys;
    // The form only hands over the key text of a clicked user button; the sender turns it into key
    // presses. They go to the active window, hence the activation and the wait below.
    w.form->onKeys = [&keys](const std::string& k) { keys.send(k); };
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    w.form->findChild<QAbstractButton*>("BBarCmd3")->click();  // Alt+O: "&Ok"
    QTRY_VERIFY(!w.form->inViewMaintenance());
    QCOMPARE(enabledButtons(), QString("111111"));
    // The buttons follow a single menu item too, not only the start and end of maintenance, and
    // they follow it by either route, shortcut or menu letters.
    w.form->menuAction("actionCreateMail")->setEnabled(false);
    QCOMPARE(enabledButtons(), QString("101110"));  // Ctrl+N and E-Mail, C reach the disabled item
  }

  // The processing options' window buttons run the main window's commands for the selected forum: the
  // list window opens over the options, which are back when it closes.
  void processingOptionsButtonsOpenTheSelectedForumsWindows() {
    Window w([](TestHome& h) { setOption(h, "Pgm Options", "W16ShowButtons", "1"); });
    // Window does not do this itself: the commands behind the menus and the option dialog's
    // buttons are connected separately, and this test needs them.
    gui::connectWindowCommands(*w.form, *w.context);
    selectRow(w, 0);
    ModalDriver answers;
    QString title;
    answers.then([](QWidget* options) {
      // Queued: the list window it opens is the next step's, answered from its own event loop.
      QTimer::singleShot(0, options, [options] { clickButton(options, "&Patterns"); });
    });
    answers.then([&](QWidget* list) {
      title = list->windowTitle();
      // Closing the list makes the options dialog the active one again, which is what the third
      // step waits for and cancels.
      static_cast<QDialog*>(list)->reject();
    });
    answers.then([](QWidget* options) { clickButton(options, "&Cancel"); });
    w.form->menuAction("actionForumProcessingOptions")->trigger();
    QCOMPARE(answers.seen(), (QStringList{"W16Form", "W2XFORM", "W16Form"}));
    QVERIFY2(!title.isEmpty(), "the patterns window has its caption");
  }

  void exitWritesTheOptionsBack() {
    Window w;
    // The four changes below each move an option away from what a fresh window shows, so a value
    // that was not written would be noticed.
    w.form->menuAction("actionSortByName")->trigger();
    w.form->menuAction("actionDisplayIcons")->trigger();
    w.form->findChild<QRadioButton*>("OptionForum")->click();
    w.form->findChild<QComboBox*>("ViewList")->setCurrentIndex(2);
    w.form->saveOnExit();
    // A new settings object reads what is stored in the directory, not what the form or its
    // context may still hold.
    shell::ProgramSettings s(w.home.path());
    QCOMPARE(s.get(shell::settings::kViewSortOrder), 1L);
    QVERIFY(s.get(shell::settings::kDisplayIcons));
    QCOMPARE(QString::fromStdString(s.get(shell::settings::kProcessOption)), QString("For&um"));
    // Index 2 is "[Forums...NO Actions]"; the stored form has "@" in front and neither bracket.
    QCOMPARE(QString::fromStdString(s.get(shell::settings::kCurrentView)), QString("@Forums...NO Actions"));
    // The size need not have been stored, but if it was, its width has to be that of the window.
    QVERIFY(!s.readWindowSize("W11SzForm").has_value() || s.readWindowSize("W11SzForm")->width == w.form->width());
  }
};

QTEST_MAIN(W11FormTest)
#include "W11Form_test.moc"
