// configuration_windows.h: the six configuration dialogs (W52FORM to W57FORM) as the cores ask for them.
#pragma once

#include "zephyn/shell/configuration_commands.h"

class QWidget;

namespace zephyn::gui {

class DesktopContext;

class ConfigurationWindows : public shell::ConfigurationDialogs {
 public:
  ConfigurationWindows(DesktopContext& context, QWidget* parent) : context_(context), parent_(parent) {}
  bool show(shell::ConfigurationRecord dialog, shell::Configuration& configuration) override;

 private:
  DesktopContext& context_;
  QWidget* parent_;
};

}  // namespace zephyn::gui
