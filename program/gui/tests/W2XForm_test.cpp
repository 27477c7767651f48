// W2XForm_test.cpp: the list window in its five modes on small fixtures: menus, buttons and captions, marks on "&Ok" and "&Cancel", the description, patterns with W65Form.
#include "gui_test_home.h"
#include "window_check.h"
#include "zephyn/gui/W2XForm.h"
#include "zephyn/gui/W31Form.h"
#include "zephyn/gui/W65Form.h"
#include "zephyn/gui/uniform_rows_view.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/scripted_prompter.h"
#include "zephyn/store/download_marks.h"
#include "zephyn/store/scan_list.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>

using namespace zephyn;
using namespace zephyn::gui::test;
using lists::ListMode;

namespace {

// Two kinds of entry: a long one opens with the sender and library, followed by file name, title,
// keywords and perhaps a text; a short one is a single line with name, library, size, date and
// title. In the file the libraries run 2, 8, 2, 5, while the window lists APPLES, SOWING, BOOK,
// PLANTER. The tests below count on that row order and on the position of each entry in the text.
const char* const kCatalog =
    "[70000,222]  Lib: 2\r\n"
    "SOWING.TXT/Asc  Bytes: 3000, Count: 30, 20-Feb-95\r\n"
    "   Title   : Sowing calendar\r\n"
    "   Keywords: VEGETABLES CALENDAR\r\n"
    "\r\n"
    "   When to sow what, month by month.\r\n"
    "[70000,666]  Lib: 8\r\n"
    "PLANTER.ZIP/Bin  Bytes: 20480, Count: 55, 01-Mar-95(03-Mar-95)\r\n"
    "   Title   : Garden planner for DOS\r\n"
    "   Keywords: PLANNER DESIGN SHAREWARE\r\n"
    "APPLES.TXT 2 1K 02-Mar-95 Apple varieties\r\n"
    "BOOK.ZIP 5 12K 02-Mar-92 A book of roses\r\n";

using zephyn::testing::readText;
using zephyn::testing::writeText;

// Button captions by index; "-" is a button the mode hides, "" a picture-only one, "!" before a
// caption a button that is shown but off.
std::vector<CaptionRow> buttonRows(const std::vector<QString>& captions) {
  // A caption's place in the list gives the object name, the tenth being CmdButton9, so a hidden
  // button needs its "-" to keep the later ones in step.
  std::vector<CaptionRow> rows;
  for (size_t i = 0; i < captions.size(); ++i) {
    QString c = captions[i];
    unsigned state = c == "-" ? kHidden : c.startsWith('!') ? kDisabled : kPlain;
    if (c == "-") c.clear();
    if (c.startsWith('!')) c.remove(0, 1);
    rows.push_back({QStringLiteral("CmdButton%1").arg(i), c, state});
  }
  return rows;
}

// What one mode of the window has to show; the buttons are listed by index, as buttonRows() reads
// them.
struct ModeTable {
  ListMode mode;
  QString caption, heading;
  std::vector<MenuRow> menus;
  std::vector<QString> buttons;
};

// These rows end the expected menus of each mode. They carry depth 1 and 2, so they fall under the
// last menu title before them, which is "&Options".
std::vector<MenuRow> tail(std::vector<MenuRow> rows) {
  rows.push_back({1, "&Button Bar Position"});
  rows.push_back({2, "&Top", "", kCheckable | kChecked});
  rows.push_back({2, "&Bottom", "", kCheckable});
  return rows;
}

// Ends with the bare "&Options" title on purpose: the rows a mode adds through with() then belong
// to that menu.
const std::vector<MenuRow> kFileAndSearch = {
    {0, "&File"}, {1, "&Print...", "Ctrl+P", kDisabled}, {1, "E&xit"},
    {0, "&Search"}, {1, "&Find...", "Ctrl+F"}, {1, "Find &Next", "F3"}, {0, "&Options"}};

std::vector<MenuRow> with(std::vector<MenuRow> first, const std::vector<MenuRow>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return tail(first);
}

// `catalogAge` is the date and age that follow the caption in the modes showing captured data and
// the patterns; the forum list and the address book have none. Patterns spells out its menus
// because it has neither "&Print..." nor a "&Search" menu.
std::vector<ModeTable> modeTables(const QString& catalogAge) {
  return {
      {ListMode::ForumList, "CIS Forum List", "Forums",
       with(kFileAndSearch, {{1, "Sort By Title", "Ctrl+E", kCheckable | kChecked},
                             {1, "Sort By Forum", "Ctrl+M", kCheckable},
                             {1, "Sort By GateWay", "Ctrl+A", kCheckable}}),
       {"&Ok", "&Cancel", "", "-", "-", "", "-", "-", "", "-", "-", "-", "-", "-", "-", "-"}},
      {ListMode::AddressBook, "Address Book", "Address Book",
       with(kFileAndSearch, {{1, "Sort By Name", "Ctrl+A", kCheckable | kChecked},
                             {1, "Sort By User ID", "Ctrl+D", kCheckable},
                             {1, "Sort By Comments", "Ctrl+C", kCheckable}}),
       {"&Ok", "&Cancel", "", "-", "-", "", "-", "-", "", "&Add", "&Update", "&Delete", "-", "-", "-", "-"}},
      {ListMode::Catalog, "Catalog Of Files" + catalogAge, "Libraries / Catalogs",
       with(kFileAndSearch, {{1, "Show &Full Description", "", kCheckable | kChecked},
                             {1, "Show Filelist &Only", "", kCheckable},
                             {1, "&Catalog List Position"},
                             {2, "&Left", "", kCheckable | kChecked},
                             {2, "&Right", "", kCheckable},
                             {1, "Sort By Name", "Ctrl+A", kCheckable | kChecked},
                             {1, "Sort By Size", "Ctrl+E", kCheckable},
                             {1, "Sort By Date", "Ctrl+D", kCheckable},
                             {1, "Sort By Title", "Ctrl+L", kCheckable}}),
       {"&Ok", "&Cancel", "", "&Previous", "&Next", "", "&Mark", "C&lear", "", "-", "-", "-", "Mark Libr",
        "Clear Libr", "Mark All", "Clear All"}},
      {ListMode::Headers, "Forum Message Headers" + catalogAge, "Sections / Headers",
       with(kFileAndSearch, {{1, "Sort By Subject", "Ctrl+B", kCheckable | kChecked},
                             {1, "Sort By #Replies", "Ctrl+E", kCheckable},
                             {1, "Sort By Thread#", "Ctrl+A", kCheckable}}),
       {"&Ok", "&Cancel", "", "&Previous", "&Next", "", "&Mark", "C&lear", "", "-", "-", "-", "Mark Sec", "Clear Sec",
        "Mark All", "Clear All"}},
      {ListMode::Patterns, "Library Search Patterns" + catalogAge, "Patterns",
       tail({{0, "&File"},
             {1, "E&xit"},
             {0, "&Options"},
             {1, "Show &Full Description", "", kCheckable | kChecked},
             {1, "Show Patterns &Only", "", kCheckable},
             {1, "&Pattern List Position"},
             {2, "&Left", "", kCheckable | kChecked},
             {2, "&Right", "", kCheckable},
             {1, "Sort By Name", "Ctrl+A", kCheckable | kChecked},
             {1, "Sort By Scan", "Ctrl+C", kCheckable},
             {1, "Sort By Files", "Ctrl+E", kCheckable},
             {1, "Sort By #Days", "Ctrl+D", kCheckable},
             {1, "Sort By Lib(s)", "Ctrl+B", kCheckable}}),
       {"&Ok", "&Cancel", "-", "-", "-", "-", "&Mark", "C&lear", "-", "&Add", "&Update", "&Delete", "-", "-", "Mark All",
        "Clear All"}},
  };
}

// Answers the modal dialog that `act` opens with `answer`, as soon as it is up.
void whenModal(const std::function<void(QWidget*)>& answer) {
  // Call it before the action that opens the dialog: the timer fires in the dialog's own event
  // loop, while the action is still waiting. If no modal dialog is up by then, the answer is
  // dropped, so a test also has to check the result afterwards.
  QTimer::singleShot(0, [answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) answer(modal);
  });
}

}  // namespace

class W2XFormTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TestHome> home;
  std::unique_ptr<shell::ProgramSettings> settings;
  // Takes the questions the window would put to the user and keeps them, so a test can read a
  // message without a box to close.
  shell::ScriptedPrompter prompter;
  lists::ListFiles files;

  // The result is null when the window declines to open, as for headers without a capture, so it
  // is tested before it is shown.
  std::unique_ptr<gui::W2XForm> open(ListMode mode) {
    auto w = gui::W2XForm::open(mode, files, *settings, prompter);
    if (w) w->show();
    return w;
  }
  // The catalog with GARDEN.ZIP's title replaced, opened.
  std::unique_ptr<gui::W2XForm> openWithGardenTitle(const std::string& title) {
    std::string catalog(kCatalog);
    // "Garden planner for DOS" is 22 characters, so exactly the title of the PLANTER.ZIP entry is
    // replaced. A title of another length moves the entries after it, which does no harm here as
    // no marks are stored yet.
    catalog.replace(catalog.find("Garden planner for DOS"), 22, title);
    writeText(files.catalog, catalog);
    return open(ListMode::Catalog);
  }
  // The suffix of the captions, such as ", 05-Mar-95, 0Day(s) Old". init() has just written the
  // files, so their date is today's and their age is 0 days.
  static QString todayAge() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char date[32];
    std::strftime(date, sizeof date, "%d-%b-%y", &t);
    return QString(", %1, 0Day(s) Old").arg(date);
  }
  // Reads through the model of the list, so `row` counts in the order shown, not in the order of
  // the file.
  static QString cell(gui::W2XForm& w, int row, int column, int role = Qt::DisplayRole) {
    QAbstractItemModel* m = w.primeList()->model();
    return m->data(m->index(row, column), role).toString();
  }
  static bool checked(gui::W2XForm& w, int row) {
    QAbstractItemModel* m = w.primeList()->model();
    return m->data(m->index(row, 0), Qt::CheckStateRole).toInt() == Qt::Checked;
  }
  // The two lists as the window last put them on the screen (what was painted, not drawn afresh).
  static QImage listsShown(gui::W2XForm& w) {
    // Lets a repaint that is still pending reach the screen before it is grabbed; otherwise the
    // picture would show the state before the sort.
    QApplication::processEvents();
    const QImage screen = w.screen()->grabWindow(w.winId()).toImage();
    auto at = [&w](QWidget* view) { return QRect(view->mapTo(&w, QPoint(0, 0)), view->size()); };
    // Only the two lists are copied onto a black ground, so a difference in the description, the
    // buttons or the focus elsewhere cannot make two pictures unequal.
    QImage both(screen.width(), screen.height(), QImage::Format_RGB32);
    both.fill(Qt::black);
    QPainter p(&both);
    for (gui::UniformRowsView* view : {w.primeList(), w.findChild<gui::UniformRowsView*>("SubList")}) {
      const QRect r = at(view->viewport());
      p.drawImage(r.topLeft(), screen.copy(r));
    }
    return both;
  }
  static void pick(gui::W2XForm& w, std::initializer_list<int> rows) {
    // Each row below is added to the selection, so whatever was selected before has to go first.
    w.primeList()->clearSelection();
    for (int r : rows)
      w.primeList()->selectionModel()->select(w.primeList()->model()->index(r, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

 private slots:
  // Qt Test runs this before each test function. A new directory means that no marks, sort order
  // or patterns are carried over from the test before.
  void init() {
    home = std::make_unique<TestHome>();
    settings = std::make_unique<shell::ProgramSettings>(home->path());
    // A new prompter starts with no questions, so noHeaderCaptureNoWindow can expect a count of
    // one.
    prompter = shell::ScriptedPrompter();
    files = lists::forumFilesIn(home->path(), "GARDEN");
    writeText(files.catalog, kCatalog);
    // Names under "LIB:" are for the libraries, those under "MES:" for the message sections. The
    // three libraries are the ones the catalog's entries use, and they fill the pick list of the
    // pattern dialog.
    writeText(files.sectionNames, "LIB:\r\n02 Vegetables\r\n05 Roses\r\n08 Software\r\nMES:\r\n02 Vegetables\r\n");
    writeText(files.headerScan, "1234: Tomato blight S 2/Vegetables\r\n      3 Replies\r\n");
    // The entries of the forum list follow two rules; with a single one the list counts as not
    // available, which forumListShowsNotAvailableAfterASingleRule checks.
    writeText(files.forumList, "-----\r\n-----\r\nGardening Forum +GARDEN CIS\r\n");
    writeText(files.addressBook, "[Address Book]\r\n71234,567=Ann Demo\r\n");
  }

  void menusButtonsAndCaptionsFollowEachModesTable() {
    for (const ModeTable& t : modeTables(todayAge())) {
      // Counted before the window opens, to compare once it is gone.
      qsizetype widgetsBefore = QApplication::allWidgets().size();
      auto w = open(t.mode);
      QVERIFY(w);
      ZEPHYN_EXPECT_NO_DIFFERENCES(menuDifferences(w->findChild<QMenuBar*>(), t.menus));
      std::vector<CaptionRow> captions = buttonRows(t.buttons);
      captions.push_back({"W2XFORM", t.caption});
      captions.push_back({"ListHeading", t.heading});
      ZEPHYN_EXPECT_NO_DIFFERENCES(captionDifferences(w.get(), captions));
      // Only the catalog and the headers are divided into libraries or sections, so only they show
      // the box to choose one.
      bool grouped = t.mode == ListMode::Catalog || t.mode == ListMode::Headers;
      QCOMPARE(w->findChild<QComboBox*>("Combo1")->isVisible(), grouped);
      bool described = t.mode == ListMode::Catalog || t.mode == ListMode::Patterns;
      QCOMPARE(w->findChild<QWidget*>("DescriptionPanel")->isVisible(), described);
      w.reset();
      // Objects let go with deleteLater() live until this event is delivered; without it they
      // would be counted as left over.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);  // nothing of the window outlives it
    }
  }

  void threeMarksAndOkGiveTwelveBytesShownMarkedOnReopening() {
    {
      auto w = open(ListMode::Catalog);
      QVERIFY(w);
      QCOMPARE(w->primeList()->model()->rowCount(), 4);
      QCOMPARE(cell(*w, 0, 0), QString("APPLES.TXT"));  // library 2 sorted by name, then 5, then 8
      // Rows 0, 1 and 3 are APPLES.TXT, SOWING.TXT and PLANTER.ZIP. BOOK.ZIP on row 2 stays out,
      // so a mark that slipped by one row would be noticed on reopening.
      pick(*w, {0, 1, 3});
      QTest::mouseClick(w->button(lists::kMark), Qt::LeftButton);
      QCOMPARE(w->findChild<QLabel*>("TaggedKount1")->text(), QString("3 of 4"));
      QCOMPARE(w->findChild<QLabel*>("TaggedKount0")->text(), QString("4 Records Listed"));
      QTest::mouseClick(w->button(lists::kOk), Qt::LeftButton);
      QCOMPARE(w->result(), int(QDialog::Accepted));
    }
    // Three marks of four bytes each, with nothing before or after them.
    QCOMPARE(readText(files.downloadMarks).size(), size_t(12));
    std::string text(kCatalog);
    // A mark is the position in the catalog, counted from 1, where the entry starts: for a long
    // entry that is its line with the sender, not the one with the file name. SOWING.TXT opens the
    // file at offset 0, so its mark is 1. The marks are in the order of the list, not ascending.
    QCOMPARE(store::readDownloadMarks(files.downloadMarks),
             (std::optional<std::vector<uint32_t>>{{uint32_t(text.find("APPLES") + 1), uint32_t(text.find("[70000,222]") + 1),
                                                    uint32_t(text.find("[70000,666]") + 1)}}));
    auto again = open(ListMode::Catalog);
    QVERIFY(checked(*again, 0) && checked(*again, 1) && !checked(*again, 2) && checked(*again, 3));
  }

  // "&Ok" and the "&Options" menu share Alt+O: it presses "&Ok" (the menu stays Alt, then O).
  void altOPressesOkThoughTheOptionsMenuSharesTheLetter() {
    for (ListMode mode : {ListMode::Catalog, ListMode::Headers, ListMode::Patterns}) {
      auto w = open(mode);
      QVERIFY(w);
      w->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(w.get()));
      // Qt activates neither holder of a shortcut claimed twice, so the window itself has to give
      // the letter to the button. The key needs an active window, hence the wait above.
      QTest::keyClick(w.get(), Qt::Key_O, Qt::AltModifier);
      QTRY_VERIFY(!w->isVisible());
      QCOMPARE(w->result(), int(QDialog::Accepted));
    }
  }

  void cancelLeavesTheMarksFileUnchanged() {
    // A false result means that the marks were written. Position 1 is the start of SOWING.TXT, so
    // the file holds one mark, and the four made below would change it if "&Cancel" saved them.
    QVERIFY(!store::writeDownloadMarks(files.downloadMarks, {1}));
    std::string before = readText(files.downloadMarks);
    auto w = open(ListMode::Catalog);
    QTest::mouseClick(w->button(lists::kMarkAll), Qt::LeftButton);
    QCOMPARE(w->findChild<QLabel*>("TaggedKount1")->text(), QString("4 of 4"));
    QTest::mouseClick(w->button(lists::kCancel), Qt::LeftButton);
    QCOMPARE(w->result(), int(QDialog::Rejected));
    QCOMPARE(readText(files.downloadMarks), before);
  }

  void checkBoxesMarkAndTheDescriptionFollowsTheCurrentEntry() {
    auto w = open(ListMode::Catalog);
    QAbstractItemModel* m = w->primeList()->model();
    // Setting the check state through the model is what a check box in the list does; the count
    // has to follow without the "&Mark" button.
    QVERIFY(m->setData(m->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(w->findChild<QLabel*>("TaggedKount1")->text(), QString("1 of 4"));
    w->primeList()->setCurrentIndex(m->index(3, 0));
    QCOMPARE(w->findChild<QLabel*>("DescriptionHeading")->text(), QString("PLANTER.ZIP"));
    // The entry carries two dates, 01-Mar-95(03-Mar-95), and the description shows the one in
    // brackets.
    QCOMPARE(w->findChild<QLabel*>("FileLabel2")->text(), QString("03-Mar-95"));
    QCOMPARE(w->findChild<QLabel*>("FileLabel4")->text(), QString("70000,666"));
    QCOMPARE(w->findChild<QComboBox*>("Combo1")->currentText(), QString("Lib 08 Software"));
    // "&Previous" steps through the whole list and is not held by the library: from row 3 in
    // library 8 it reaches row 2 in library 5, and the library box moves along.
    QTest::mouseClick(w->button(lists::kPrevious), Qt::LeftButton);
    QCOMPARE(w->primeList()->currentIndex().row(), 2);
    QCOMPARE(w->findChild<QComboBox*>("Combo1")->currentText(), QString("Lib 05 Roses"));
    QCOMPARE(w->findChild<QLabel*>("DescriptionHeading")->text(), QString("BOOK.ZIP"));
  }

  // The capture's texts are shown as they are (never as markup), and the mouse can select them,
  // whether it comes over a field first or presses on it at once.
  void theDescriptionShowsTheCapturesTextsAsTheyAreAndTheMouseSelectsThem() {
    auto w = openWithGardenTitle("<b>Garden</b> planner");
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->primeList()->setCurrentIndex(w->primeList()->model()->index(3, 0));
    auto* title = w->findChild<QLabel*>("FileLabel0");
    QCOMPARE(title->text(), QString("<b>Garden</b> planner"));
    QCOMPARE(title->textFormat(), Qt::PlainText);
    // The event is sent directly, as the real pointer may be anywhere. It stands for the mouse
    // coming over the field, the first of the two ways to start selecting.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), title->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(title, &enter);
    title->setSelection(0, 9);
    // The tag counts as text: three characters of "<b>" and six of "Garden" make the nine
    // selected.
    QCOMPARE(title->selectedText(), QString("<b>Garden"));
    auto* keywords = w->findChild<QLabel*>("FileLabel1");
    QCOMPARE(keywords->text(), QString("PLANNER DESIGN SHAREWARE"));
    // This field gets no enter event first, so the press alone must make it selectable. Four
    // pixels in from the left lies on the first word, which the double click selects.
    QTest::mouseDClick(keywords, Qt::LeftButton, {}, QPoint(keywords->contentsRect().left() + 4, keywords->height() / 2));
    QCOMPARE(keywords->selectedText(), QString("PLANNER"));
  }

  void sortFromTheMenuReordersTheViewAndIsChecked() {
    auto w = open(ListMode::Catalog);
    w->menuAction("actionSortBy1")->trigger();  // size
    QCOMPARE(cell(*w, 0, 0), QString("APPLES.TXT"));
    QCOMPARE(cell(*w, 1, 0), QString("SOWING.TXT"));
    // 3000 bytes are 2.9 times 1024 and are shown as 2K, cut and not rounded. Sorting stays within
    // a library, so library 2 still comes first with its smaller file ahead.
    QCOMPARE(cell(*w, 1, 1), QString("2K"));
    QVERIFY(w->menuAction("actionSortBy1")->isChecked());
    QVERIFY(!w->menuAction("actionSortBy0")->isChecked());
    w->menuAction("actionListOnly")->trigger();
    QVERIFY(!w->findChild<QWidget*>("DescriptionPanel")->isVisible());
    // The choice of display is stored as soon as it is made, while the sort order is read further
    // down only after the window is gone.
    QCOMPARE(QString::fromStdString(settings->readProgramOption("W20DisplayFormat")), QString("1"));
    QTest::mouseClick(w->button(lists::kCancel), Qt::LeftButton);
    w.reset();
    // The sort order is stored when the window is destroyed, and "&Cancel" does not hold it back:
    // that button drops the marks, not the way the list is shown.
    QCOMPARE(QString::fromStdString(settings->readProgramOption("W20SortBy")), QString("1"));
  }

  // Opened with the list alone, the description is hidden from the first paint and comes back
  // from the menu; the counts of a mode without marks stay hidden throughout.
  void aDescriptionHiddenAtOpenComesBackFromTheMenu() {
    settings->writeProgramOption("W20DisplayFormat", "1");
    auto w = open(ListMode::Catalog);
    auto* panel = w->findChild<QWidget*>("DescriptionPanel");
    QVERIFY(!panel->isVisible());
    QVERIFY(w->menuAction("actionListOnly")->isChecked());
    w->menuAction("actionFullDescription")->trigger();
    QVERIFY(panel->isVisible());
    // isVisible() is true only if the widget and its parents are all shown, so this catches a
    // field that stayed hidden by itself when the panel came back.
    QVERIFY(w->findChild<QWidget*>("FileLabel0")->isVisible());
    w->menuAction("actionListOnly")->trigger();
    QVERIFY(!panel->isVisible());
    w->menuAction("actionFullDescription")->trigger();
    QVERIFY(panel->isVisible());
    QVERIFY(w->findChild<QLabel*>("TaggedKount1")->isVisible());
    w.reset();
    // Removes the option again, so it is as if the display had not been chosen.
    settings->writeProgramOption("W20DisplayFormat", std::nullopt);

    auto names = open(ListMode::ForumList);
    QVERIFY(names);
    QVERIFY(!names->findChild<QLabel*>("TaggedKount1")->isVisible());
    QVERIFY(names->findChild<QLabel*>("TaggedKount0")->isVisible());
  }

  // Closed, the window's list models let go of the core's list while it is whole: before the core
  // closes (saving its sort) and frees it. They wrote into the freed list as the window went.
  void closingReleasesTheListBeforeTheCoreCloses() {
    auto w = open(ListMode::Catalog);
    w->menuAction("actionSortBy1")->trigger();  // a sort the core saves as it closes
    // Stays empty until the hook is let go, so a hook that is not released as the window closes is
    // told apart from one released too late.
    std::optional<std::string> sortWhenReleased;
    // Its destructor calls `tell`, which turns the moment the last owner lets go into something
    // the test can see.
    struct Released {
      std::function<void()> tell;
      ~Released() { tell(); }
    };
    auto released = std::make_shared<Released>();
    released->tell = [&] { sortWhenReleased = settings->readProgramOption("W20SortBy"); };
    lists::PrimeList& list = w->core().list();
    // The window's own hook is kept inside the new one, so the list still reports to its models.
    // The copy of `released` held here lives exactly as long as the hook.
    list.onReordered = [modelsOwn = list.onReordered, released] { modelsOwn(); };
    released.reset();  // held by the hook alone: it goes when the hook is let go
    // Two things happen in here, and the test is about their order: the hook is dropped, which
    // reads the stored sort, and the core closes, which stores "1". Read too late, the value would
    // already be "1".
    w.reset();
    QVERIFY(sortWhenReleased);
    QVERIFY2(*sortWhenReleased != "1", "the core had closed before its list was let go");
    QCOMPARE(QString::fromStdString(settings->readProgramOption("W20SortBy")), QString("1"));
  }

  // The list draws its own check boxes; a click where one is drawn marks and clears its entry.
  void aClickOnAListCheckBoxMarksItsEntry() {
    auto w = open(ListMode::Catalog);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    gui::UniformRowsView* list = w->primeList();
    // The style is asked where it puts the check box, with the same kind of option an item view
    // uses to paint a row. The check indicator has to be among the features, or the style leaves
    // no room for one.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualRect(list->model()->index(2, 0));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QPoint box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    QVERIFY(checked(*w, 2));
    QCOMPARE(w->findChild<QLabel*>("TaggedKount1")->text(), QString("1 of 4"));
    // The same spot clears the mark again, which shows that the click toggles the box and does not
    // merely set it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
    QVERIFY(!checked(*w, 2));
  }

  // After a sort the library's first entry is the current one, in the list and in the description alike.
  void aSortShowsTheLibrarysFirstEntryAsCurrentWithItsDescription() {
    auto w = open(ListMode::Catalog);
    w->primeList()->setCurrentIndex(w->primeList()->model()->index(1, 0));
    QCOMPARE(w->findChild<QLabel*>("DescriptionHeading")->text(), QString("SOWING.TXT"));
    // Only library 2 changes places. BOOK.ZIP is from 1992 and older than both, but it stays on
    // row 2, in library 5.
    w->menuAction("actionSortBy2")->trigger();  // date: SOWING.TXT (20-Feb-95) before APPLES.TXT (02-Mar-95)
    QCOMPARE(cell(*w, 0, 0), QString("SOWING.TXT"));
    // The core and the view each keep a current entry, and the two have to agree after the rows
    // have moved.
    QCOMPARE(w->core().current(), 0);
    QCOMPARE(w->primeList()->currentIndex().row(), 0);
    QCOMPARE(w->findChild<QLabel*>("DescriptionHeading")->text(), QString("SOWING.TXT"));
    auto* text = w->findChild<QPlainTextEdit*>("Description");
    QCOMPARE(text->toPlainText(), QString("When to sow what, month by month."));
    w->menuAction("actionSortBy2")->trigger();  // the same first entry: its text stays
    QCOMPARE(text->toPlainText(), QString("When to sow what, month by month."));
    // Under the date order row 1 is APPLES.TXT, so the sort by name has to bring the current row
    // back to 0 and change the description with it.
    w->primeList()->setCurrentIndex(w->primeList()->model()->index(1, 0));
    w->menuAction("actionSortBy0")->trigger();  // name: APPLES.TXT first again
    QCOMPARE(w->primeList()->currentIndex().row(), 0);
    QCOMPARE(w->findChild<QLabel*>("DescriptionHeading")->text(), QString("APPLES.TXT"));
    QCOMPARE(text->toPlainText(), QString());  // a short entry line has no text
    // SOWING.TXT again: its text must come back after the short entry has emptied the field.
    w->primeList()->setCurrentIndex(w->primeList()->model()->index(1, 0));
    QCOMPARE(text->toPlainText(), QString("When to sow what, month by month."));
  }

  // A sort from the menu repaints both lists as a window opened in that order paints them.
  void aSortRepaintsTheListsAsAWindowOpenedSortedPaintsThem() {
    QImage before, sorted;
    {
      auto w = open(ListMode::Catalog);
      QVERIFY(QTest::qWaitForWindowExposed(w.get()));
      QAbstractItemModel* m = w->primeList()->model();
      // With both entries of library 2 marked, they stand in the list of marked files too, so the
      // sort has rows to swap in both lists.
      QVERIFY(m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole));  // APPLES.TXT and SOWING.TXT
      QVERIFY(m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole));
      before = listsShown(*w);
      w->menuAction("actionSortBy2")->trigger();  // date: SOWING.TXT before APPLES.TXT, in both lists
      sorted = listsShown(*w);
      // "&Ok" stores the marks, which the second window needs to show the same rows as checked.
      // The date order is stored when this window goes at the end of the block.
      QTest::mouseClick(w->button(lists::kOk), Qt::LeftButton);
      QCOMPARE(w->result(), int(QDialog::Accepted));
    }
    auto again = open(ListMode::Catalog);  // sorted by date at open, the marks read back
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    QCOMPARE(cell(*again, 0, 0), QString("SOWING.TXT"));
    // Guards the comparison after it: if the sort changed nothing on the screen, two equal
    // pictures would prove nothing.
    QVERIFY(sorted != before);
    QVERIFY(sorted == listsShown(*again));
  }

  void forumListShowsNotAvailableAfterASingleRule() {
    writeText(files.forumList, "-----\r\nGardening Forum +GARDEN CIS\r\n");
    auto w = open(ListMode::ForumList);
    QCOMPARE(w->primeList()->model()->rowCount(), 1);
    QCOMPARE(cell(*w, 0, 0), QString("[Not Available]"));
    // Two rules make the list valid again. The title is longer than the 30 characters the list
    // keeps, so it ends in the middle of "Characters".
    writeText(files.forumList, "-----\r\n-----\r\nA Title Of Exactly Forty Characters Long +GARDEN CIS\r\n");
    auto cut = open(ListMode::ForumList);
    QCOMPARE(cell(*cut, 0, 0), QString("A Title Of Exactly Forty Chara"));
    QTest::mouseClick(cut->button(lists::kOk), Qt::LeftButton);
    // The forum's name comes from the part after "+" and is whole although the title was cut. No
    // row was chosen by hand, so "&Ok" takes the entry the list opens on.
    QCOMPARE(QString::fromStdString(cut->core().chosenForum()->forum), QString("GARDEN"));
  }

  void noHeaderCaptureNoWindow() {
    // init() has written a header capture; taking it away leaves the mode with nothing to show.
    // The user is then told once, and no window is returned.
    std::remove(files.headerScan.c_str());
    QVERIFY(!gui::W2XForm::open(ListMode::Headers, files, *settings, prompter));
    QCOMPARE(prompter.questions().size(), size_t(1));
  }

  void findNotFoundSaysSoAndKeepsTheCurrentEntry() {
    auto w = open(ListMode::Catalog);
    whenModal([](QWidget* find) {
      // The catalog has the word only as SHAREWARE among the keywords of PLANTER.ZIP, so the
      // search has to ignore case and look beyond names and titles.
      find->findChild<QLineEdit*>("FindWhat")->setText("shareware");
      static_cast<QDialog*>(find)->accept();
    });
    w->menuAction("actionFind")->trigger();
    QCOMPARE(w->primeList()->currentIndex().row(), 3);
    // PLANTER.ZIP is the last entry and the only one with the word. The search ends there with a
    // message, and the current row stays at 3. The message goes to the prompter, so no dialog has
    // to be answered.
    w->menuAction("actionFindNext")->trigger();
    QCOMPARE(w->primeList()->currentIndex().row(), 3);
    QCOMPARE(QString::fromStdString(prompter.questions().back().message), QString("'shareware'\n\nText Not Found!"));
  }

  // The entries' texts are Latin-1 bytes: an accented letter typed in Find is sought as its byte,
  // and a character no byte holds is refused as it is typed (it could only be sought as "?").
  void findSeeksAccentedLettersAsTheEntriesHoldThem() {
    // The byte E9 is an accented e in Latin-1. The "s" after it is not a hexadecimal digit, so it
    // ends the escape and stands for itself.
    auto w = openWithGardenTitle("Garden planner for caf\xE9s");
    QVERIFY(w);
    QString refusedKept;
    whenModal([&refusedKept](QWidget* find) {
      auto* what = find->findChild<QLineEdit*>("FindWhat");
      what->setText(QString::fromLatin1("caf\xE9"));
      for (const QString& typed : {QString(QChar(0x20AC)), QString(QChar(0x0153))}) {  // the euro sign, oe
        // The characters arrive as key presses because refusing them belongs to typing; setText()
        // would go round that. Both codes are above 0xFF, the highest that Latin-1 has.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(what, &press);
      }
      refusedKept = what->text();
      static_cast<QDialog*>(find)->accept();
    });
    w->menuAction("actionFind")->trigger();
    // Checked out here because a failing QCOMPARE inside the lambda would leave only the lambda.
    // Both characters were refused without touching the text already there.
    QCOMPARE(refusedKept, QString::fromLatin1("caf\xE9"));
    QCOMPARE(w->primeList()->currentIndex().row(), 3);
    QCOMPARE(w->findChild<QLabel*>("DescriptionHeading")->text(), QString("PLANTER.ZIP"));
  }

  void patternsAddThroughW65FormAndPickForTheNextScan() {
    auto w = open(ListMode::Patterns);
    QVERIFY(w);
    QCOMPARE(w->primeList()->model()->rowCount(), 0);
    whenModal([](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QString("W65Form"));
      QCOMPARE(dialog->windowTitle(), QString("Add (New) Pattern?"));
      dialog->findChild<QLineEdit*>("PatternName")->setText("Roses");
      auto* libraries = dialog->findChild<QLineEdit*>("PatternLibraries");
      libraries->setText("3 5,,7");
      // setText() does not emit this signal, which a user causes by leaving the field, so the test
      // emits it. The list is then tidied: the blank becomes a comma and the empty part is
      // dropped, "3 5,,7" giving "3,5,7".
      emit libraries->editingFinished();
      QCOMPARE(libraries->text(), QString("3,5,7"));
      QTest::mouseClick(dialog->findChild<QPushButton*>("CmdButton0"), Qt::LeftButton);
    });
    QTest::mouseClick(w->button(lists::kAdd), Qt::LeftButton);
    QCOMPARE(w->primeList()->model()->rowCount(), 1);
    QCOMPARE(cell(*w, 0, 4), QString("3,5,7"));
    QCOMPARE(w->findChild<QLabel*>("FileLabel0")->text(), QString("Roses"));
    QTest::mouseClick(w->button(lists::kMarkAll), Qt::LeftButton);
    QTest::mouseClick(w->button(lists::kOk), Qt::LeftButton);
    // The patterns to scan for are stored by name, unlike the files of the catalog, which are
    // marked by position.
    QCOMPARE(store::readScanList(files.scanList), (std::optional<std::vector<std::string>>{{"Roses"}}));
  }

  // Fills the entry dialog and confirms it (or cancels when `name` is empty), checking its caption.
  static void answerEntryDialog(const QString& caption, const QString& name, const QString& id, const QString& notes) {
    // Everything is captured by value, as the lambda runs in the dialog's event loop, after this
    // function has returned.
    whenModal([=](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QString("W31Form"));
      QCOMPARE(dialog->windowTitle(), caption);
      if (name.isEmpty()) return static_cast<QDialog*>(dialog)->reject();
      dialog->findChild<QLineEdit*>("UserName")->setText(name);
      auto* userId = dialog->findChild<QLineEdit*>("UserId");
      // The dialog makes the id read-only when it must not change, and a user could not type there
      // either, so the `id` passed in is then left aside.
      if (!userId->isReadOnly()) userId->setText(id);
      // A null string leaves the notes as the dialog shows them, while an empty one would clear
      // them. The update below relies on this to check that the stored notes survive.
      if (!notes.isNull()) dialog->findChild<QPlainTextEdit*>("UserNote")->setPlainText(notes);
      QTest::mouseClick(dialog->findChild<QPushButton*>("CmdOk"), Qt::LeftButton);
    });
  }

  void subListShowsTheMarkedFilesAndTheirTimeAndLeadsBackToThem() {
    // 240 is the speed that the transfer time is worked out with, in bytes a second.
    auto w = gui::W2XForm::open(ListMode::Catalog, files, *settings, prompter, 240);
    QVERIFY(w);
    w->show();
    auto* sub = w->findChild<gui::UniformRowsView*>("SubList");
    auto* total = w->findChild<QLabel*>("SubListTotal");
    QVERIFY(sub && total);
    QCOMPARE(w->findChild<QLabel*>("SubListHeading")->text(), QString("Marked Files"));
    QCOMPARE(sub->model()->rowCount(), 0);
    QCOMPARE(total->text(), QString("0 File(s), 0K, XFerTime 00:00:00"));
    QTest::mouseClick(w->button(lists::kMarkAll), Qt::LeftButton);
    QCOMPARE(sub->model()->rowCount(), 4);
    // The four files show as 1K, 2K, 12K and 20K, which makes 35K. The time follows from that: 35
    // x 1024 / 240 is 149.3 seconds, taken up to 150, or 00:02:30.
    QCOMPARE(total->text(), QString("4 File(s), 35K, XFerTime 00:02:30"));
    QTest::mouseClick(w->button(lists::kClearAll), Qt::LeftButton);
    // A check box in the list marks too; SubList follows in list order.
    QAbstractItemModel* m = w->primeList()->model();
    // Row 3 is marked before row 1, yet SOWING.TXT from row 1 comes first in SubList: it follows
    // the order of the list and not the order of marking.
    m->setData(m->index(3, 0), Qt::Checked, Qt::CheckStateRole);
    m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(sub->model()->rowCount(), 2);
    QCOMPARE(sub->model()->data(sub->model()->index(0, 0)).toString(), QString("SOWING.TXT"));
    QCOMPARE(sub->model()->data(sub->model()->index(1, 0)).toString(), QString("PLANTER.ZIP"));
    QCOMPARE(sub->model()->data(sub->model()->index(1, 1)).toString(), QString("20K"));
    // 2K and 20K make 22K, and 22 x 1024 / 240 is 93.9 seconds, taken up to 94, or 00:01:34.
    QCOMPARE(total->text(), QString("2 File(s), 22K, XFerTime 00:01:34"));
    w->menuAction("actionSortBy1")->trigger();  // the rows move; SubList still names the marked files
    QCOMPARE(sub->model()->rowCount(), 2);
    QCOMPARE(sub->model()->data(sub->model()->index(1, 0)).toString(), QString("PLANTER.ZIP"));
    // Emits the signal of a double click on the second marked file. The main list has to make that
    // same file current, wherever the sort has put it.
    emit sub->doubleClicked(sub->model()->index(1, 0));
    QCOMPARE(cell(*w, w->primeList()->currentIndex().row(), 0), QString("PLANTER.ZIP"));
    // Patterns can be marked as well, but they have no sizes to add up, and that mode has no such
    // list.
    QVERIFY(!gui::W2XForm::open(ListMode::Patterns, files, *settings, prompter)->findChild<gui::UniformRowsView*>("SubList"));
  }

  void addressBookEntriesChangeInW31FormAndTheListFollows() {
    auto w = open(ListMode::AddressBook);
    QVERIFY(w);
    answerEntryDialog("Add To Address Book", "Bob Grower", "70000,1", "two\nlines");
    QTest::mouseClick(w->button(lists::kAdd), Qt::LeftButton);
    QCOMPARE(w->primeList()->model()->rowCount(), 2);
    QCOMPARE(cell(*w, 1, 0), QString("Bob Grower"));
    // The notes have two lines; a row of the list has room for one, so the line break is shown as
    // a blank.
    QCOMPARE(cell(*w, 1, 2), QString("two lines"));
    QCOMPARE(w->primeList()->currentIndex().row(), 1);  // the new entry, in its sorted place
    // In the file "@%@" parts the name from the notes, and the line break is spelled ^M^J, so an
    // entry stays on one line.
    QVERIFY(readText(files.addressBook).find("70000,1=Bob Grower@%@two^M^Jlines") != std::string::npos);

    answerEntryDialog("Update Address Book", "Bob Planter", "ignored: the id cannot change", QString());
    QTest::mouseClick(w->button(lists::kUpdate), Qt::LeftButton);
    QCOMPARE(cell(*w, 1, 0), QString("Bob Planter"));
    QCOMPARE(cell(*w, 1, 1), QString("70000,1"));
    // Had the dialog been filled from the list's row, saving it would have turned the line break
    // of the notes into a blank for good.
    QCOMPARE(cell(*w, 1, 2), QString("two lines"));  // the notes as stored, not as the list line shows them

    answerEntryDialog("Update Address Book", "", "", QString());  // "&Cancel" changes nothing
    QTest::mouseClick(w->button(lists::kUpdate), Qt::LeftButton);
    QCOMPARE(cell(*w, 1, 0), QString("Bob Planter"));

    w->primeList()->selectRow(0);
    // Deleting shows the entry in the same dialog, and its "Ok" button is the confirmation.
    answerEntryDialog("Delete From Address Book", "Ann Demo", "", QString());
    QTest::mouseClick(w->button(lists::kDelete), Qt::LeftButton);
    QCOMPARE(w->primeList()->model()->rowCount(), 1);
    QCOMPARE(cell(*w, 0, 0), QString("Bob Planter"));
    // The deleted row was the current one, so the entry that moves up into its place becomes
    // current.
    QCOMPARE(w->primeList()->currentIndex().row(), 0);
    QVERIFY(readText(files.addressBook).find("71234,567") == std::string::npos);
    QCOMPARE(w->findChild<QLabel*>("TaggedKount0")->text(), QString("1 Records Listed"));
  }

  void patternBrowseOffersTheForumsLibrariesInTheirPickList() {
    auto w = open(ListMode::Patterns);
    QVERIFY(w);
    whenModal([](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QString("W65Form"));
      auto* browse = dialog->findChild<QPushButton*>("BrowseButton");
      QVERIFY(browse->isEnabled());
      dialog->findChild<QLineEdit*>("PatternName")->setText("Roses");
      // Queued inside the first answer and before Browse is clicked: its timer fires once the pick
      // list runs its own event loop, and the active modal widget is then the pick list, no longer
      // W65Form.
      whenModal([](QWidget* pick) {
        QCOMPARE(pick->objectName(), QString("Form3"));
        QCOMPARE(pick->windowTitle(), QString("Library Selection List"));
        auto* table = pick->findChild<QListWidget*>("ScanTable");
        // One row for each library named under "LIB:" in the file from init(): 02, 05 and 08. The
        // name under "MES:" is not offered.
        QCOMPARE(table->count(), 3);
        QCOMPARE(table->item(0)->checkState(), Qt::Checked);  // the field held 2
        table->item(1)->setCheckState(Qt::Checked);            // 05 Roses
        QTest::mouseClick(pick->findChild<QPushButton*>("CmdOk"), Qt::LeftButton);
      });
      // Has to be set before the click, because the pick list takes its first check marks from
      // this field.
      dialog->findChild<QLineEdit*>("PatternLibraries")->setText("2");
      QTest::mouseClick(browse, Qt::LeftButton);
      // The field is written anew from the checked rows: 02 was checked on opening and 05 was
      // added, giving "2,5" without leading zeros.
      QCOMPARE(dialog->findChild<QLineEdit*>("PatternLibraries")->text(), QString("2,5"));
      QTest::mouseClick(dialog->findChild<QPushButton*>("CmdButton0"), Qt::LeftButton);
    });
    QTest::mouseClick(w->button(lists::kAdd), Qt::LeftButton);
    QCOMPARE(w->primeList()->model()->rowCount(), 1);
    QCOMPARE(cell(*w, 0, 4), QString("2,5"));
  }
};

QTEST_MAIN(W2XFormTest)
#include "W2XForm_test.moc"
