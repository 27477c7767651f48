// screenshot_catalogue.h: the windows zephyn-screenshots pictures, each with how to open it.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace zephyn::gui {

class DesktopContext;
class W11Form;

// What a window may need to open: the loaded program directory and its main window.
struct ScreenshotContext {
  DesktopContext& context;
  W11Form& mainWindow;
};

struct ScreenshotEntry {
  QString name;  // the picture's file name without ".png"
  // Returns the window to picture (owned by the caller), ready but not yet shown; it may return
  // the main window itself after changing it (the caller then does not delete it).
  std::function<QWidget*(ScreenshotContext&)> open;
};

// Every picture, in the order they are taken (the main window's states restore what they change).
std::vector<ScreenshotEntry> screenshotCatalogue();

}  // namespace zephyn::gui
