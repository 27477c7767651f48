// screenshot_catalogue.cpp: the catalogue of windows to picture; a new window adds its entry here.
#include "screenshot_catalogue.h"

#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W14Form.h"
#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/shell/button_sets.h"

#include <QAction>
#include <QEventLoop>
#include <QTimer>

#include <filesystem>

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

}  // namespace

std::vector<ScreenshotEntry> screenshotCatalogue() {
  return {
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
}

}  // namespace zephyn::gui
