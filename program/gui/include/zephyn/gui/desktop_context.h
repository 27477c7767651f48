// desktop_context.h: what every window of the desktop program shares: settings, configuration, command line.
#pragma once

#include "zephyn/shell/command_line.h"
#include "zephyn/shell/configuration.h"
#include "zephyn/shell/program_options.h"
#include "zephyn/shell/program_settings.h"

#include <optional>
#include <string>

namespace zephyn::gui {

class DesktopContext {
 public:
  explicit DesktopContext(std::string programDirectory);

  const std::string& programDirectory() const { return settings.programDirectory(); }

  shell::ProgramSettings settings;
  std::optional<shell::PasswordKey> key;
  shell::Configuration configuration;
  shell::ProgramOptions options;
  shell::CommandLine commandLine;
};

}  // namespace zephyn::gui
