// window_size.cpp: applies and records the sizes and fonts kept in "WINDOW SIZING".
#include "zephyn/gui/window_size.h"

#include "zephyn/gui/text_fonts.h"
#include "zephyn/shell/program_settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zephyn::gui {

void restoreWindowSize(QWidget* window, const shell::ProgramSettings& settings, std::string_view key) {
  const shell::WindowRestore r = settings.restoreWindow(key);
  if (r.action == shell::WindowRestore::Maximize) {
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return;
  }
  if (r.action == shell::WindowRestore::Resize) window->resize(r.width, r.height);
  if (r.centre)
    if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
      QRect frame = window->frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      window->move(frame.topLeft());
    }
}

void saveWindowSize(const QWidget* window, const shell::ProgramSettings& settings, std::string_view key) {
  const shell::WindowState state = window->isMaximized()   ? shell::WindowState::Maximized
                                   : window->isMinimized() ? shell::WindowState::Minimized
                                                           : shell::WindowState::Normal;
  settings.saveWindow(key, state, window->width(), window->height());
}

void restoreTextAreaFont(QWidget* area, const shell::ProgramSettings& settings, std::string_view key) {
  if (std::optional<shell::TextAreaFont> font = settings.restoreTextArea(key)) applyTextAreaFont(area, *font);
}

}  // namespace zephyn::gui
