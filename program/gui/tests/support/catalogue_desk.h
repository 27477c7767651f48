// catalogue_desk.h: the main window shown on a fresh home, from which the checks over every window open the screenshot catalogue.
#pragma once

#include "gui_test_home.h"
#include "screenshot_catalogue.h"
#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/desktop_context.h"

#include <memory>

namespace zephyn::gui::test {

// Members in the order each needs the one before; the catalogue's entries open their windows
// over `main`, and may hand back `main` itself.
struct CatalogueDesk {
  TestHome home;
  std::unique_ptr<DesktopContext> context = home.desktopContext();
  W11Form main{*context};
  ScreenshotContext shot{*context, main};

  CatalogueDesk() {
    main.load();
    main.show();
  }
};

}  // namespace zephyn::gui::test
