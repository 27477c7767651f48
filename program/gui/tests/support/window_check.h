// window_check.h: checks a window's menus and captions against one expected table per window.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class QListView;
class QMenuBar;
class QWidget;

namespace zephyn::gui::test {

// Expected state flags of a menu item or a control.
enum Expect : unsigned {
  kPlain = 0,
  kCheckable = 1u << 0,
  kChecked = 1u << 1,
  kHidden = 1u << 2,
  kDisabled = 1u << 3,
};

// One menu row as the person sees it (separators are not rows): depth 0 a menu of the bar,
// depth 1 its items, depth 2 a submenu's items; text with its "&", shortcut as "Ctrl+S" or "".
struct MenuRow {
  int depth;
  QString text;
  QString shortcut = {};
  unsigned state = kPlain;
};

// `menus` followed by the Help menu the main, terminal and review windows end their bars with.
std::vector<MenuRow> withWindowHelpMenu(std::vector<MenuRow> menus);

// The differences between the menus `bar` holds and `expected`, one line each; empty when they agree.
QStringList menuDifferences(const QMenuBar* bar, const std::vector<MenuRow>& expected);

// One control found by objectName below the window (or the window itself when the name is the
// window's): its caption (a button's or label's text, a group box's title, a window's title)
// and its state (kHidden: not shown on screen; kDisabled; kChecked for check and option buttons).
struct CaptionRow {
  QString objectName;
  QString caption;
  unsigned state = kPlain;
};
QStringList captionDifferences(const QWidget* window, const std::vector<CaptionRow>& expected);

// Access keys that do not work as the person expects, one line each; empty when there are none:
// two controls or menus of the bar that the window shows claim the same Alt+letter (Qt then
// moves the focus between them and presses neither); two items of one menu share a letter; a
// label without a buddy shows its "&" instead of underlining. A button given its shared key
// (giveButtonsTheirSharedAccessKeys) is not a clash.
QStringList mnemonicClashes(const QWidget* window);

// The rows a list shows (its model's rows that are not hidden).
int visibleRows(const QListView* list);

}  // namespace zephyn::gui::test

// QVERIFY2 over a list of differences, printing them all.
#define ZEPHYN_EXPECT_NO_DIFFERENCES(differences)                        \
  do {                                                                   \
    const QStringList zephynDiff = (differences);                        \
    QVERIFY2(zephynDiff.isEmpty(), qPrintable(zephynDiff.join('\n')));   \
  } while (0)
