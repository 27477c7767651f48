// screenshot_catalogue.cpp: the catalogue of windows to picture; a new window adds its entry here.
#include "screenshot_catalogue.h"

#include "zephyn/gui/AboutForm.h"
#include "zephyn/gui/EDITFIND.h"
#include "zephyn/gui/Form3.h"
#include "zephyn/gui/HelpBrowser.h"
#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W14Form.h"
#include "zephyn/gui/W15Form.h"
#include "zephyn/gui/W16Form.h"
#include "zephyn/gui/W52Form.h"
#include "zephyn/gui/W53Form.h"
#include "zephyn/gui/W54Form.h"
#include "zephyn/gui/W55Form.h"
#include "zephyn/gui/W56Form.h"
#include "zephyn/gui/W57Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/gui/Filter.h"
#include "zephyn/gui/W2XForm.h"
#include "zephyn/gui/W65Form.h"
#include "zephyn/gui/window_prompter.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/forum_options.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/settings_keys.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QTableView>
#include <QFrame>
#include <QLineEdit>

#include <fstream>

namespace zephyn::gui {

namespace {

QWidget* mainWindowWith(W11Form& w, bool icons, bool buttons) {
  QAction* a = w.menuAction("actionDisplayIcons");
  if (a->isChecked() != icons) a->trigger();
  QAction* b = w.menuAction("actionDisplayUserButtons");
  if (b->isChecked() != buttons) b->trigger();
  return &w;
}

const shell::ForumDefinition& writers(ScreenshotContext& c) {
  const int i = c.mainWindow.forums().find("WRITERS");
  return c.mainWindow.forums().forums()[static_cast<size_t>(i < 0 ? 0 : i)];
}

// The list window on a small forum of the demo: a catalog with marks, a header scan, patterns.
QWidget* listWindowPicture(ScreenshotContext& c, lists::ListMode mode) {
  const std::string home = c.context.programDirectory();
  auto write = [&](const std::string& name, const std::string& text) {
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
  write("GARDEN.LXR", std::string("\x01\x00\x00\x00", 4));
  write("GARDEN.MQS", "1234: Tomato blight S 2/Vegetables\r\n      3 Replies\r\n1240: Seed swap S 2/Vegetables\r\n"
                      "1301: Black spot on climbers S 5/Roses\r\n      1 Reply\r\n1302: Rose hips S 5/Roses\r\n");
  write("GARDEN.LSC", "[New Files]\r\nCREATED=800000000\r\nAGE=-1\r\n[Rose Care]\r\nCREATED=800000001\r\n"
                      "FILENAME=*.TXT\r\nLIBRARIES=2,5\r\nAGE=90\r\nKEYWORDS=ROSES PRUNING\r\n");
  write("GARDEN.LXC", "Rose Care\r\n");
  static WindowPrompter prompter(&c.mainWindow);
  std::unique_ptr<W2XForm> w =
      W2XForm::open(mode, lists::forumFilesIn(home, "GARDEN"), c.context.settings, prompter, 240, &c.mainWindow);
  if (!w) return nullptr;
  if (mode == lists::ListMode::Catalog) {
    QAbstractItemModel* m = w->primeList()->model();
    m->setData(m->index(3, 0), Qt::Checked, Qt::CheckStateRole);  // and APPLES.TXT, marked before
    w->primeList()->setCurrentIndex(w->primeList()->model()->index(1, 0));
  }
  if (mode == lists::ListMode::Patterns) w->primeList()->setCurrentIndex(w->primeList()->model()->index(1, 0));
  return w.release();
}

}  // namespace

std::vector<ScreenshotEntry> screenshotCatalogue() {
  return {
      {"W2XFORM-catalog",
       [](ScreenshotContext& c) -> QWidget* { return listWindowPicture(c, lists::ListMode::Catalog); }},
      {"W2XFORM-headers",
       [](ScreenshotContext& c) -> QWidget* { return listWindowPicture(c, lists::ListMode::Headers); }},
      {"W2XFORM-patterns",
       [](ScreenshotContext& c) -> QWidget* { return listWindowPicture(c, lists::ListMode::Patterns); }},
      {"W65Form-pattern",
       [](ScreenshotContext& c) -> QWidget* {
         static lists::PatternForm form(lists::PatternAction::Update,
                                        {"Rose Care", 0, "*.TXT", "2,5", 90, "ROSES PRUNING", "Full"}, {});
         static WindowPrompter prompter(&c.mainWindow);
         return new W65Form(form, lists::scanChoices(&c.context.settings), prompter, &c.mainWindow);
       }},
      {"Filter-criteria",
       [](ScreenshotContext& c) -> QWidget* {
         static criteria::CriteriaForm form(1, "GARDEN");
         form.rows()[0].text = "2,5";
         form.rows()[criteria::kSubject].text = "*modem*;*fax*";
         static WindowPrompter prompter(&c.mainWindow);
         return new Filter(form, prompter, &c.mainWindow);
       }},
      {"main-window-titles", [](ScreenshotContext& c) { return mainWindowWith(c.mainWindow, false, false); }},
      {"main-window-icons", [](ScreenshotContext& c) { return mainWindowWith(c.mainWindow, true, false); }},
      {"main-window-user-buttons", [](ScreenshotContext& c) { return mainWindowWith(c.mainWindow, true, true); }},
      {"W14Form-view-definition", [](ScreenshotContext& c) -> QWidget* { return new W14Form(&c.mainWindow); }},
      {"UtilQues-question",
       [](ScreenshotContext& c) -> QWidget* {
         return new UtilQues("Delete View?", "Delete the View Definition of:\nMY FAVOURITES", shell::buttons::kYesNo,
                             shell::PromptIcon::Question, &c.mainWindow);
       }},
      {"W52FORM-user-information",
       [](ScreenshotContext& c) -> QWidget* {
         auto* w = new W52Form(c.context.configuration.user, &c.mainWindow);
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
         shell::ForumFilesOnDisk files = c.mainWindow.forumFiles();
         shell::ForumOptionsCore core(f, files.probe(f), c.context.settings.optionList(shell::option_lists::kMessageReset),
                                      true);
         return new W16Form(std::move(core), files.pathOf(f, shell::ForumFile::SectionNames),
                            c.context.programDirectory(), &c.mainWindow);
       }},
      {"Form3-section-selection",
       [](ScreenshotContext& c) -> QWidget* {
         const std::string sec = c.context.programDirectory() + "/SCREENSHOT.SEC";
         std::ofstream(sec) << "Message Sections:\n1 General\n2 Fiction\n3 Poetry\n12 Help Desk\n\nLibraries:\n1 Drafts\n";
         return new Form3(Form3::Kind::Sections, sec, "1,3", &c.mainWindow);
       }},
      {"EDITFIND-replace", [](ScreenshotContext& c) -> QWidget* { return new EDITFIND(EDITFIND::Mode::Replace, &c.mainWindow); }},
      {"AboutForm", [](ScreenshotContext& c) -> QWidget* { return new AboutForm(&c.mainWindow); }},
      {"HelpBrowser-contents",
       [](ScreenshotContext& c) -> QWidget* {
         auto* w = new HelpBrowser(QString::fromStdString(c.context.programDirectory() + "/help"));
         w->showPage(HelpPage::Contents);
         return w;
       }},
  };
}

}  // namespace zephyn::gui
