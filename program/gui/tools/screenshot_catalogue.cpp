// screenshot_catalogue.cpp: the catalogue of windows to picture; a new window adds its entry here.
#include "screenshot_catalogue.h"

#include "zephyn/gui/UtilQues.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/W14Form.h"
#include "zephyn/shell/button_sets.h"

#include <QAction>

namespace zephyn::gui {

namespace {

QWidget* mainWindowWith(W11Form& w, const char* iconsAction, bool icons, bool buttons) {
  QAction* a = w.menuAction(iconsAction);
  if (a->isChecked() != icons) a->trigger();
  QAction* b = w.menuAction("actionDisplayUserButtons");
  if (b->isChecked() != buttons) b->trigger();
  return &w;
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
  };
}

}  // namespace zephyn::gui
