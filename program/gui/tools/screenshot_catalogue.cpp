// screenshot_catalogue.cpp: the catalogue of windows to picture; a new window adds its entry here.
#include "screenshot_catalogue.h"

#include "terminal_screenshots.h"

#include "zephyn/gui/AboutForm.h"
#include "zephyn/gui/EDITFIND.h"
#include "zephyn/gui/FileOpen.h"
#include "zephyn/gui/Form3.h"
#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/SearchWindow.h"
#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W14Form.h"
#include "zephyn/gui/W15Form.h"
#include "zephyn/gui/W16Form.h"
#include "zephyn/gui/W21Form.h"
#include "zephyn/gui/W31Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/W43FormR.h"
#include "zephyn/gui/address_book_commands.h"
#include "zephyn/gui/reply_commands.h"
#include "zephyn/gui/review_commands.h"
#include "zephyn/gui/W52Form.h"
#include "zephyn/gui/W53Form.h"
#include "zephyn/gui/W54Form.h"
#include "zephyn/gui/W55Form.h"
#include "zephyn/gui/W56Form.h"
#include "zephyn/gui/W57Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/search/capture_sources.h"
#include "zephyn/gui/Filter.h"
#include "zephyn/gui/W2XForm.h"
#include "zephyn/gui/W65Form.h"
#include "zephyn/gui/uniform_rows_view.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/forum_options.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/settings_keys.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace zephyn::gui {

namespace {

// Brings both display options to the wanted state and hands back the shared main window, not a new
// one. Callers must not delete it, which is why the tests compare the result with desk.main before
// they take ownership.
QWidget* mainWindowWith(W11Form& w, bool icons, bool buttons) {
  // An option is triggered only when its state differs, since each trigger flips it. With the
  // icons already shown and `icons` true nothing happens; with `icons` false one trigger hides
  // them. The picture so does not depend on which entry ran before.
  QAction* a = w.menuAction("actionDisplayIcons");
  if (a->isChecked() != icons) a->trigger();
  QAction* b = w.menuAction("actionDisplayUserButtons");
  if (b->isChecked() != buttons) b->trigger();
  return &w;
}

// When WRITERS is not found (a negative index), the first forum stands in for it. The list must
// therefore hold at least one forum.
const shell::ForumDefinition& writers(ScreenshotContext& c) {
  const int i = c.mainWindow.forums().find("WRITERS");
  return c.mainWindow.forums().forums()[static_cast<size_t>(i < 0 ? 0 : i)];
}

// The review window on a capture the simulated service wrote (a copy in the program directory),
// loaded, on the reply in the Poetry Workshop thread.
W43Form* reviewWindow(ScreenshotContext& c, bool alternateFormat) {
  std::string capture = c.context.programDirectory() + "/WRITERS.MSG";
  // Several entries open this window and each copies to the same path, so overwriting has to be
  // allowed: without the option the second copy_file would throw because the file exists.
  std::filesystem::copy_file(ZEPHYN_REVIEW_PICTURE_CAPTURE, capture, std::filesystem::copy_options::overwrite_existing);
  auto* w = new W43Form(c.context, capture, review::MessageKind::Forum, &c.mainWindow);
  // A plain widget with a parent is laid inside that parent. The flag makes it a window of its own
  // while the main window remains its parent; it is set before the first show because changing
  // flags hides a visible widget.
  w->setWindowFlag(Qt::Window, true);
  // As the main window opens it: printing, the address book and replies to the forum's outbox work.
  connectMessageReport(*w, c.context);
  connectAddressBookCommands(*w, c.context);
  attachReplyCore(*w, c.context, forumReplyTarget(c.context, writers(c)));
  // The signal is connected before open() so that it cannot be missed. The wait has no time limit:
  // it ends when loadFinished arrives while exec() is running, as a quit() sent before exec() has
  // no effect.
  QEventLoop loaded;
  QObject::connect(w, &W43Form::loadFinished, &loaded, &QEventLoop::quit);
  w->open();
  loaded.exec();
  // A running event loop rather than a sleep, so that events are still delivered during these 50
  // ms.
  QEventLoop listed;  // the list is filled right after the first message
  QTimer::singleShot(50, &listed, &QEventLoop::quit);
  listed.exec();
  if (alternateFormat) w->menuAction("actionAlternateFormat")->trigger();
  // Looks for the first two neighbouring messages that are both in section 2 and shows the second.
  // With sections 1, 2, 2 it stops at i = 1 and shows index 2. Writing `i + 1 < count` rather than
  // `i < count - 1` keeps an empty capture out of the loop, where the unsigned subtraction would
  // wrap. Without such a pair the window stays on the message it had.
  for (size_t i = 0; w->core() && i + 1 < w->core()->count(); ++i) {
    if (w->core()->index()[i].section == 2 && w->core()->index()[i + 1].section == 2) {
      w->showMessage(i + 1);
      break;
    }
  }
  return w;
}

// Answers the report dialog once it is up (it runs modal): print into `pdf`.
void printNextReportInto(const QString& pdf) {
  // Must be called before the action that opens the dialog: that action blocks until the dialog
  // closes, so only a callback already queued can run, from the dialog's own event loop. While the
  // active modal window is not a W21Form the callback queues itself again, with no limit on the
  // tries.
  QTimer::singleShot(0, [pdf] {
    auto* dialog = qobject_cast<W21Form*>(QApplication::activeModalWidget());
    if (!dialog) return printNextReportInto(pdf);
    dialog->setPdfFile(pdf);
    dialog->accept();
  });
}

// The first page of the review window's message report ("&Print Message...", all messages of the
// capture) as pdftoppm draws it from the PDF; nullptr when the PDF or the picture was not made.
QWidget* messageReportPage(ScreenshotContext& c) {
  // The page is all that is needed from the review window, so the unique_ptr deletes it on every
  // way out. Deleting it also takes it off its parent's list of children, so it is not deleted a
  // second time.
  std::unique_ptr<W43Form> review(reviewWindow(c, false));
  // Kept without an extension because pdftoppm takes an output name without one and adds ".png"
  // itself; the PDF and the picture then lie side by side under one name.
  const QString base = QString::fromStdString(c.context.programDirectory() + "/message-report");
  printNextReportInto(base + ".pdf");
  review->menuAction("actionPrintMessage")->trigger();
  QProcess render;
  // Only page 1 is drawn, at 80 dots per inch: a page 8.5 inches wide becomes 680 pixels.
  // "-singlefile" keeps the page number out of the file name, so the result is exactly the `base`
  // + ".png" loaded below.
  render.start("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", base + ".pdf", base});
  // waitForFinished() is false both after 30 seconds and when the program could not be started.
  // The exit status is tested before the exit code, since the code means nothing after a crash.
  if (!render.waitForFinished(30000) || render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0) {
    std::fprintf(stderr, "zephyn-screenshots: pdftoppm: %s\n", render.readAllStandardError().constData());
    return nullptr;
  }
  QPixmap page(base + ".png");
  // QPixmap reports a missing or unreadable file only by being null; returning nullptr lets the
  // caller see the failure instead of an empty label.
  if (page.isNull()) return nullptr;
  auto* label = new QLabel;
  label->setWindowTitle("Message Report - Page 1");
  label->setPixmap(page);
  label->setContentsMargins(0, 0, 0, 0);
  // The label is fixed to the page's pixel size, so the window shows the whole page with no border
  // around it.
  label->setFixedSize(page.size());
  return label;
}

// A few messages and a mail in the demo's captures, so the search window has something to find.
void writeSampleCaptures(const std::string& home) {
  const std::string marker = "\r\n<1BOF;ZPHN100;Read Forum Messages;07-Feb-92;14:05:38;WRITERS>\r\n\r\n";
  // Section, time and addressee are the same in each sample. message(88001, "12-Feb-92", ...)
  // starts with "#: 88001 S4/Hardware", then "12-Feb-92  10:12:00", the Sb:, Fm: and To: lines, an
  // empty line and the body.
  auto message = [](int n, const char* date, const char* subject, const char* from, const char* body) {
    return "#: " + std::to_string(n) + " S4/Hardware\r\n" + date + "  10:12:00\r\nSb: " + subject + "\r\nFm: " + from +
           "\r\nTo: All\r\n\r\n" + body + "\r\n\r\n";
  };
  for (const search::CaptureSource& s : search::captureSources(home)) {
    // Opening an ofstream does not create directories, so the folder has to exist first.
    std::filesystem::create_directories(std::filesystem::path(s.path).parent_path());
    // Opening empties the file, so repeated runs do not pile up messages, and a source that
    // matches none of the branches below is left as an empty file. Binary mode keeps each "\r\n"
    // as written on every platform.
    std::ofstream out(s.path, std::ios::binary);
    // Every sample text contains "printer", the word the SearchWindow-results entry looks up; keep
    // it there when changing them.
    if (s.forum == "WRITERS" && s.kind == search::EntryKind::Message)
      out << marker << message(123456, "07-Feb-92", "Printer setup", "John Smith 765,210",
                               "My printer will not print from the word processor. The cable is new.")
          << message(123457, "07-Feb-92", "#123456-Printer setup", "Jane Doe 71234,567",
                     "Check the printer driver first, then the parallel cable.")
          << message(123490, "09-Feb-92", "Manuscript formats", "Pat Writer 3,4",
                     "Which printer settings give double spacing for a manuscript?");
    else if (s.forum == "PCTECH" && s.kind == search::EntryKind::Message)
      out << marker << message(88001, "12-Feb-92", "Laser printer memory", "Sam Tech 5,6",
                               "A laser printer with 1 MB prints a full page of graphics.");
    else if (s.kind == search::EntryKind::Mail)
      out << "\r\n<1BOF;ZPHN100;Read Mail;10-Feb-92;09:00:00;Mail>\r\n\r\nDate: 10-Feb-92  08:59 EST\r\n"
             "From: Jane Doe 71234,567\r\nSubj: Printer loan\r\n\r\nYou can borrow my old printer next week.\r\n\r\n";
  }
}

// The list window on a small forum of the demo: a catalog and a header scan with marks (SubList shows them), patterns.
QWidget* listWindowPicture(ScreenshotContext& c, lists::ListMode mode) {
  // The whole GARDEN set is written again on each call, whatever the mode, so all three list
  // pictures start from the same files. This has to be done before the window is opened on them.
  const std::string home = c.context.programDirectory();
  auto write = [&](const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the text has left its
    // buffer before the next step.
    std::ofstream(home + "/" + name, std::ios::binary) << text;
  };
  const std::string catalog =
      "[70000,222]  Lib: 2\r\nSOWING.TXT/Asc  Bytes: 3000, Count: 30, 20-Feb-95\r\n   Title   : Sowing calendar\r\n"
      "   Keywords: VEGETABLES CALENDAR\r\n\r\n   When to sow what, month by month, for a temperate garden.\r\n"
      "[70000,111]  Lib: 2\r\nAPPLES.TXT/Asc  Bytes: 1200, Count: 3, 02-Mar-95\r\n   Title   : Apple varieties\r\n"
      "BOOK.ZIP 5 12K 02-Mar-95 A book of old roses\r\nPRUNE.TXT 5 4K 11-Mar-95 Pruning climbers\r\n"
      "[70000,666]  Lib: 8\r\nPLANTER.ZIP/Bin  Bytes: 20480, Count: 55, 01-Mar-95(03-Mar-95)\r\n"
      "   Title   : Garden planner for DOS\r\n   Keywords: PLANNER DESIGN SHAREWARE\r\n\r\n"
      "   Lay out beds and rotations; prints planting calendars.\r\n";
  write("GARDEN.LBR", catalog);
  write("GARDEN.SEC", "MES:\r\n02 Vegetables\r\n05 Roses\r\nLIB:\r\n02 Vegetables\r\n05 Roses\r\n08 Software\r\n");
  // The length is given because a string built from the literal alone would end at the first zero
  // byte, with one byte instead of four. The same holds for the six bytes of GARDEN.MXS.
  write("GARDEN.LXR", std::string("\x01\x00\x00\x00", 4));
  write("GARDEN.MQS", "1234: Tomato blight S 2/Vegetables\r\n      3 Replies\r\n1240: Seed swap S 2/Vegetables\r\n"
                      "1301: Black spot on climbers S 5/Roses\r\n      1 Reply\r\n1302: Rose hips S 5/Roses\r\n");
  write("GARDEN.MXS", std::string("\x02\x00\xd2\x04\x00\x00", 6));  // thread 1234 of section 2, marked before
  write("GARDEN.LSC", "[New Files]\r\nCREATED=800000000\r\nAGE=-1\r\n[Rose Care]\r\nCREATED=800000001\r\n"
                      "FILENAME=*.TXT\r\nLIBRARIES=2,5\r\nAGE=90\r\nKEYWORDS=ROSES PRUNING\r\n");
  write("GARDEN.LXC", "Rose Care\r\n");
  // Static, so that it outlives this function while the returned window is in use. It is built on
  // the first call and keeps that call's main window, so one process should work with one
  // ScreenshotContext.
  static WindowPrompter prompter(&c.mainWindow);
  std::unique_ptr<W2XForm> w =
      W2XForm::open(mode, lists::forumFilesIn(home, "GARDEN"), c.context.settings, prompter, 240, &c.mainWindow);
  if (!w) return nullptr;
  if (mode == lists::ListMode::Catalog) {
    QAbstractItemModel* m = w->primeList()->model();
    // Set through the model's check role, the way a click on the check box does it. Rows count
    // from 0, so this is the fourth row, and the current row set next is the second.
    m->setData(m->index(3, 0), Qt::Checked, Qt::CheckStateRole);  // and APPLES.TXT, marked before
    w->primeList()->setCurrentIndex(w->primeList()->model()->index(1, 0));
  }
  if (mode == lists::ListMode::Patterns) w->primeList()->setCurrentIndex(w->primeList()->model()->index(1, 0));
  // Ownership leaves the unique_ptr here: the caller gets a plain pointer to a window whose parent
  // is the main window.
  return w.release();
}

}  // namespace

// Each entry pairs a name with a function, and no window is built until that function is called.
// The names also serve as keys: the window tests skip entries by prefix and excuse known
// exceptions by full name, so a renamed entry needs its test lists changed too. A function may
// return nullptr for failure.
std::vector<ScreenshotEntry> screenshotCatalogue() {
  std::vector<ScreenshotEntry> entries = {
      {"W2XFORM-catalog",
       [](ScreenshotContext& c) -> QWidget* { return listWindowPicture(c, lists::ListMode::Catalog); }},
      {"W2XFORM-headers",
       [](ScreenshotContext& c) -> QWidget* { return listWindowPicture(c, lists::ListMode::Headers); }},
      {"W2XFORM-patterns",
       [](ScreenshotContext& c) -> QWidget* { return listWindowPicture(c, lists::ListMode::Patterns); }},
      {"W65Form-pattern",
       [](ScreenshotContext& c) -> QWidget* {
         // Static for the same reason as the prompter: the data must last as long as the window. A
         // second opening gets the same form object, not a fresh one.
         static lists::PatternForm form(lists::PatternAction::Update,
                                        {"Rose Care", 0, "*.TXT", "2,5", 90, "ROSES PRUNING", "Full"}, {});
         static WindowPrompter prompter(&c.mainWindow);
         return new W65Form(form, lists::scanChoices(&c.context.settings), prompter, &c.mainWindow);
       }},
      {"Filter-criteria",
       [](ScreenshotContext& c) -> QWidget* {
         // The form is built once, but its rows are filled on each opening, so these two criteria
         // are back even if the form was changed in between.
         static criteria::CriteriaForm form(1, "GARDEN");
         form.rows()[0].text = "2,5";
         form.rows()[criteria::kSubject].text = "*modem*;*fax*";
         static WindowPrompter prompter(&c.mainWindow);
         return new Filter(form, prompter, &c.mainWindow);
       }},
      {"main-window-titles", [](ScreenshotContext& c) { return mainWindowWith(c.mainWindow, false, false); }},
      {"main-window-icons", [](ScreenshotContext& c) { return mainWindowWith(c.mainWindow, true, false); }},
      {"main-window-user-buttons", [](ScreenshotContext& c) { return mainWindowWith(c.mainWindow, true, true); }},
      {"FileOpen-select-icon",
       [](ScreenshotContext& c) -> QWidget* {
         // A forum icon of the program's own picture, selected, so its preview shows.
         const QString icon = QString::fromStdString(c.context.programDirectory() + "/GARDEN.ICO");
         // The icon file has to exist before the dialog is told to select it. Writing it needs
         // Qt's ICO image plugin.
         QIcon(QStringLiteral(":/zephyn/pictures/forum.svg")).pixmap(32, 32).save(icon, "ICO");
         shell::FileRequest request{c.context.programDirectory() + "/*.ICO", ".ICO", "Select Icon", "File Name:",
                                    shell::FileMode::Open};
         auto* dialog = new FileOpen(request, &c.mainWindow);
         dialog->selectFile(icon);
         // Sent by hand, since nobody clicks the file here: whatever is connected to
         // currentChanged then runs as it would after a click.
         emit dialog->currentChanged(icon);
         return dialog;
       }},
      {"W14Form-view-definition", [](ScreenshotContext& c) -> QWidget* { return new W14Form(&c.mainWindow); }},
      {"UtilQues-question",
       [](ScreenshotContext& c) -> QWidget* {
         // With only Yes and No to choose from, this dialog stays open on Escape; the keyboard
         // test names the entry in kEscapeStays for that.
         return new UtilQues("Delete View?", "Delete the View Definition of:\nMY FAVOURITES", shell::buttons::kYesNo,
                             shell::PromptIcon::Question, &c.mainWindow);
       }},
      {"W52FORM-user-information",
       [](ScreenshotContext& c) -> QWidget* {
         auto* w = new W52Form(c.context.configuration.user, &c.mainWindow);
         // findChild goes by object name at run time. If PwPanel is renamed this still compiles
         // but yields a null pointer; the same goes for the other findChild calls in this
         // catalogue.
         w->findChild<QFrame*>("PwPanel")->show();  // as after the first "&Ok"
         return w;
       }},
      {"W57FORM-processing-options",
       [](ScreenshotContext& c) -> QWidget* {
         return new W57Form(c.context.settings, c.context.configuration.processing, &c.mainWindow);
       }},
      {"W53FORM-default-directories",
       [](ScreenshotContext& c) -> QWidget* {
         return new W53Form(c.context.programDirectory(), c.context.configuration.directories, false, &c.mainWindow);
       }},
      {"W54FORM-phone-number",
       [](ScreenshotContext& c) -> QWidget* {
         return new W54Form(c.context.settings, c.context.configuration.dialing, &c.mainWindow);
       }},
      {"W55FORM-communications-port",
       [](ScreenshotContext& c) -> QWidget* {
         return new W55Form(c.context.settings, c.context.configuration.communications, &c.mainWindow);
       }},
      {"W56FORM-modem-commands",
       [](ScreenshotContext& c) -> QWidget* {
         return new W56Form(c.context.settings, c.context.configuration.modem, &c.mainWindow);
       }},
      {"W15FORM-forum-maintenance",
       [](ScreenshotContext& c) -> QWidget* {
         shell::ForumStore store(c.context.settings);
         return new W15Form(c.context, store.loadForum("WRITERS"), false, {}, &c.mainWindow);
       }},
      {"W16Form-processing-options",
       [](ScreenshotContext& c) -> QWidget* {
         const shell::ForumDefinition& f = writers(c);
         // The probe callback below captures this object and the forum by value, because it can
         // run after this function has returned.
         shell::ForumFilesOnDisk files = c.mainWindow.forumFiles();
         shell::ForumOptionsCore core(f, files.probe(f), c.context.settings.optionList(shell::option_lists::kMessageReset),
                                      true);
         auto* options = new W16Form(std::move(core), files.pathOf(f, shell::ForumFile::SectionNames),
                                     c.context.programDirectory(), &c.mainWindow);
         // As the main window opens it: the forum's windows can be opened.
         options->setWindowOpener([](ForumWindow) {}, [f, files] { return files.probe(f); });
         return options;
       }},
      {"Form3-section-selection",
       [](ScreenshotContext& c) -> QWidget* {
         const std::string sec = c.context.programDirectory() + "/SCREENSHOT.SEC";
         // The temporary stream closes the file at the end of this statement, before Form3 is
         // given its path.
         std::ofstream(sec) << "Message Sections:\n1 General\n2 Fiction\n3 Poetry\n12 Help Desk\n\nLibraries:\n1 Drafts\n";
         return new Form3(Form3::Kind::Sections, sec, "1,3", &c.mainWindow);
       }},
      {"EDITFIND-replace", [](ScreenshotContext& c) -> QWidget* { return new EDITFIND(EDITFIND::Mode::Replace, &c.mainWindow); }},
      {"AboutForm", [](ScreenshotContext& c) -> QWidget* { return new AboutForm(&c.mainWindow); }},
      {"HelpBrowser-contents",
       [](ScreenshotContext& c) -> QWidget* {
         // Built without a parent, unlike most entries, so the caller alone has to delete it.
         auto* w = new HelpBrowser(QString::fromStdString(c.context.programDirectory() + "/help"));
         w->showPage(HelpPage::Contents);
         return w;
       }},
      {"W21FORM-report-dialog",
       [](ScreenshotContext& c) -> QWidget* { return new W21Form(c.context, *report::reportSetup("W20"), {}, &c.mainWindow); }},
      {"W43FORMR-reply-header",
       [](ScreenshotContext& c) -> QWidget* {
         // Section 4 and the name "Hardware" agree with the second item of the section list;
         // change them together.
         reply::ReplyHeader h{"Printer setup", "John Smith", "765,210", 4, "Hardware", false,
                              {{2, "02 Writing Craft"}, {4, "04 Hardware"}, {7, "07 Marketplace"}}};
         return new W43FormR(h, &c.mainWindow);
       }},
      {"W43FORMR-typed-section",
       [](ScreenshotContext& c) -> QWidget* {
         // A new message before the forum's first session: no section names yet, the section typed.
         reply::ReplyHeader h{"Villanelles", "All", "", 0, "", false, {}};
         auto* w = new W43FormR(h, &c.mainWindow);
         w->findChild<QLineEdit*>("CSection")->setText("2 Poetry");
         return w;
       }},
      {"W31Form-address-entry",
       [](ScreenshotContext& c) -> QWidget* {
         static reply::AddressBook book = reply::AddressBook::inProgramDirectory(c.context.programDirectory());
         return new W31Form(book, reply::AddressAction::Add, {"71234,567", "Jane Doe", "Met at the spring show\r\nLikes roses"},
                            &c.mainWindow);
       }},
      {"SearchWindow-results",
       [](ScreenshotContext& c) -> QWidget* {
         // Order matters: the captures are written first and refresh() runs before runQuery(), so
         // the search can find them. The field gets the same word as the query, so the picture
         // shows what was asked beside what was found.
         writeSampleCaptures(c.context.programDirectory());
         auto* w = new SearchWindow(c.context, &c.mainWindow);
         w->refresh();
         w->findChild<QLineEdit*>("QueryText")->setText("printer");
         w->runQuery("printer");
         return w;
       }},
      {"W43Form-message-list", [](ScreenshotContext& c) -> QWidget* { return reviewWindow(c, false); }},
      {"W43Form-alternate-format", [](ScreenshotContext& c) -> QWidget* { return reviewWindow(c, true); }},
      {"message-report-page1", messageReportPage},
  };
  // Terminal windows come last in the catalogue. The entries are moved because their list is not
  // used after this loop.
  for (ScreenshotEntry& e : terminalScreenshots()) entries.push_back(std::move(e));
  return entries;
}

}  // namespace zephyn::gui
