// user_buttons.h: the user button bar's definition file (".BTN") read into a plain record.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zephyn::shell {

// 0 top, 1 bottom, 2 left, 3 right ("W11PositionGrid").
enum class ButtonBarPosition { Top = 0, Bottom = 1, Left = 2, Right = 3 };

struct UserButton {
  int row = 0, column = 0;
  std::string caption;
  std::string picture;  // native path, "&ZEPHYNPATH" replaced; may name a missing file
  std::string command;  // keystrokes in the SENDKEYS notation
};

struct ButtonBar {
  std::string title;              // "GridTitle", optional
  int rows = 0, columns = 0;      // "GridNumberofRowCols"
  int cellHeight = 0, cellWidth = 0;      // "GridSizeOfRowCols"
  int buttonHeight = 0, buttonWidth = 0;  // "ButtonSizeOfRowCols", each at most the cell's
  std::vector<UserButton> buttons;
};

// Reads section "Button Bar Definition" + " Top" (" Bottom", " Left", " Right"); a key missing
// there is looked up in the plain "Button Bar Definition". Nothing (an empty bar) when the file
// is missing or the grid's counts or cell sizes are missing or below 1. Button lines are
// "row@column=caption;picture;command" inside the grid; lines with an empty value, without
// "=", or starting with "@" are skipped, and so are lines of a shape that does not fit.
std::optional<ButtonBar> readButtonBar(const std::string& path, ButtonBarPosition position,
                                       const std::string& programDirectory);

}  // namespace zephyn::shell
