// command_line.h: the program's command line (CONFIG, SCRIPT, VIEW, SCOPE, SENDKEYS) parsed into a record.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zephyn::shell {

// Diagnostics the user does not see (unknown keywords, ...).
using DebugOutput = std::function<void(std::string_view line)>;

// The script variables replaced in each item, as (token, value) pairs; tokens are matched
// without regard to case since the line is upper-cased first.
using CommandLineVariables = std::vector<std::pair<std::string, std::string>>;
// "&ZEPHYNPATH", "&DATE" (mm-dd-yyyy) and "&TIME" (hh:mm:ss): what is known before the
// configuration has been read.
CommandLineVariables startupVariables(const std::string& programDirectory);

struct CommandLine {
  std::optional<std::string> config;    // an existing configuration file (native path)
  std::optional<std::string> script;    // an existing script file (native path)
  // What CONFIG and SCRIPT named, as typed and mapped, whether or not the file exists: a headless
  // run refuses a file that is not there instead of quietly using another.
  std::optional<std::string> configNamed, scriptNamed;
  std::optional<std::string> view;      // the view to make current (upper-cased)
  std::optional<std::string> scope;     // "FORUM" or "VIEW"
  std::optional<std::string> sendKeys;  // keystrokes for the main window once it is idle
  std::vector<std::string> unknown;     // keywords that mean nothing here
};

// The line is trimmed, upper-cased and split at blanks outside double quotes (the quotes are
// dropped); in each item the variables are replaced, then it is split at its first "=" into
// keyword and value, both trimmed; an item that begins with ";" is skipped. CONFIG and SCRIPT
// are kept only when the file exists: a path is tried as typed first (file names have letter
// case here) and then upper-cased, each through the stored-path mapping. An unknown keyword
// writes "Uknown Command: " and the keyword to the debug output.
CommandLine parseCommandLine(std::string_view line, const std::string& programDirectory,
                             const CommandLineVariables& variables, const DebugOutput& debug = {});

// The program's arguments joined back into one command line; an argument holding a blank is
// put in double quotes (a shell has already taken the user's quotes away).
std::string joinArguments(const std::vector<std::string>& arguments);

}  // namespace zephyn::shell
