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
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/forum_options.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/settings_keys.h"

#include <QAction>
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

}  // namespace

std::vector<ScreenshotEntry> screenshotCatalogue() {
  return {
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
