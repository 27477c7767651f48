// terminal_screenshots.h: the terminal window's pictures: during a session (status bars at the bottom and at
// the top) and during a download, against the simulated service.
#pragma once

#include "screenshot_catalogue.h"

#include <vector>

namespace zephyn::gui {

std::vector<ScreenshotEntry> terminalScreenshots();

}  // namespace zephyn::gui
