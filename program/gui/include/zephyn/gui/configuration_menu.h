// configuration_menu.h: the main window's Settings menu and the File menu's configuration commands.
#pragma once

namespace zephyn::shell {
class ConfigurationCommands;
}

namespace zephyn::gui {

class W11Form;

// Connects "CompuServe &User ID..." to "&Modem Commands..." to their dialogs and "&Open
// Configuration...", "&Save Configuration", "Save Configuration &As..." to the commands; after
// another file is opened the window shows its name and refreshes what depends on it.
void connectConfigurationMenus(W11Form& window, shell::ConfigurationCommands& commands);

}  // namespace zephyn::gui
