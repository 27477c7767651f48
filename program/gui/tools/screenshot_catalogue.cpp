// screenshot_catalogue.cpp: the catalogue of windows to picture; a new window adds its entry here.
#include "screenshot_catalogue.h"

#include "terminal_screenshots.h"

#include "zephyn/gui/SearchWindow.h"
#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/W21Form.h"
#include "zephyn/gui/W31Form.h"
#include "zephyn/gui/W43FormR.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W14Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/search/capture_sources.h"
#include "zephyn/shell/button_sets.h"

#include <QAction>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace zephyn::gui {

namespace {

QWidget* mainWindowWith(W11Form& w, const char* iconsAction, bool icons, bool buttons) {
  QAction* a = w.menuAction(iconsAction);
  if (a->isChecked() != icons) a->trigger();
  QAction* b = w.menuAction("actionDisplayUserButtons");
  if (b->isChecked() != buttons) b->trigger();
  return &w;
}

// The review window on a capture the simulated service wrote (a copy in the program directory),
// loaded, on the reply in the Poetry Workshop thread.
QWidget* reviewWindow(ScreenshotContext& c, bool alternateFormat) {
  std::string capture = c.context.programDirectory() + "/WRITERS.MSG";
  std::filesystem::copy_file(ZEPHYN_REVIEW_PICTURE_CAPTURE, capture, std::filesystem::copy_options::overwrite_existing);
  auto* w = new W43Form(c.context, capture, review::MessageKind::Forum, &c.mainWindow);
  w->setWindowFlag(Qt::Window, true);
  QEventLoop loaded;
  QObject::connect(w, &W43Form::loadFinished, &loaded, &QEventLoop::quit);
  w->open();
  loaded.exec();
  QEventLoop listed;  // the list is filled right after the first message
  QTimer::singleShot(50, &listed, &QEventLoop::quit);
  listed.exec();
  if (alternateFormat) w->menuAction("actionAlternateFormat")->trigger();
  for (size_t i = 0; w->core() && i + 1 < w->core()->count(); ++i) {
    if (w->core()->index()[i].section == 2 && w->core()->index()[i + 1].section == 2) {
      w->showMessage(i + 1);
      break;
    }
  }
  return w;
}

// A few messages and a mail in the demo's captures, so the search window has something to find.
void writeSampleCaptures(const std::string& home) {
  const std::string marker = "\r\n<1BOF;ZPHN100;Read Forum Messages;07-Feb-92;14:05:38;WRITERS>\r\n\r\n";
  auto message = [](int n, const char* date, const char* subject, const char* from, const char* body) {
    return "#: " + std::to_string(n) + " S4/Hardware\r\n" + date + "  10:12:00\r\nSb: " + subject + "\r\nFm: " + from +
           "\r\nTo: All\r\n\r\n" + body + "\r\n\r\n";
  };
  for (const search::CaptureSource& s : search::captureSources(home)) {
    std::filesystem::create_directories(std::filesystem::path(s.path).parent_path());
    std::ofstream out(s.path, std::ios::binary);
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

}  // namespace

std::vector<ScreenshotEntry> screenshotCatalogue() {
  std::vector<ScreenshotEntry> entries = {
      {"W21FORM-report-dialog",
       [](ScreenshotContext& c) -> QWidget* { return new W21Form(c.context, *report::reportSetup("W20"), {}, &c.mainWindow); }},
      {"W43FORMR-reply-header",
       [](ScreenshotContext& c) -> QWidget* {
         reply::ReplyHeader h{"Printer setup", "John Smith", "765,210", 4, "Hardware", false,
                              {{2, "02 Writing Craft"}, {4, "04 Hardware"}, {7, "07 Marketplace"}}};
         return new W43FormR(h, &c.mainWindow);
       }},
      {"W31Form-address-entry",
       [](ScreenshotContext& c) -> QWidget* {
         static reply::AddressBook book = reply::AddressBook::inProgramDirectory(c.context.programDirectory());
         return new W31Form(book, reply::AddressAction::Add, {"71234,567", "Jane Doe", "Met at the spring show\r\nLikes roses"},
                            &c.mainWindow);
       }},
      {"SearchWindow-results",
       [](ScreenshotContext& c) -> QWidget* {
         writeSampleCaptures(c.context.programDirectory());
         auto* w = new SearchWindow(c.context, &c.mainWindow);
         w->refresh();
         w->findChild<QLineEdit*>("QueryText")->setText("printer");
         w->runQuery("printer");
         return w;
       }},
      {"main-window-titles",
       [](ScreenshotContext& c) { return mainWindowWith(c.mainWindow, "actionDisplayIcons", false, false); }},
      {"main-window-icons",
       [](ScreenshotContext& c) { return mainWindowWith(c.mainWindow, "actionDisplayIcons", true, false); }},
      {"main-window-user-buttons",
       [](ScreenshotContext& c) { return mainWindowWith(c.mainWindow, "actionDisplayIcons", true, true); }},
      {"W14Form-view-definition", [](ScreenshotContext& c) -> QWidget* { return new W14Form(&c.mainWindow); }},
      {"UtilQues-question",
       [](ScreenshotContext& c) -> QWidget* {
         return new UtilQues("Delete View?", "Delete the View Definition of:\nMY FAVOURITES", shell::buttons::kYesNo,
                             shell::PromptIcon::Question, &c.mainWindow);
       }},
      {"W43Form-message-list", [](ScreenshotContext& c) { return reviewWindow(c, false); }},
      {"W43Form-alternate-format", [](ScreenshotContext& c) { return reviewWindow(c, true); }},
  };
  for (ScreenshotEntry& e : terminalScreenshots()) entries.push_back(std::move(e));
  return entries;
}

}  // namespace zephyn::gui
