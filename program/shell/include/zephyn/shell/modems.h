// modems.h: the predefined modems ("ModemType ..." sections of the settings file) and the dialogs'
// small data rules: the logon script of a network, the baud-rate factor.
#pragma once

#include "zephyn/shell/configuration_records.h"

#include <optional>
#include <string>
#include <vector>

namespace zephyn::shell {

class ProgramSettings;

inline constexpr std::string_view kUserDefinedModem = "[user defined]";

// The names of the sections whose name begins with "MODEMTYPE" (any case), each from its tenth
// character on, trimmed, in file order; always ending with "[user defined]".
std::vector<std::string> predefinedModemNames(const ProgramSettings& settings);

// "[user defined]" and any name beginning with "user def" (any case, an opening bracket allowed)
// leave the command fields to the user.
bool isUserDefinedModem(std::string_view name);

// The eleven commands and responses of a predefined modem; nothing for a user-defined or
// unknown name, so the fields the user typed stay as they are.
std::optional<ModemCommands> predefinedModem(const ProgramSettings& settings, std::string_view name);

// Choosing a network type: "&ZephynPath\<NETWORK>.SCR" in capitals when that script exists in
// the program directory, otherwise empty. (The token keeps the stored name valid wherever
// the program directory is, and the path mapping matches it in any case.)
std::string logonScriptForNetwork(const ProgramSettings& settings, std::string_view network);

// The "BaudRate Factor" entry for a baud rate: nothing when missing, zero or negative.
std::optional<long> baudRateFactor(const ProgramSettings& settings, long baud);

}  // namespace zephyn::shell
