// program_directory.h: the one way every program finds its program directory ("&ZephynPath").
#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zephyn::shell {

// The program directory, without a trailing separator, in this order:
//   --home DIR given on the command line,
//   else $ZEPHYN_HOME,
//   else $XDG_DATA_HOME/zephyn,
//   else ~/.local/share/zephyn.
// On first run (no Zephyn.INI there yet) the directory is created and filled from the shipped
// defaults; files already there are never overwritten. Failing to create it is reported in `error`
// (the directory is returned all the same, so that the caller can name it in its message).
std::string programDirectory(const std::optional<std::string>& home, std::error_code* error = nullptr);

// The program's arguments less "--home DIR" (or "--home=DIR"), which is taken out.
struct ProgramArguments {
  std::optional<std::string> home;
  std::vector<std::string> rest;
};
ProgramArguments splitProgramArguments(int argc, const char* const* argv);
std::string programDirectory(int argc, const char* const* argv, std::error_code* error = nullptr);

// Where the shipped defaults are copied from: $ZEPHYN_DEFAULTS, else the installed share
// directory beside the executable (../share/zephyn/defaults), else the source tree's demo/.
std::string shippedDefaultsDirectory();

// Copies `from` into `to` recursively without replacing existing files; configuration files
// (".CFG") are made readable by their owner only.
std::error_code installDefaults(const std::string& from, const std::string& to);

}  // namespace zephyn::shell
