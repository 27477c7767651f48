// text_fonts.h: stored font names (Windows ones included) mapped to fonts of this machine.
#pragma once

#include "zephyn/shell/window_sizing.h"

#include <QFont>

#include <string>

class QWidget;

namespace zephyn::gui {

// A font that exists here is used as stored; "Fixedsys", "Courier", "Courier New", "Terminal",
// "Lucida Console" and "Consolas" become the system's fixed font, other Windows names
// ("MS Sans Serif", "Arial", "Times New Roman", ...) the system's proportional font.
QFont textFont(const std::string& storedName);

// A text area's stored font ("WINDOW SIZING"): bold, italic, name and size applied together.
void applyTextAreaFont(QWidget* area, const shell::TextAreaFont& font);

}  // namespace zephyn::gui
