// window_size.h: a window's size and a text area's font from "WINDOW SIZING", restored and saved.
#pragma once

#include <QSize>

#include <string_view>

class QWidget;

namespace zephyn::shell {
class ProgramSettings;
}

namespace zephyn::gui {

// Maximized, resized or given its designed size (`designed`, when valid) as stored, then centred
// (unless maximized). A size never exceeds the screen: one stored on a larger screen, or a designed
// size larger than a small one, would put the window's buttons out of reach.
void restoreWindowSize(QWidget* window, const shell::ProgramSettings& settings, std::string_view key,
                       QSize designed = {});
// Remembered only while the window is in its normal state.
void saveWindowSize(const QWidget* window, const shell::ProgramSettings& settings, std::string_view key);
// The stored font of a text area, when one is stored with a size of 6 to 18.
void restoreTextAreaFont(QWidget* area, const shell::ProgramSettings& settings, std::string_view key);

}  // namespace zephyn::gui
