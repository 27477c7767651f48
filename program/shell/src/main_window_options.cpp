// main_window_options.cpp: reads and writes the main window's remembered options.
#include "zephyn/shell/main_window_options.h"

#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/settings_keys.h"

namespace zephyn::shell {

// Loads the main window's remembered options from the settings, lets the command line override
// some of them, and saves them again. applyCommandLine has to run after the read, which builds a
// fresh set of options. The button file is read here but not written by saveMainWindowOptions.
MainWindowOptions readMainWindowOptions(const ProgramSettings& settings) {
  MainWindowOptions o;
  o.scope = readScope(settings);
  o.order = static_cast<ForumOrder>(settings.get(settings::kViewSortOrder));
  o.displayIcons = settings.get(settings::kDisplayIcons);
  o.currentView = settings.get(settings::kCurrentView);
  o.buttonFile = settings.get(settings::kW11FormGrid);
  o.showButtons = settings.get(settings::kW11ShowGrid);
  o.position = static_cast<ButtonBarPosition>(settings.get(settings::kW11PositionGrid));
  return o;
}

void applyCommandLine(MainWindowOptions& options, const CommandLine& line) {
  if (line.scope)
    if (std::optional<Scope> s = scopeFromWord(*line.scope)) options.scope = *s;
  if (line.view && !line.view->empty()) options.currentView = *line.view;
}

std::error_code saveMainWindowOptions(const ProgramSettings& settings, const MainWindowOptions& options,
                                      const std::string& currentView) {
  std::error_code first;
  // Every setting is still tried after a failure, and the caller gets the first error.
  auto keep = [&first](std::error_code e) {
    if (e && !first) first = e;
  };
  keep(settings.set(settings::kDisplayIcons, options.displayIcons));
  keep(settings.set(settings::kViewSortOrder, static_cast<long>(options.order)));
  keep(writeScope(settings, options.scope));
  // The view comes from the parameter, not from options.currentView.
  keep(settings.set(settings::kCurrentView, storedViewName(currentView)));
  keep(settings.set(settings::kW11ShowGrid, options.showButtons));
  keep(settings.set(settings::kW11PositionGrid, static_cast<long>(options.position)));
  return first;
}

}  // namespace zephyn::shell
