// W43Form_test.cpp: the review window on fixture captures: menus and captions, SBCount, navigation, deletion, find, export, purge.
#include "gui_test_home.h"
#include "modal_driver.h"
#include "temp_dir.h"
#include "pdf_text.h"
#include "window_check.h"
#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W21Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/reply_commands.h"
#include "zephyn/gui/review_commands.h"
#include "zephyn/shell/scripted_prompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

#include <filesystem>

using namespace zephyn;
using namespace zephyn::gui::test;
namespace fs = std::filesystem;

namespace {

// Drives the review window on copies of captures and compares what it shows with what ends up in
// the file. A test either loads a fixture through Opened, which answers prompts from a script,
// starts from the main window's commands through MainWindow, or builds its own window. Modal
// dialogs hold up the action that opens them, so their handlers are queued on a ModalDriver before
// the action is triggered and the results are read afterwards. Files are read back raw, because
// deleting, replacing and queueing again show as marks at the start of an item.
const std::vector<MenuRow> kExpectedMenus = withWindowHelpMenu({
    {0, "&File"},
    {1, "&Save Changes"},
    {1, "&Print Message...", "Ctrl+P", kDisabled},  // until the program connects the report
    {1, "&Delete Message"},
    {1, "&Queue Again", "", kDisabled},  // only for an outgoing item in doubt
    {1, "&Import Message Text...", "Ctrl+I"},
    {1, "&Export Message Text...", "Ctrl+E"},
    {1, "Export &Subject...", "", kDisabled},
    {1, "&1", "Ctrl+W", kDisabled},
    {1, "&2", "", kDisabled},
    {1, "&3", "", kDisabled},
    {1, "&4", "", kDisabled},
    {1, "&5", "", kDisabled},
    {1, "&6", "", kDisabled},
    {1, "&7", "", kDisabled},
    {1, "&8", "", kDisabled},
    {1, "&9", "", kDisabled},
    {1, "E&xit"},
    {0, "&Edit"},
    {1, "Cu&t        Shift-Del"},
    {1, "&Copy     Cntl-Ins"},
    {1, "&Paste    Shift-Ins"},
    {1, "&Delete   Del"},
    {1, "Edit &Undo"},
    {1, "C&lear All"},
    {1, "&Select All"},
    {0, "&Search"},
    {1, "&Find...", "Ctrl+F"},
    {1, "Find &Next...", "F3"},
    {0, "&Message Reply", "", kDisabled},  // until the reply core is there
    {1, "&Compose New...", "Ctrl+N"},
    {1, "Compose to S&ender, New Subject..."},
    {1, "Compose to &Addressee, New Subject..."},
    {1, "&Reply to Sender, Same Subject...", "Ctrl+R"},
    {1, "Reply to A&ddressee, Same Subject..."},
    {1, "Forward As &Mail..."},
    {1, "Forward As &Mail"},
    {2, "&Standard..."},
    {2, "&Receipt Requested..."},
    {1, "&Send Ascii File..."},
    {1, "&Send File"},
    {2, "Ascii - &Standard..."},
    {2, "Ascii - &Receipt Requested..."},
    {2, "&Binary..."},
    {0, "Se&nd", "", kDisabled},
    {1, "&Standard", "Ctrl+S"},
    {1, "&Unformated", "Ctrl+U"},
    {1, "&Private", "Ctrl+V"},
    {1, "&Both Pri/Unf", "Ctrl+B"},
    {1, "&Receipt Requested", "Ctrl+Q"},
    {1, "Send as &Mail", "Ctrl+M"},
    {1, "Change &Destination...", "Ctrl+D"},
    {1, "&Cancel", "Ctrl+Z"},
    {0, "&Address Book", "", kDisabled},  // until the program connects it
    {1, "Save &Sender's Address..."},
    {1, "Save &Addressee's Address..."},
    {1, "Save &Both Addresses..."},
    {1, "&Edit Address Book...", "Ctrl+A"},
    {0, "&Options"},
    {1, "&Confirm Deletes?", "", kCheckable},
    {1, "&Prompt Address Save?", "", kCheckable},
    {1, "&Reset Reply Area?", "", kCheckable},
    {1, "&Alternate Format?", "", kCheckable},
    {1, "Show Message &List?", "", kCheckable | kChecked},
    {1, "&Button Bar Position"},
    {2, "&Top", "", kCheckable | kChecked},
    {2, "&Middle", "", kCheckable},
    {2, "&Bottom", "", kCheckable},
});

// Names the original in the source tree. Tests that delete, purge or store work on a copy in a
// temporary home; a test that opens this path directly must not flag anything, or closing would
// write into the fixture.
std::string fixture(const std::string& name) {
  return std::string(ZEPHYN_SOURCE_DIR) + "/library/tests/data/messages/" + name;
}

std::string readAll(const std::string& path) { return zephyn::testing::readText(path); }

// A closed help window may still be among the top-level widgets, so visibility decides and not
// mere existence.
bool helpShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<gui::HelpBrowser*>(w) && w->isVisible()) return true;
  return false;
}

// Returns the first visible review window, or null. Tests that wait for a window to close poll
// this until it is null, and they close one before opening the next, since with two on screen the
// result would depend on the widget order.
gui::W43Form* openReviewWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<gui::W43Form*>(w); r && r->isVisible()) return r;
  return nullptr;
}

// The main window as the program sets it up, WRITERS selected, with a capture the simulated
// service wrote as the forum's messages.
struct MainWindow {
  // Members are destroyed in reverse order: the form goes before the context it was built on, and
  // the temporary home goes last.
  TestHome home;
  std::unique_ptr<gui::DesktopContext> context;
  std::unique_ptr<gui::W11Form> form;
  std::string capture;
  MainWindow() {
    context = home.desktopContext();
    form = std::make_unique<gui::W11Form>(*context);
    form->load();
    gui::connectReviewCommands(*form, *context);
    form->show();
    form->forums().select(form->forums().find("WRITERS"));
    // The path depends on the selected forum and the result is dereferenced, so select() has to
    // come first. The directory is created next because copy_file does not create missing parents.
    capture = *gui::selectedForumFile(*form, *context, shell::ForumFile::MessageCapture);
    fs::create_directories(fs::path(capture).parent_path());
    fs::copy_file(std::string(ZEPHYN_SOURCE_DIR) + "/program/gui/tools/data/WRITERS.MSG", capture);
  }
};

// The union of what a widget painted since the last clear().
class PaintedRegion : public QObject {
 public:
  // Qt drops the filter when this object is destroyed, so a local instance may go out of scope
  // before the widget does.
  explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
  void clear() { region_ = QRegion(); }
  const QRegion& region() const { return region_; }

 protected:
  // Adds up the regions because one change can arrive as several partial paint events. Returning
  // false lets the widget handle the event, so watching does not stop it from painting.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) region_ += static_cast<QPaintEvent*>(e)->region();
    return false;
  }

 private:
  QRegion region_;
};

// A window on a copy of a fixture, loaded, with scripted answers.
struct Opened {
  // Declaration order matters here: the context is initialized from home.path(), and the window
  // comes last so that it is destroyed while the context and the prompter it was given still
  // exist.
  TestHome home;
  gui::DesktopContext context{home.path()};
  shell::ScriptedPrompter prompter;
  std::string path;
  std::unique_ptr<gui::W43Form> window;

  Opened(const std::string& name, review::MessageKind kind) : path(home.file("REVIEW.MSG")) {
    fs::copy_file(fixture(name), path, fs::copy_options::overwrite_existing);
    reopen(kind);
  }
  // Loads the file afresh in a new window, and the assignment destroys the old one. Pointers
  // obtained through child() or menuAction() before this call are dangling after it, so tests
  // fetch them again. It also picks up text a test has written to `path` since the last load.
  void reopen(review::MessageKind kind) {
    window = std::make_unique<gui::W43Form>(context, path, kind);
    window->setPrompter(&prompter);
    // The spy is connected before open(), and wait() needs the signal to arrive while it runs, so
    // loading must finish through the event loop and not inside open().
    QSignalSpy done(window.get(), &gui::W43Form::loadFinished);
    window->show();
    window->open();
    // QVERIFY returns from reopen() only. The failure is recorded, but the constructor and the
    // test body that called it carry on.
    QVERIFY(done.wait(10000));
    // Delivers what is still queued after loadFinished, so that a test starts from a settled
    // window.
    QCoreApplication::processEvents();
  }
  template <typename T>
  T* child(const char* name) {
    return window->findChild<T*>(name);
  }
  QString text(const char* label) { return child<QLabel>(label)->text(); }
  void trigger(const char* action) { window->menuAction(action)->trigger(); }
  // Takes the first exact match in the window's order, or count() when there is none. After an
  // item is replaced this finds the live version, because the reloaded index no longer holds the
  // one marked as deleted.
  size_t entryWithSubject(std::string_view subject) {
    for (size_t i = 0; i < window->core()->count(); ++i)
      if (window->core()->index().subject(i) == subject) return i;
    return window->core()->count();
  }
};

// The outbox window with its reply core and its list up, "Upload" flagged for deletion and "New
// topic" shown (open in the reply area): the item count, the list and the position text then.
struct NewTopicShown {
  int items = 0;
  QTreeView* list = nullptr;  // none when the list did not come up
  QString sbCount;
};
// The reply core gets the window's own file as its outbox, so whatever a test stores lands in the
// file on display and must show up there. When the list does not fill in time, `list` stays null;
// callers check it before they use anything else.
NewTopicShown showNewTopicWithUploadFlagged(Opened& o) {
  gui::attachReplyCore(*o.window, o.context, {o.path, false, ""});
  NewTopicShown shown;
  shown.items = static_cast<int>(o.window->core()->count());
  auto* list = o.child<QTreeView>("MessageList");
  if (!QTest::qWaitFor([&] { return list->model() && list->model()->rowCount() == shown.items; })) return shown;
  shown.list = list;
  // The delete box belongs to the message shown, so "Upload" is flagged while it is up and only
  // then is "New topic" shown. The flag is still in the window alone at this point, which lets
  // callers see whether a reload keeps it.
  o.window->showMessage(o.entryWithSubject("Upload"));
  o.child<QCheckBox>("DeleteBox")->setChecked(true);
  o.window->showMessage(o.entryWithSubject("New topic"));
  shown.sbCount = o.text("SBCount");
  return shown;
}

}  // namespace

class W43FormTest : public QObject {
  Q_OBJECT

 private slots:
  void menusAndCaptionsMatchTheTable() {
    Opened o("forum.cap", review::MessageKind::Forum);
    // No reply core, address book or report is connected to this window, so the table expects the
    // menus that depend on them to be disabled.
    ZEPHYN_EXPECT_NO_DIFFERENCES(menuDifferences(o.window->menuBar(), kExpectedMenus));
    ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(
        o.window.get(), {{"W43FORM", "Welcome"},
                         {"CmdNext", "&Next"},
                         {"CmdPrior", "&Prior", kDisabled},
                         {"DeleteBox", "&DELETE: "},
                         {"SBCount", "1 of 5"},
                         {"Header0", "08-Feb-92  09:00:00"},
                         {"Header1", "Welcome"},
                         {"Header2", "All"},
                         {"Header3", "System"},
                         {"LSection", "-1/Forum Announcement"},
                         {"TextTitle0", "Received From:  System  -  Subject:  Welcome"}}));
    QVERIFY(o.child<QScrollBar>("MsgSBar"));
    // The scroll bar's value is a message index counted from zero: five messages give a maximum of
    // 4, while SBCount counts from one.
    QCOMPARE(o.child<QScrollBar>("MsgSBar")->maximum(), 4);
    o.trigger("actionContents");
    // The help window is looked for among all top-level widgets and would outlive this test, so it
    // is closed again before the next one runs.
    QTRY_VERIFY(helpShown());
    gui::closeHelp();
  }

  void sbCountWithAndWithoutANumber() {
    Opened o("forum.cap", review::MessageKind::Forum);
    QCOMPARE(o.text("SBCount"), QString("1 of 5"));  // the forum's notice has no number
    // Index 3 is the fourth message, hence "4 of 5". The title puts the number replied to in front
    // of the subject and repeats it after the arrow: #123457 answers #123456.
    o.child<QScrollBar>("MsgSBar")->setValue(3);
    QCOMPARE(o.text("SBCount"), QString("#123457 - 4 of 5"));
    QCOMPARE(o.window->windowTitle(), QString("#123456-Printer setup - #123457 --> 123456"));
    QTest::mouseClick(o.child<QPushButton>("CmdPrior"), Qt::LeftButton);
    QCOMPARE(o.text("SBCount"), QString("#123456 - 3 of 5"));
    // From the third message two clicks lead to the fifth and last, where Next has to be disabled
    // as there is nothing to move on to.
    QTest::mouseClick(o.child<QPushButton>("CmdNext"), Qt::LeftButton);
    QTest::mouseClick(o.child<QPushButton>("CmdNext"), Qt::LeftButton);
    QCOMPARE(o.text("SBCount"), QString("#123470 - 5 of 5"));
    QVERIFY(!o.child<QPushButton>("CmdNext")->isEnabled());

    // Mail shows its position without a number. This window has a temporary home and context of
    // its own, so the forum window beside it does not interfere.
    Opened mail("mail.cap", review::MessageKind::Mail);
    QVERIFY(mail.text("SBCount").endsWith(" of 3"));
    QVERIFY(!mail.text("SBCount").startsWith("#"));
  }

  void anOutgoingItemInDoubtIsShownAndQueuedAgain() {
    Opened o("outbox.cap", review::MessageKind::Outbox);
    // Replaces the copied fixture with two items that differ in their mark: ~X is waiting, ~x is
    // in doubt. The window has already loaded the old text, so only the reopen below makes it see
    // these.
    zephyn::testing::writeText(
        o.path, "\r\n~X\tCompose\t3\t0\t0\t0\t04-05-1995\t10:05:00\tStill waiting\tAll\tPat\tForms\t\t\r\nQueued.\r\n"
                "\r\n~x\tReply\t2\t1204\t1204\t0\t04-05-1995\t10:00:00\tSonnet form\tJane\tPat\tPoetry\t\t\r\n"
                "Confirmed, the answer lost.\r\n");
    o.reopen(review::MessageKind::Outbox);
    QAction* queueAgain = o.window->menuAction("actionQueueAgain");
    o.window->showMessage(o.entryWithSubject("Still waiting"));
    QVERIFY(!queueAgain->isEnabled());
    QCOMPARE(o.text("MsgInfo"), QString());
    o.window->showMessage(o.entryWithSubject("Sonnet form"));
    QVERIFY(queueAgain->isEnabled());
    QVERIFY(o.text("MsgInfo").startsWith("IN DOUBT"));
    // Queueing again takes effect at once, without closing the window: the mark in the file goes
    // from ~x back to ~X, the command is disabled and the notice disappears. The check for
    // "\n~X\tReply" can only match the rewritten item, since the waiting one is a Compose.
    queueAgain->trigger();
    QVERIFY(!queueAgain->isEnabled());
    QCOMPARE(o.text("MsgInfo"), QString());
    std::string after = readAll(o.path);
    QVERIFY(after.find("\n~X\tReply\t2\t1204") != std::string::npos);
    QVERIFY(o.prompter.questions().empty());
  }

  // An item line cut short (eleven fields) is listed, shown with its own header and no text, and
  // said to be incomplete; the item after it keeps its own; the file is left as it is.
  void anItemLineCutShortIsShownAsItsOwnAndIncomplete() {
    Opened o("outbox.cap", review::MessageKind::Outbox);
    // The first line stops after eleven tab-separated fields, the mark included. The second has
    // fourteen: the same eleven, then the section name and two empty fields. A reader that went on
    // past the line's end to fill the gap would take fields or text from the next item.
    const std::string content =
        "\r\n~X\tCompose\t3\t0\t0\t0\t04-05-1995\t10:05:00\tCut short\tAll\tPat\r\nIts own text.\r\n"
        "\r\n~X\tCompose\t2\t0\t0\t0\t04-05-1995\t10:10:00\tWhole one\tJane\tPat\tPoetry\t\t\r\nThe whole text.\r\n";
    zephyn::testing::writeText(o.path, content);
    o.reopen(review::MessageKind::Outbox);
    QVERIFY(o.text("SBCount").endsWith(" of 2"));
    o.window->showMessage(o.entryWithSubject("Cut short"));
    QCOMPARE(o.text("Header1"), QString("Cut short"));
    QVERIFY(!o.text("Header2").contains("Jane"));
    QVERIFY(!o.child<QPlainTextEdit>("MsgText")->toPlainText().contains("The whole text."));
    QVERIFY(o.text("MsgInfo").startsWith("INCOMPLETE"));
    o.window->showMessage(o.entryWithSubject("Whole one"));
    QCOMPARE(o.text("Header1"), QString("Whole one"));
    QVERIFY(o.child<QPlainTextEdit>("MsgText")->toPlainText().contains("The whole text."));
    QCOMPARE(o.text("MsgInfo"), QString());
    // Showing a damaged item must not repair it: the file has to be the same byte for byte.
    QCOMPARE(readAll(o.path), content);
    QVERIFY(o.prompter.questions().empty());
  }

  void deletingTheFirstMessageOfTheFile() {
    Opened o("forum.cap", review::MessageKind::Forum);
    std::string before = readAll(o.path);
    size_t first = before.find("#: 123456");
    // Index positions count from one and string offsets from zero, so the message at offset
    // `first` is looked up as first + 1.
    o.window->showMessage(o.window->core()->index().findPosition(static_cast<uint32_t>(first) + 1));
    QCOMPARE(o.text("SBCount"), QString("#123456 - 3 of 5"));
    o.child<QCheckBox>("DeleteBox")->setChecked(true);
    o.window->close();  // "&Confirm Deletes?" is off: no question
    QVERIFY(o.prompter.questions().empty());
    std::string after = readAll(o.path);
    // Deleting overwrites the three bytes "#: " with "~D" and a tab. Nothing moves, so the size
    // stays the same and the positions of the other messages remain valid; only a purge makes the
    // file shorter.
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.substr(first, 3), std::string("~D\t"));
    o.reopen(review::MessageKind::Forum);
    QCOMPARE(o.text("SBCount"), QString("1 of 4"));
  }

  void saveChangesDeletesAtOnceAndTheMessageStillShowsAsItWas() {
    Opened o("forum.cap", review::MessageKind::Forum);
    o.window->showMessage(o.entryWithSubject("Gardening tools"));
    o.child<QCheckBox>("DeleteBox")->setChecked(true);
    // Writes the deletion while the window stays open, unlike the test above, where closing does
    // it.
    o.trigger("actionSaveChanges");
    QVERIFY(readAll(o.path).find("~D\t123460") != std::string::npos);
    // Going away and back makes the window build its display of the message again. The deleted
    // message has to appear with its own header, the box ticked, and the box disabled because the
    // mark is already in the file.
    o.child<QPushButton>("CmdNext")->click();
    o.child<QPushButton>("CmdPrior")->click();
    QCOMPARE(o.text("Header1"), QString("Gardening tools"));
    QVERIFY(o.child<QCheckBox>("DeleteBox")->isChecked());
    QVERIFY(!o.child<QCheckBox>("DeleteBox")->isEnabled());
  }

  void confirmedDeletesAskAndNoKeepsTheFile() {
    Opened o("forum.cap", review::MessageKind::Forum);
    // The option is off to begin with, so one trigger turns it on.
    o.trigger("actionConfirmDeletes");
    o.child<QCheckBox>("DeleteBox")->setChecked(true);
    // The answer has to be in the script before close(), because the question is asked during it.
    // After "&No" the flagged message must be left alone, which the comparison with the untouched
    // fixture shows.
    o.prompter.answer("&No");
    o.window->close();
    QCOMPARE(o.prompter.questions().size(), size_t{1});
    QCOMPARE(QString::fromStdString(o.prompter.questions()[0].title), QString("DELETE MESSAGE(S)"));
    QCOMPARE(readAll(o.path), readAll(fixture("forum.cap")));
    QCOMPARE(QString::fromStdString(o.context.settings.readProgramOption("ConfirmMsgDelete")), QString("1"));
  }

  void alternateFormatAndMessageList() {
    Opened o("forum.cap", review::MessageKind::Forum);
    o.trigger("actionAlternateFormat");
    QVERIFY(o.child<QPlainTextEdit>("MsgText")->toPlainText().startsWith(" [Msg#] 0\n [From] System\n"));
    auto* list = o.child<QTreeView>("MessageList");
    // The list gets its model some time after the load has finished, so it is polled for and not
    // read straight away.
    QTRY_VERIFY(list->model() != nullptr);
    QCOMPARE(list->model()->rowCount(), 5);
    // Column 1 holds the sender and column 2 the subject, indented by two spaces for each reply
    // level; four spaces mean the second level.
    QCOMPARE(list->model()->index(4, 2).data().toString(), QString("    Printer setup"));  // a reply's reply
    list->setCurrentIndex(list->model()->index(1, 0));
    QCOMPARE(o.text("Header1"), QString("Gardening tools"));
    QCOMPARE(list->model()->index(1, 1).data().toString(), QString("Pat Example 71234,567"));
    o.trigger("actionMessageList");
    // isHidden() asks about the list's own state, so the check does not depend on whether its
    // parents are on screen.
    QVERIFY(list->isHidden());
  }

  // Tab reaches the message list before the text it shows; the header's labels stay plain until the
  // pointer comes to one, which is then selectable to copy from.
  void tabReachesTheListFirstAndLabelsSelectOnceThePointerComes() {
    Opened o("forum.cap", review::MessageKind::Forum);
    auto* list = o.child<QTreeView>("MessageList");
    auto* text = o.child<QPlainTextEdit>("MsgText");
    o.window->activateWindow();
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QWidget* before = list->previousInFocusChain();
    // Walks back to the nearest widget Tab can stop at, skipping hidden ones and those that do not
    // accept Tab. The focus chain is a ring, so the test for the list itself ends the loop when no
    // other widget qualifies.
    while (before != list && !(before->isVisible() && (before->focusPolicy() & Qt::TabFocus)))
      before = before->previousInFocusChain();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY2(list->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY2(text->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
    for (const char* name : {"Header0", "Header1", "Header2", "Header3", "LSection"}) {
      auto* label = o.child<QLabel>(name);
      QVERIFY2(!(label->textInteractionFlags() & Qt::TextSelectableByMouse), name);
      // Delivers the enter event directly, so the result does not depend on where the real pointer
      // is. The flags are checked before it as well, to prove that the event is what makes the
      // label selectable.
      QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)));
      QApplication::sendEvent(label, &enter);
      QVERIFY2(label->textInteractionFlags() & Qt::TextSelectableByMouse, name);
    }
  }

  // However the person moves (buttons, scroll bar, list), the list's highlighted row is the message
  // shown, and the list repaints it at once, not on the next unrelated repaint.
  void theListHighlightsTheMessageShownWhicheverWayThePersonMoves() {
    Opened o("forum.cap", review::MessageKind::Forum);
    auto* list = o.child<QTreeView>("MessageList");
    QTRY_VERIFY(list->model() && list->model()->rowCount() == 5);
    // An item view paints on its viewport and not on the view widget itself, so that is where the
    // paint events have to be watched.
    PaintedRegion painted(list->viewport());
    // The order matters, as each move starts where the one before ended: to the fourth message, on
    // to the fifth, back to the fourth, then to the list's second row. A reordered or added step
    // must still change the current message, or the check for a move fails.
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"scroll bar", [&] { o.child<QScrollBar>("MsgSBar")->setValue(3); }},
        {"Next", [&] { o.child<QPushButton>("CmdNext")->click(); }},
        {"Prior", [&] { o.child<QPushButton>("CmdPrior")->click(); }},
        {"list", [&] { list->setCurrentIndex(list->model()->index(1, 0)); }},
    };
    for (const auto& [how, move] : moves) {
      // Paints left over from the previous step are delivered before the region is cleared, so
      // that they are not credited to this move.
      QCoreApplication::processEvents();
      painted.clear();
      const size_t before = o.window->core()->current();
      move();
      const size_t now = o.window->core()->current();
      QVERIFY2(now != before, how);
      const QModelIndexList selected = list->selectionModel()->selectedRows();
      QCOMPARE(selected.size(), 1);
      const QRect row = list->visualRect(selected.front());
      // QRegion::contains with a rectangle is true on any overlap, so this asks whether the newly
      // selected row was touched by a repaint. It polls because the paint event comes through the
      // event loop.
      QTRY_VERIFY2(painted.region().contains(row), how);
    }
  }

  // Alt+N is "&Next" (the reply core attached, "Se&nd" claims the letter too): it moves on, and
  // the Send menu stays a keystroke away (Alt, then N). With Next disabled, Alt+N opens the menu.
  void altNMovesToTheNextMessageThoughTheSendMenuSharesTheLetter() {
    Opened o("forum.cap", review::MessageKind::Forum);
    gui::attachReplyCore(*o.window, o.context, {o.home.file("REVIEW.SND"), false, ""});
    // Alt+N is handled as a shortcut of the active window, so the test waits for activation before
    // it sends a key.
    o.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(o.window.get()));
    const size_t count = o.window->core()->count();
    // Five messages take four presses; each one is checked by itself, so a keystroke that opened
    // the menu would fail here and not after the loop.
    for (size_t i = 1; i < count; ++i) {
      QTest::keyClick(o.window.get(), Qt::Key_N, Qt::AltModifier);
      QTRY_COMPARE(o.window->core()->current(), i);
    }
    QVERIFY(!o.child<QPushButton>("CmdNext")->isEnabled());
    QTest::keyClick(o.window.get(), Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QCOMPARE(qobject_cast<QMenu*>(QApplication::activePopupWidget())->title(), QString("Se&nd"));
    // An open popup takes the keyboard and mouse input, so it is closed before the test ends.
    QApplication::activePopupWidget()->close();
  }

  // The scroll bar's slider shows where one is in the file: in a file of five messages it is a
  // fifth of the track, at the start for the first message and at the end for the last.
  void theScrollBarSliderIsOneMessageOfTheFile() {
    Opened o("forum.cap", review::MessageKind::Forum);
    auto* bar = o.child<QScrollBar>("MsgSBar");
    QCOMPARE(bar->maximum() + 1, 5);
    // QScrollBar's own initStyleOption is protected, so the option is filled by hand with the
    // values the style needs to place the slider and the groove. It is a lambda because the
    // rectangles have to be computed again after the bar moves.
    auto sliderAndGroove = [bar] {
      QStyleOptionSlider option;
      option.initFrom(bar);
      option.orientation = bar->orientation();
      option.minimum = bar->minimum();
      option.maximum = bar->maximum();
      option.sliderPosition = bar->sliderPosition();
      option.sliderValue = bar->value();
      option.singleStep = bar->singleStep();
      option.pageStep = bar->pageStep();
      QStyle* style = bar->style();
      return std::pair{style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar),
                       style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar)};
    };
    auto [slider, groove] = sliderAndGroove();
    // A slider of one fifth passes and one of a quarter does not: in a groove of 500 pixels, 100 *
    // 4 is below 500 but 125 * 4 is not. The style gets the share from the page step against the
    // range plus the page step, here 1 of 4 + 1.
    QVERIFY2(slider.width() * 4 < groove.width(), qPrintable(QString("%1 of %2").arg(slider.width()).arg(groove.width())));
    QCOMPARE(slider.left(), groove.left());
    o.child<QPushButton>("CmdNext")->click();
    // Next has moved from index 0 to 1, and one page step moves to 2: the same page step that
    // sizes the slider must also mean a single message.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);  // a click on the track: one message on
    QCOMPARE(o.window->core()->current(), size_t{2});
    bar->setValue(bar->maximum());
    std::tie(slider, groove) = sliderAndGroove();
    QCOMPARE(slider.right(), groove.right());
  }

  // A started reply takes the keyboard (the person types it next); its title names the recipient and
  // the subject, follows "Change &Destination...", and goes once the item is stored.
  void aStartedReplyTakesTheFocusAndItsTitleFollowsTheItem() {
    Opened o("forum.cap", review::MessageKind::Forum);
    gui::attachReplyCore(*o.window, o.context, {o.home.file("REVIEW.SND"), false, ""});
    o.window->showMessage(o.entryWithSubject("Gardening tools"));
    auto* reply = o.child<QPlainTextEdit>("ReplyText");
    ModalDriver modals;
    // The header dialog is modal and trigger() returns only after it closes, so the code that
    // fills it in has to be queued beforehand.
    modals.then([](QWidget* header) {
      typeInto(header, "CSubject", "Gardening tools");
      clickButton(header, "&Ok");
    });
    o.trigger("actionReplyToSender");
    QVERIFY(modals.done());
    // Asks the window for its focus widget and not the application, so the check holds even when
    // the window is not the active one.
    QCOMPARE(o.window->focusWidget(), reply);
    QCOMPARE(o.text("TextTitle1"), QString("Reply To:  71234,567  -  Subject:  Gardening tools"));
    // The header opens a second time for the same item and only the subject is typed over; the
    // recipient has to stay as it was, in the title and in the stored line.
    modals.then([](QWidget* header) {
      typeInto(header, "CSubject", "Rakes");
      clickButton(header, "&Ok");
    });
    o.trigger("actionChangeDestination");
    QVERIFY(modals.done());
    QCOMPARE(o.text("TextTitle1"), QString("Reply To:  71234,567  -  Subject:  Rakes"));
    reply->insertPlainText("The bow rake.");
    o.trigger("actionSendStandard");
    QVERIFY(readAll(o.home.file("REVIEW.SND")).find("\tRakes\t71234,567\t") != std::string::npos);
    // Once the item is stored nothing is being written any more, so the title of the reply area
    // has to be empty.
    QCOMPARE(o.text("TextTitle1"), QString());
  }

  void buttonBarPositions() {
    Opened o("forum.cap", review::MessageKind::Forum);
    auto* column = qobject_cast<QVBoxLayout*>(o.window->centralWidget()->layout());
    QWidget* bar = o.child<QWidget>("MsgControl");
    // The bar's index in the central column is its position: 0 top, 1 middle, 2 bottom. The same
    // number is kept as the setting, so ending on the middle leaves "1".
    QCOMPARE(column->indexOf(bar), 0);
    o.trigger("actionBarBottom");
    QCOMPARE(column->indexOf(bar), 2);
    QVERIFY(o.window->menuAction("actionBarBottom")->isChecked());
    QVERIFY(!o.window->menuAction("actionBarTop")->isChecked());
    o.trigger("actionBarMiddle");
    QCOMPARE(column->indexOf(bar), 1);
    o.window->close();
    QCOMPARE(QString::fromStdString(o.context.settings.readProgramOption("W43ButtonBarPosition")), QString("1"));
  }

  void findAndExport() {
    Opened o("forum.cap", review::MessageKind::Forum);
    // Searches through the core directly, without the dialog. That moves only the core's current
    // message, so the window has to be told to show it.
    QVERIFY(o.window->core()->find("rake", false));
    o.window->showMessage(o.window->core()->current());
    QCOMPARE(o.text("Header1"), QString("Gardening tools"));
    std::string out = o.home.file("SAVED.TXT");
    // The file name is scripted before the export asks for it. Appending through "&1" later needs
    // no second answer, because the entry already names the file.
    o.prompter.chooseNext(shell::FileAnswer{out, false});
    o.trigger("actionExportText");
    QVERIFY(readAll(out).find("What rake do you use?") != std::string::npos);
    QAction* first = o.window->menuAction("actionExport1");
    QVERIFY(first->isEnabled());
    QCOMPARE(first->text(), QString::fromStdString("&1. Append to " + out));
    first->trigger();
    QVERIFY(readAll(out).find("What rake") != readAll(out).rfind("What rake"));  // appended: the message twice
    QCOMPARE(QString::fromStdString(o.prompter.fileRequests()[0].title), QString("Save Message As"));
  }

  void importIntoTheReplyArea() {
    Opened o("mail.cap", review::MessageKind::Mail);
    std::string in = o.home.file("IN.TXT");
    // The stream is a temporary and is closed at the end of the statement, so the text is in the
    // file before the import reads it. The file's CR LF becomes a single newline in the reply
    // area.
    std::ofstream(in) << "Quoted text\r\n";
    o.prompter.chooseNext(shell::FileAnswer{in, false});
    o.trigger("actionImportText");
    QCOMPARE(o.child<QPlainTextEdit>("ReplyText")->toPlainText(), QString("Quoted text\n"));
    QCOMPARE(QString::fromStdString(o.context.settings.readProgramOption("LastMsgImport")), QString::fromStdString(in));
  }

  void anEmptyFileSaysNoRecordFound() {
    TestHome home;
    gui::DesktopContext context{home.path()};
    shell::ScriptedPrompter prompter;
    // The file exists but holds no message, which is a different case from a missing file.
    // loadFinished still has to arrive, the person is told once, and the window closes itself.
    std::ofstream(home.file("EMPTY.MSG")) << "\r\nnothing\r\n";
    gui::W43Form window(context, home.file("EMPTY.MSG"), review::MessageKind::Forum);
    window.setPrompter(&prompter);
    QSignalSpy done(&window, &gui::W43Form::loadFinished);
    window.show();
    window.open();
    QVERIFY(done.wait(10000));
    QCOMPARE(prompter.questions().size(), size_t{1});
    QCOMPARE(QString::fromStdString(prompter.questions()[0].title), QString("NO RECORD FOUND"));
    QCOMPARE(QString::fromStdString(prompter.questions()[0].message),
             QString("No Records Found\n\nPlease Check your Selection Criteria!"));
    QVERIFY(!window.isVisible());
  }

  void sizeAndFontsFromWindowSizing() {
    TestHome home;
    gui::DesktopContext context{home.path()};
    // The stored size has its width second and its height third. In the font entry below, the
    // leading 1 makes the font bold.
    context.settings.file().write("WINDOW SIZING", "W43SzForm", std::string_view("0;700;520;"));
    context.settings.file().write("WINDOW SIZING", "W43SzMsgText", std::string_view("1;0;Courier New;12;"));
    {
      // Size and font are there straight after construction, with neither show() nor open(). The
      // block ends the window's life before the settings are read back.
      gui::W43Form window(context, fixture("forum.cap"), review::MessageKind::Forum);
      QCOMPARE(window.size(), QSize(700, 520));
      QFont font = window.findChild<QPlainTextEdit*>("MsgText")->font();
      QCOMPARE(font.family(), QString("Courier New"));
      QCOMPARE(font.pointSize(), 12);
      QVERIFY(font.bold());
      window.resize(640, 480);
      window.close();
    }
    QCOMPARE(QString::fromStdString(context.settings.file().readString("WINDOW SIZING", "W43SzForm")), QString("0;640;480;"));
    // Fonts are read, never written.
    QCOMPARE(QString::fromStdString(context.settings.file().readString("WINDOW SIZING", "W43SzMsgText")),
             QString("1;0;Courier New;12;"));
  }

  void selectionCriteriaKeepWhatTheyAccept() {
    TestHome home;
    gui::DesktopContext context{home.path()};
    shell::ScriptedPrompter prompter;
    gui::W43Form window(context, fixture("forum.cap"), review::MessageKind::Forum);
    window.setPrompter(&prompter);
    // The selection is set before open(), because it decides which messages the load takes in.
    // SBCount then counts the accepted ones only: one of the fixture's messages is in section 2,
    // so it reads "1 of 1", while the message keeps its own number.
    window.setSelection([](const review::Message& m, uint32_t) { return m.section == 2; });
    QSignalSpy done(&window, &gui::W43Form::loadFinished);
    window.show();
    window.open();
    QVERIFY(done.wait(10000));
    QCOMPARE(window.findChild<QLabel*>("SBCount")->text(), QString("#123460 - 1 of 1"));
    QCOMPARE(window.findChild<QLabel*>("Header1")->text(), QString("Gardening tools"));
    QVERIFY(prompter.questions().empty());
  }

  void purgeWithoutDeletionsAndWithAFileThatCannotBeWritten() {
    TestHome home;
    shell::ScriptedPrompter prompter;
    std::string path = home.file("FORUM.MSG");
    fs::copy_file(fixture("forum.cap"), path);
    // With nothing to remove the purge still succeeds, and the previous file is kept whole as
    // FORUM.BAK.
    QVERIFY(gui::purgeMessageFile(nullptr, prompter, path, review::MessageKind::Forum));
    QCOMPARE(readAll(home.file("FORUM.BAK")), readAll(fixture("forum.cap")));
    QVERIFY(readAll(path).find("\r\n   07-Feb-92 14:05:38\r\nSb: Printer setup\r\n") != std::string::npos);
    std::string purged = readAll(path);
    // A directory occupies the name FORUM.$$$, so no file can be created under it and the purge
    // has to fail. The person is told why, and the message file must be exactly what the first
    // purge left.
    fs::create_directory(home.file("FORUM.$$$"));
    QVERIFY(!gui::purgeMessageFile(nullptr, prompter, path, review::MessageKind::Forum));
    QCOMPARE(prompter.questions().size(), size_t{1});
    QCOMPARE(QString::fromStdString(prompter.questions()[0].title), QString("PURGE ERROR: FORUM.MSG"));
    QVERIFY(QString::fromStdString(prompter.questions()[0].message).startsWith("Operation aborted due to:\n"));
    QCOMPARE(readAll(path), purged);
  }

  void selectingThroughTheCriteriaDialogOpensOnlyTheMatchingMessages() {
    MainWindow w;
    ModalDriver modals;
    QString title, received;
    // The handler fills in the criteria while trigger() below is waiting for the dialog, and
    // copies out what is checked later, since the dialog may be gone by then. "tom*" matches "Tom
    // Verse", so the sender pattern ignores case and the star stands for the rest of the name.
    modals.then([&](QWidget* filter) {
      title = filter->windowTitle();
      received = filter->findChild<QLineEdit*>("FilterDate1_7")->text();  // "Date Received" offers the capture's date
      typeInto(filter, "FilterData0", "ALL");
      typeInto(filter, "FilterData2", "tom*");
      clickButton(filter, "&Ok");
    });
    w.form->menuAction("actionSelectMessages")->trigger();
    // The dialog is over when trigger() returns, but the window loads through the event loop. The
    // core has to exist and loading has to be finished before the count means anything.
    QTRY_VERIFY(openReviewWindow() && openReviewWindow()->core() && !openReviewWindow()->loading());
    gui::W43Form* review = openReviewWindow();
    QCOMPARE(modals.seen(), QStringList{"Filter"});
    QCOMPARE(title, QString("WRITERS - Message Selection Criteria"));
    QCOMPARE(received, QString("12-20-26"));
    review::ReviewCore& core = *review->core();
    QCOMPARE(core.count(), size_t{3});
    for (size_t i = 0; i < core.count(); ++i) QVERIFY(core.header(i).sender.rfind("Tom Verse", 0) == 0);
    QVERIFY(review->findChild<QLabel*>("SBCount")->text().endsWith("1 of 3"));
    QVERIFY2(review->menuAction("menuMessageReply")->isEnabled(), "replies work on a selection too");

    // "Save &Sender's Address..." offers the sender for adding; "&Ok" writes it to the book.
    QString caption, name, id;
    // The sender "Tom Verse 70000,444" has to arrive split into name and number; the book stores
    // them the other way round, as number=name.
    modals.then([&](QWidget* entry) {
      caption = entry->windowTitle();
      name = entry->findChild<QLineEdit*>("UserName")->text();
      id = entry->findChild<QLineEdit*>("UserId")->text();
      clickButton(entry, "&Ok");
    });
    review->menuAction("actionSaveSender")->trigger();
    QCOMPARE(caption, QString("Add To Address Book"));
    QCOMPARE(name, QString("Tom Verse"));
    QCOMPARE(id, QString("70000,444"));
    QVERIFY2(readAll(w.home.file("ADDRESS.CFG")).find("70000,444=Tom Verse") != std::string::npos,
             readAll(w.home.file("ADDRESS.CFG")).c_str());
    review->close();

    // Cancel opens nothing.
    modals.then([](QWidget* filter) { clickButton(filter, "&Cancel"); });
    w.form->menuAction("actionSelectMessages")->trigger();
    QTRY_VERIFY(modals.done());
    // Gives a window whose opening was only queued the chance to appear, so that finding none
    // really means Cancel opened nothing.
    QCoreApplication::processEvents();
    QVERIFY(openReviewWindow() == nullptr);

    // Criteria that take nothing: "NO RECORD FOUND", and the window closes.
    QString noRecord;
    modals.then([](QWidget* filter) {
      typeInto(filter, "FilterData0", "ALL");
      typeInto(filter, "FilterData1", "no such subject*");
      clickButton(filter, "&Ok");
    });
    // This window was not given a scripted prompter, so its message is a real box. The box is the
    // second modal dialog, after the criteria, and takes the second handler in the queue.
    modals.then([&](QWidget* box) {
      noRecord = box->windowTitle();
      clickButton(box, "&Ok");
    });
    w.form->menuAction("actionSelectMessages")->trigger();
    QTRY_VERIFY(modals.done());
    QCOMPARE(noRecord, QString("NO RECORD FOUND"));
    QTRY_VERIFY(openReviewWindow() == nullptr);
  }

  void purgingThroughTheCriteriaDialogLeavesOutWhatTheyTake() {
    MainWindow w;
    // Read before any command runs. It serves twice: the refused purge must leave the file equal
    // to it, and the later purge must leave it whole in the backup.
    const std::string original = readAll(w.capture);
    ModalDriver modals;
    // Not while a review window is open on the file: its deletions would land on moved messages.
    w.form->menuAction("actionLatestMessages")->trigger();
    QTRY_VERIFY(openReviewWindow() && openReviewWindow()->core());
    QString refused;
    // Two handlers, because the refusal comes only after the criteria have been accepted: first
    // the filter, then the error box.
    modals.then([](QWidget* filter) {
      typeInto(filter, "FilterData0", "3");
      clickButton(filter, "&Ok");
    });
    modals.then([&](QWidget* box) {
      refused = box->windowTitle();
      clickButton(box, "&Ok");
    });
    w.form->menuAction("actionPurgeMessages")->trigger();
    QTRY_VERIFY(modals.done());
    QCOMPARE(refused, QString("PURGE ERROR: WRITERS.MSG"));
    QCOMPARE(readAll(w.capture), original);
    openReviewWindow()->close();
    // The purge is refused for as long as a window is open on the file, so the second attempt has
    // to wait until it is gone.
    QTRY_VERIFY(openReviewWindow() == nullptr);

    QString heading;
    modals.then([&](QWidget* filter) {
      heading = filter->findChild<QLabel*>("FormPanel")->text();
      typeInto(filter, "FilterData0", "3");  // section 3: the fiction messages
      clickButton(filter, "&Ok");
    });
    w.form->menuAction("actionPurgeMessages")->trigger();
    QTRY_VERIFY(modals.done());
    QCOMPARE(heading, QString("Purge Messages Records Based On"));
    // The end of the dialog is not yet the end of the purge, so the test waits for the backup
    // before it reads either file.
    QTRY_VERIFY(fs::exists(fs::path(w.capture).replace_extension(".BAK")));
    QCOMPARE(readAll(fs::path(w.capture).replace_extension(".BAK").string()), original);
    // Here the criteria name what is removed, the reverse of selecting: everything in section 3
    // goes, while the other sections' messages and the session's heading line stay.
    const std::string purged = readAll(w.capture);
    QVERIFY(purged.find("Sb: Sonnet form") != std::string::npos);
    QVERIFY(purged.find("Sb: #1204-Sonnet form") != std::string::npos);
    QVERIFY2(purged.find("S3/Fiction") == std::string::npos, purged.c_str());
    QVERIFY(purged.find("<1BOF;ZPHN100;READ;20-Dec-26;15:19:58;WRITERS>") != std::string::npos);
  }

  // "&Create E-Mail..." before any mail came in: the window on the missing capture stays open for
  // the new mail (its header dialog is up while the load finds nothing), and the mail is stored.
  void composingMailWithNoMailReceivedYetStaysOpenForTheMail() {
    MainWindow w;
    gui::connectReplyCommands(*w.form, *w.context);
    const std::string mail = gui::mailAreaFile(*w.context, shell::MailFile::Capture);
    // The case depends on there being no mail file at all; MainWindow puts only the forum's
    // capture in place.
    QVERIFY(!fs::exists(mail));
    ModalDriver modals;
    modals.then([](QWidget* header) {
      // Keeps the dialog open until the load behind it has finished, which is the order this test
      // is about: the window learns that there is nothing to show while a mail is already being
      // written, and must not close because of it.
      QTRY_VERIFY(openReviewWindow() && openReviewWindow()->core());  // the load is done, empty
      typeInto(header, "CSubject", "Seed list");
      typeInto(header, "CId", "70000,222");
      clickButton(header, "&Ok");
    });
    w.form->menuAction("actionCreateMail")->trigger();
    QTRY_VERIFY(modals.done());
    QCoreApplication::processEvents();
    gui::W43Form* review = openReviewWindow();
    QVERIFY(review);
    QCOMPARE(review->findChild<QLabel*>("SBCount")->text(), QString("0 of 0"));
    for (const char* nothingToDo : {"CmdNext", "CmdPrior", "DeleteBox", "MsgSBar"})
      QVERIFY2(!review->findChild<QWidget*>(nothingToDo)->isEnabled(), nothingToDo);
    // The header was the only dialog. A second entry would mean the empty load had put up its
    // message.
    QVERIFY(modals.seen().size() == 1);  // no "NO RECORD FOUND"
    review->findChild<QPlainTextEdit*>("ReplyText")->insertPlainText("Sweet peas, runner beans.");
    review->menuAction("actionSendStandard")->trigger();
    const std::string outbox = readAll(gui::mailAreaFile(*w.context, shell::MailFile::Outbox));
    QVERIFY2(outbox.find("\tSeed list\t70000,222\t") != std::string::npos, outbox.c_str());
    QVERIFY(outbox.find("Sweet peas, runner beans.") != std::string::npos);
    review->close();
  }

  // "&Create New Message..." on a forum before its first session: nothing captured and no section
  // names, so the section is typed into the header, and the message is stored with it.
  void aNewForumMessageBeforeTheFirstSessionTakesATypedSection() {
    MainWindow w;
    gui::connectReplyCommands(*w.form, *w.context);
    // MainWindow has copied a capture into place; it is taken away again, and the section names
    // too, to get back to a forum that has had no session.
    fs::remove(w.capture);
    const std::string sections = *gui::selectedForumFile(*w.form, *w.context, shell::ForumFile::SectionNames);
    fs::remove(sections);
    ModalDriver modals;
    modals.then([](QWidget* header) {
      // Asks for a line edit by type, so the lookup also checks that the section can be typed
      // here. In a lambda QVERIFY leaves only the lambda; the dialog would then still be open.
      auto* section = header->findChild<QLineEdit*>("CSection");
      QVERIFY(section);
      QTest::keyClicks(section, "2 Poetry");
      typeInto(header, "CSubject", "Villanelles");
      typeInto(header, "CNam", "All");
      clickButton(header, "&Ok");
    });
    w.form->menuAction("actionCreateMessage")->trigger();
    QTRY_VERIFY(modals.done());
    QCoreApplication::processEvents();
    QCOMPARE(modals.seen().size(), 1);  // no refusal, no "NO RECORD FOUND"
    gui::W43Form* review = openReviewWindow();
    QVERIFY(review);
    review->findChild<QPlainTextEdit*>("ReplyText")->insertPlainText("Nineteen lines, two rhymes.");
    review->menuAction("actionSendStandard")->trigger();
    const std::string outbox = readAll(*gui::selectedForumFile(*w.form, *w.context, shell::ForumFile::Outbox));
    // The typed "2 Poetry" is stored in two places: the number as the third field of the item
    // line, and the name after the addressee and the writer.
    QVERIFY2(outbox.find("~X\tCompose\t2\t0\t0\t0\t") != std::string::npos, outbox.c_str());
    QVERIFY2(outbox.find("\tVillanelles\tAll\t") != std::string::npos, outbox.c_str());
    QVERIFY2(outbox.find("\tPoetry\t\t\r\nNineteen lines, two rhymes.") != std::string::npos, outbox.c_str());
    review->close();
  }

  void theMailAreasSelectionAndPurgeHaveNoSectionsRow() {
    MainWindow w;
    const std::string mail = gui::mailAreaFile(*w.context, shell::MailFile::Capture);
    fs::create_directories(fs::path(mail).parent_path());
    fs::copy_file(fixture("mail.cap"), mail);
    ModalDriver modals;
    QString title;
    // Starts as true so that the test fails if the handler never runs. For mail the sections field
    // must not exist at all, not merely be hidden.
    bool sectionsShown = true;
    modals.then([&](QWidget* filter) {
      title = filter->windowTitle();
      sectionsShown = filter->findChild<QLineEdit*>("FilterData0") != nullptr;
      // A star on both sides finds the word anywhere in the sender; one mail matches, and the
      // message itself has to say that it came from the Internet.
      typeInto(filter, "FilterData2", "*INTERNET*");
      clickButton(filter, "&Ok");
    });
    w.form->menuAction("actionSelectMail")->trigger();
    QTRY_VERIFY(openReviewWindow() && openReviewWindow()->core() && !openReviewWindow()->loading());
    QCOMPARE(title, QString("CompuServe E-Mail Selection Criteria"));
    QVERIFY(!sectionsShown);
    QCOMPARE(openReviewWindow()->core()->count(), size_t{1});
    QVERIFY(openReviewWindow()->core()->message().internetMail());
    openReviewWindow()->close();

    modals.then([](QWidget* filter) {
      // The same field now chooses what to remove. The meeting mail is gone from the file and the
      // lunch mail, which the pattern does not match, is still there.
      typeInto(filter, "FilterData2", "John*");
      clickButton(filter, "&Ok");
    });
    w.form->menuAction("actionPurgeMail")->trigger();
    QTRY_VERIFY(modals.done());
    const std::string purged = readAll(mail);
    QVERIFY2(purged.find("Subj: #12-Meeting") == std::string::npos, purged.c_str());
    QVERIFY(purged.find("Subj: Lunch") != std::string::npos);
  }

  void anOutgoingItemOpensForEditingAndAChangedOneIsReplacedOnLeaving() {
    Opened o("outbox.cap", review::MessageKind::Outbox);
    const size_t items = o.window->core()->count();
    // The reply core is given the file the window shows. That is why showing an outgoing item
    // opens its text for editing, and why a changed version goes into this very file.
    gui::attachReplyCore(*o.window, o.context, {o.path, false, ""});
    o.window->showMessage(o.entryWithSubject("New topic"));
    auto* reply = o.child<QPlainTextEdit>("ReplyText");
    QCOMPARE(reply->toPlainText(), QString("Body of the new topic.\n"));
    QCOMPARE(o.text("TextTitle1"), QString("Compose To:  All  -  Subject:  New topic"));
    // Unchanged: moving on asks nothing.
    ModalDriver modals;
    o.child<QPushButton>("CmdNext")->click();
    o.child<QPushButton>("CmdPrior")->click();
    QVERIFY(modals.seen().isEmpty());
    QCOMPARE(o.text("Header1"), QString("New topic"));
    // Changed: "Save Changes?", and Yes replaces the stored version.
    reply->moveCursor(QTextCursor::End);
    reply->insertPlainText("One more line.");
    QString asked;
    modals.then([&](QWidget* box) {
      asked = box->windowTitle();
      clickButton(box, "&Yes");
    });
    // Leaving a changed item asks first and stores before moving on. The stored version gets the
    // ~D mark where it stands and the new one is appended, so the item line is then in the file
    // twice, which the comparison of find and rfind shows.
    o.child<QPushButton>("CmdNext")->click();
    QCOMPARE(asked, QString("Save Changes?"));
    const std::string outbox = readAll(o.path);
    QVERIFY2(outbox.find("~D\tCompose\t2\t0\t0\t0\t02-11-1992\t09:00:00\tNew topic") != std::string::npos, outbox.c_str());
    QVERIFY2(outbox.find("\tNew topic\tAll\t") != outbox.rfind("\tNew topic\tAll\t"), "the new version appended");
    QVERIFY(outbox.find("Body of the new topic.\r\nOne more line.") != std::string::npos);
    // The index was loaded again: the entry before is the new version, live, without reopening.
    QCOMPARE(o.window->core()->count(), items);
    // The new version is last in the file but keeps its place in the window: one step back from
    // the next item leads to it.
    o.child<QPushButton>("CmdPrior")->click();
    QCOMPARE(o.text("Header1"), QString("New topic"));
    QVERIFY(o.child<QPlainTextEdit>("MsgText")->toPlainText().contains("One more line."));
    QVERIFY(!o.child<QCheckBox>("DeleteBox")->isChecked());
    QVERIFY(o.child<QCheckBox>("DeleteBox")->isEnabled());
    QCOMPARE(reply->toPlainText(), QString("Body of the new topic.\nOne more line.\n"));
  }

  // "Se&nd" on an opened item replaces it; the window stays on it and shows the new text at once,
  // in the message area and the list, and other items keep their deletion flags.
  void aReplacedOutgoingItemShowsItsNewVersionWithoutReopening() {
    Opened o("outbox.cap", review::MessageKind::Outbox);
    const auto [items, list, before] = showNewTopicWithUploadFlagged(o);
    QVERIFY(list);
    auto* reply = o.child<QPlainTextEdit>("ReplyText");
    reply->moveCursor(QTextCursor::End);
    reply->insertPlainText("Sent as changed.");
    // Nothing is queued on this driver; it is there to record any dialog, since sending an opened
    // item must not ask whether to save.
    ModalDriver modals;
    o.trigger("actionSendStandard");
    QVERIFY2(modals.seen().isEmpty(), qPrintable(modals.seen().join(", ")));

    // One version leaves the index and one enters it, so the number of items, the position text
    // and the scroll range stay as they were.
    QCOMPARE(static_cast<int>(o.window->core()->count()), items);
    QCOMPARE(o.text("Header1"), QString("New topic"));
    QCOMPARE(o.text("SBCount"), before);
    QVERIFY(o.child<QPlainTextEdit>("MsgText")->toPlainText().contains("Sent as changed."));
    QVERIFY(!o.child<QCheckBox>("DeleteBox")->isChecked());
    QVERIFY(o.child<QCheckBox>("DeleteBox")->isEnabled());
    QVERIFY(reply->toPlainText().contains("Sent as changed."));  // the shown item is open again
    const QModelIndex row = list->currentIndex();
    QCOMPARE(list->model()->rowCount(), items);
    QCOMPARE(list->model()->index(row.row(), 2).data().toString(), QString("New topic"));
    QCOMPARE(o.child<QScrollBar>("MsgSBar")->maximum(), items - 1);
    // The single flag is the one on "Upload", set before the reload. The replaced version must not
    // be counted as flagged.
    QCOMPARE(o.window->core()->flaggedCount(), size_t{1});

    // Changed again and left through the list: replaced once more, and the row clicked is shown.
    reply->moveCursor(QTextCursor::End);
    reply->insertPlainText("Changed twice.");
    modals.then([](QWidget* box) { clickButton(box, "&Yes"); });
    QModelIndex uploadRow;
    for (int r = 0; r < list->model()->rowCount(); ++r)
      if (list->model()->index(r, 2).data().toString() == "Upload") uploadRow = list->model()->index(r, 0);
    QVERIFY(uploadRow.isValid());
    // Choosing the row first asks, then stores and reloads the list, and only then shows a
    // message. The window therefore has to remember which item was clicked, as the list it was
    // clicked in has been rebuilt meanwhile.
    list->setCurrentIndex(uploadRow);
    QVERIFY(modals.done());
    QCOMPARE(o.text("Header1"), QString("Upload"));
    QVERIFY(o.child<QCheckBox>("DeleteBox")->isChecked());  // its flag was kept through both reloads
    QCOMPARE(static_cast<int>(o.window->core()->count()), items);
    o.window->showMessage(o.entryWithSubject("New topic"));
    QVERIFY(o.child<QPlainTextEdit>("MsgText")->toPlainText().contains("Sent as changed.\nChanged twice."));
    const std::string outbox = readAll(o.path);
    // Two replacements leave two marked versions, the original and the first change; the second
    // change is the live one.
    size_t deleted = 0;
    for (size_t at = outbox.find("~D\tCompose"); at != std::string::npos; at = outbox.find("~D\tCompose", at + 1)) ++deleted;
    QCOMPARE(deleted, size_t{2});
  }

  // An item composed in the window over the outgoing file is listed as soon as it is stored; the
  // item shown stays, and so do the other items' deletion flags.
  void aNewItemComposedInTheOutboxWindowIsListedAtOnce() {
    Opened o("outbox.cap", review::MessageKind::Outbox);
    const auto [items, list, before] = showNewTopicWithUploadFlagged(o);
    QVERIFY(list);
    ModalDriver modals;
    modals.then([](QWidget* header) {
      typeInto(header, "CSubject", "Fresh subject");
      typeInto(header, "CNam", "Jane Doe");
      clickButton(header, "&Ok");
    });
    o.trigger("actionComposeNew");
    QVERIFY(modals.done());
    o.child<QPlainTextEdit>("ReplyText")->setPlainText("A new item, listed at once.");
    o.trigger("actionSendStandard");
    QVERIFY(readAll(o.path).find("\tFresh subject\tJane Doe\t") != std::string::npos);

    // One more item is listed, so the scroll bar's maximum, counted from zero, is now `items`. The
    // shown message stays the same but SBCount has to change, because its total does.
    QCOMPARE(static_cast<int>(o.window->core()->count()), items + 1);
    QCOMPARE(list->model()->rowCount(), items + 1);
    QCOMPARE(o.child<QScrollBar>("MsgSBar")->maximum(), items);
    QCOMPARE(o.text("Header1"), QString("New topic"));
    QCOMPARE(list->model()->index(list->currentIndex().row(), 2).data().toString(), QString("New topic"));
    QCOMPARE(o.text("SBCount").endsWith(QString(" of %1").arg(items + 1)), true);
    QVERIFY2(o.text("SBCount") != before, qPrintable(o.text("SBCount")));
    QCOMPARE(o.window->core()->flaggedCount(), size_t{1});
    bool listed = false;
    for (int r = 0; r < list->model()->rowCount(); ++r)
      listed = listed || list->model()->index(r, 2).data().toString() == "Fresh subject";
    QVERIFY(listed);
    o.window->showMessage(o.entryWithSubject("Fresh subject"));
    QVERIFY(o.child<QPlainTextEdit>("MsgText")->toPlainText().contains("A new item, listed at once."));
    o.window->showMessage(o.entryWithSubject("Upload"));
    QVERIFY(o.child<QCheckBox>("DeleteBox")->isChecked());
  }

  // Find after an item was replaced goes on from the item's place in the file, not from its new
  // version at the file's end; the text of the replaced version and of a sent item belongs to no item.
  void findAfterAReplaceGoesOnFromWhereTheItemWas() {
    Opened o("outbox.cap", review::MessageKind::Outbox);
    // Builds one complete item line with its text; `mark` makes it a waiting item, or with ~D one
    // that is already done with.
    auto item = [](const char* time, const char* subject, const char* body, const char* mark = "~X") {
      return std::string("\r\n") + mark + "\tCompose\t3\t0\t0\t0\t04-05-1995\t" + time + "\t" + subject +
             "\tAll\tPat\tForms\t\t\r\n" + body + "\r\n";
    };
    // The word is in the second, third, fourth and fifth item in file order, and the third of
    // these is marked ~D. After the replacement the file runs First, old Second, Sent before,
    // Third, Fourth, new Second, with both middle ones marked.
    zephyn::testing::writeText(o.path, item("09:00:00", "First", "Opening lines.") + item("10:00:00", "Second", "The word in it.") +
                                           item("09:30:00", "Sent before", "An old word here.", "~D") +
                                           item("11:00:00", "Third", "The word again.") +
                                           item("12:00:00", "Fourth", "And the word once more."));
    o.reopen(review::MessageKind::Outbox);
    gui::attachReplyCore(*o.window, o.context, {o.path, false, ""});
    QTRY_VERIFY(o.child<QTreeView>("MessageList")->model());
    o.window->showMessage(o.entryWithSubject("Second"));
    auto* reply = o.child<QPlainTextEdit>("ReplyText");
    QVERIFY(reply->toPlainText().startsWith("The word in it.\n"));
    reply->moveCursor(QTextCursor::End);
    reply->insertPlainText("Changed before the search.");
    ModalDriver modals;
    auto findText = [&](const QString& text) {
      // `text` is captured by value because the handler runs during a later trigger(), after
      // findText() has returned.
      modals.then([text](QWidget* dialog) {
        typeInto(dialog, "FindStr", text);
        clickButton(dialog, "&Find Next");
      });
    };
    findText("word");
    modals.then([](QWidget* box) { clickButton(box, "&Yes"); });  // "Save Changes?"
    // Searching leaves the changed item, so the find dialog is followed by the question about
    // saving. The search then goes on from where "Second" used to be and skips the two marked
    // items: the next hit is "Third".
    o.trigger("actionFind");
    QVERIFY(modals.done());
    QCOMPARE(modals.seen().size(), 2);
    QVERIFY2(readAll(o.path).find("~D\tCompose\t3\t0\t0\t0\t04-05-1995\t10:00:00\tSecond") != std::string::npos, "replaced");
    QVERIFY(o.prompter.questions().empty());
    QCOMPARE(o.text("Header1"), QString("Third"));
    o.trigger("actionFindNext");
    QCOMPARE(o.text("Header1"), QString("Fourth"));
    o.trigger("actionFindNext");  // the new version, at the file's end
    QCOMPARE(o.text("Header1"), QString("Second"));
    QVERIFY(o.child<QPlainTextEdit>("MsgText")->toPlainText().contains("Changed before the search."));
    // The new version is the last text in the file. The search ends there and does not start again
    // from the top, so it reports the text as not found and the shown item stays.
    o.trigger("actionFindNext");
    QCOMPARE(o.prompter.questions().size(), size_t{1});
    QCOMPARE(o.prompter.questions()[0].message, std::string("'word'\n\nText Not Found!"));
    QCOMPARE(o.text("Header1"), QString("Second"));
    QVERIFY(reply->toPlainText().contains("Changed before the search."));  // open again for editing

    o.window->showMessage(o.entryWithSubject("First"));
    // This phrase occurs only in the item marked ~D, so finding nothing proves that its text is
    // not counted as part of the item before it.
    findText("old word");
    o.trigger("actionFind");
    QVERIFY(modals.done());
    QCOMPARE(o.prompter.questions().size(), size_t{2});
    QCOMPARE(o.text("Header1"), QString("First"));  // the sent item's text is no item's
  }

  void printDeletedRecordsPrintsTheFilesDeletedMessages() {
    // Each round opens a fresh copy and prints its own PDF; the rounds differ only in the box for
    // deleted records, so a difference in the text comes from that box.
    for (bool withDeleted : {false, true}) {
      Opened o("forum.cap", review::MessageKind::Forum);
      gui::connectMessageReport(*o.window, o.context);
      QVERIFY(o.window->menuAction("actionPrintMessage")->isEnabled());
      const QString pdf = QString::fromStdString(o.home.file("report.pdf"));
      ModalDriver modals;
      modals.then([&](QWidget* dialog) {
        auto* report = qobject_cast<gui::W21Form*>(dialog);
        QVERIFY(report);
        // Sends the report to a file whose text can be read back, so no printer is needed.
        // accept() then runs the dialog to its end, and trigger() below returns.
        report->setPdfFile(pdf);
        report->findChild<QCheckBox*>("ReportTotals")->setChecked(withDeleted);  // "Print Deleted Records:"
        report->accept();
      });
      o.trigger("actionPrintMessage");
      QVERIFY(modals.done());
      const QString text = pdfText(pdf);
      QVERIFY2(text.contains("What rake do you use?"), qPrintable(text));
      QCOMPARE(text.contains("Deleted one"), withDeleted);
      QCOMPARE(text.contains("Gone."), withDeleted);
    }
  }
};

// Supplies a main() with a QApplication, which the widgets need. The class with Q_OBJECT is
// defined in this source file, so its generated moc code has to be included after it.
QTEST_MAIN(W43FormTest)
#include "W43Form_test.moc"
