// main_window_options.h: what the main window reads at load and writes back on exit ("Pgm Options", "User Buttons").
#pragma once

#include "zephyn/shell/command_line.h"
#include "zephyn/shell/forum_table.h"
#include "zephyn/shell/user_buttons.h"
#include "zephyn/shell/views.h"

#include <string>
#include <system_error>

namespace zephyn::shell {

class ProgramSettings;

struct MainWindowOptions {
  Scope scope = Scope::View;                          // "ProcessOption"
  ForumOrder order = ForumOrder::ByTitle;             // "ViewSortOrder"
  bool displayIcons = false;                          // "DisplayIcons"
  std::string currentView;                            // "CurrentView", as stored ("@" for the brackets)
  std::string buttonFile;                             // "W11FormGrid" (native path, may be empty)
  bool showButtons = false;                           // "W11ShowGrid"
  ButtonBarPosition position = ButtonBarPosition::Top;  // "W11PositionGrid"
};

MainWindowOptions readMainWindowOptions(const ProgramSettings& settings);

// The options a command line gives for this run: SCOPE overrides the stored scope, VIEW the
// stored view (the name as the command line upper-cased it; the view list matches it in any case).
void applyCommandLine(MainWindowOptions& options, const CommandLine& line);

// What exit writes back: "DisplayIcons", "ViewSortOrder", "ProcessOption", "CurrentView" and
// "W11ShowGrid", "W11PositionGrid"; the button file is written when it is loaded or unloaded.
// `currentView` is the view list's name (brackets and all). The first error met is returned.
std::error_code saveMainWindowOptions(const ProgramSettings& settings, const MainWindowOptions& options,
                                      const std::string& currentView);

}  // namespace zephyn::shell
