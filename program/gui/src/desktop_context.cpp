// desktop_context.cpp: opens the password key and reads the start-up options once for every window.
#include "zephyn/gui/desktop_context.h"

#include "zephyn/shell/password_box.h"

namespace zephyn::gui {

namespace {

std::optional<shell::PasswordKey> openKey() {
  std::error_code error;
  return shell::PasswordKey::loadOrCreate(shell::PasswordKey::defaultPath(), &error);
}

}  // namespace

DesktopContext::DesktopContext(std::string programDirectory)
    : settings(std::move(programDirectory)),
      key(openKey()),
      configuration(settings, key),
      options(shell::readProgramOptions(settings)) {}

}  // namespace zephyn::gui
