// access_keys.h: a window's buttons keep their Alt+letter where a menu of the window's bar has the same letter.
#pragma once

class QWidget;

namespace zephyn::gui {

// Where a button of `window` and a menu of its menu bar have the same access key (the review
// window's "&Next" and "Se&nd"), Qt presses neither: it moves the focus between them. With this,
// Alt+letter presses the button while it is shown and enabled, and opens the menu otherwise; the
// menu stays one keystroke away (Alt, then the letter). Call once the window's buttons and menus are built.
void giveButtonsTheirSharedAccessKeys(QWidget* window);

// The property (true) that marks a button whose access key wins that way.
inline constexpr char kSharedAccessKeyWins[] = "zephynSharedAccessKeyWins";

}  // namespace zephyn::gui
