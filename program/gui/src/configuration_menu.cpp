// configuration_menu.cpp: wires the configuration menu items of the main window to the configuration commands.
#include "zephyn/gui/configuration_menu.h"

#include "zephyn/gui/W11Form.h"
#include "zephyn/shell/configuration_commands.h"

#include <QAction>

namespace zephyn::gui {

// Ties each configuration menu action to a call on the one shared commands object, then brings the
// window up to date according to what that call reports. The window is the context of the
// connections, so they end with it. The lambdas hold references, so the commands object must
// outlive the last action that can fire.
void connectConfigurationMenus(W11Form& window, shell::ConfigurationCommands& commands) {
  using R = shell::ConfigurationRecord;
  const std::pair<const char*, R> dialogs[] = {
      {"actionUserId", R::UserInformation},   {"actionProcessingOptions", R::ProcessingOptions},
      {"actionDefaultDirectories", R::DefaultDirectories}, {"actionPhoneNumber", R::Dialing},
      {"actionCommunicationsPort", R::Communications},   {"actionModemCommands", R::Modem}};
  for (const auto& [name, record] : dialogs) {
    // A plain copy, since a structured binding cannot portably be captured by a lambda; each
    // connection keeps its own record.
    const R r = record;
    QObject::connect(window.menuAction(name), &QAction::triggered, &window, [&window, &commands, r] {
      // New directories move the forums' files and the mail.
      if (commands.showDialog(r) && r == R::DefaultDirectories) window.refresh();
    });
  }
  QObject::connect(window.menuAction("actionOpenConfiguration"), &QAction::triggered, &window, [&window, &commands] {
    // When no configuration was opened, the title and the lists stay as they are.
    if (!commands.openConfiguration()) return;
    window.updateTitle();
    window.refresh();
  });
  QObject::connect(window.menuAction("actionSaveConfiguration"), &QAction::triggered, &window,
                   [&commands] { commands.saveConfiguration(); });
  QObject::connect(window.menuAction("actionSaveConfigurationAs"), &QAction::triggered, &window, [&window, &commands] {
    if (commands.saveConfigurationAs()) window.updateTitle();
  });
}

}  // namespace zephyn::gui
