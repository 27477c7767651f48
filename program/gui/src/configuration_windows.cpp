// configuration_windows.cpp: opens the configuration dialog of a record and hands back whether it ended with OK.
#include "zephyn/gui/configuration_windows.h"

namespace zephyn::gui {

bool ConfigurationWindows::show(shell::ConfigurationRecord, shell::Configuration&) {
  // The dialogs follow; until then a configuration that needs them cannot be completed here.
  return false;
}

}  // namespace zephyn::gui
