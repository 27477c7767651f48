// window_size.cpp: applies and records the sizes and fonts kept in "WINDOW SIZING".
#include "zephyn/gui/window_size.h"

#include "zephyn/gui/text_fonts.h"
#include "zephyn/shell/program_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zephyn::gui {

namespace {

// Restores and saves window geometry and text fonts through ProgramSettings, under a key for each
// window or text area. A restore either maximizes the window or picks a size, fits it to the
// screen and then centres it if the settings ask for that. Fitting and centring both use the
// screen found here, the primary one when the window has none, and both are skipped for a null
// screen.
QScreen* screenOf(const QWidget* window) {
  return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

// The size within the screen's free area, less what the window frame takes around it.
QSize withinScreen(const QWidget* window, QSize size) {
  const QScreen* screen = screenOf(window);
  if (!screen) return size;
  const QSize frame = window->frameGeometry().size() - window->geometry().size();
  // The minimum size is applied last, so it wins over the screen limit. With 1920x1040 free and a
  // 16x39 frame, the content may take 1904x1001.
  return size.boundedTo(screen->availableGeometry().size() - frame).expandedTo(window->minimumSize());
}

}  // namespace

void restoreWindowSize(QWidget* window, const shell::ProgramSettings& settings, std::string_view key, QSize designed) {
  const shell::WindowRestore r = settings.restoreWindow(key);
  if (r.action == shell::WindowRestore::Maximize) {
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return;
  }
  // Without a saved size the designed one applies; a default QSize() is invalid and leaves the
  // window's current size.
  QSize size = r.action == shell::WindowRestore::Resize ? QSize(r.width, r.height)
               : designed.isValid()                    ? designed
                                                       : window->size();
  window->resize(withinScreen(window, size));
  if (r.centre)
    if (QScreen* screen = screenOf(window)) {
      // The frame rectangle is centred because move() places the frame's corner, not the
      // content's.
      QRect frame = window->frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      window->move(frame.topLeft());
    }
}

void saveWindowSize(const QWidget* window, const shell::ProgramSettings& settings, std::string_view key) {
  // Maximized is tested first, so a window minimized while maximized is recorded as Maximized.
  const shell::WindowState state = window->isMaximized()   ? shell::WindowState::Maximized
                                   : window->isMinimized() ? shell::WindowState::Minimized
                                                           : shell::WindowState::Normal;
  settings.saveWindow(key, state, window->width(), window->height());
}

void restoreTextAreaFont(QWidget* area, const shell::ProgramSettings& settings, std::string_view key) {
  if (std::optional<shell::TextAreaFont> font = settings.restoreTextArea(key)) applyTextAreaFont(area, *font);
}

}  // namespace zephyn::gui
