// modems.cpp: predefined modem sections, network logon scripts and baud-rate factors from the settings file.
#include "zephyn/shell/modems.h"

#include "zephyn/files/native_path.h"
#include "zephyn/text/ascii.h"
#include "zephyn/shell/configuration.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/paths.h"
#include "zephyn/shell/program_settings.h"

namespace zephyn::shell {

namespace {

// Looks up modem and network data in the settings file. Predefined modems are sections whose names
// begin with this prefix, and the rest of the section name is the modem's name: "ModemType Fast
// 14" gives "Fast 14". predefinedModemNames lists them and predefinedModem finds the commands for
// one of those names.
constexpr std::string_view kModemPrefix = "MODEMTYPE";

std::optional<std::string> modemNameOf(const std::string& section) {
  if (!text::startsWithNoCase(section, kModemPrefix)) return std::nullopt;
  return text::trim(std::string_view(section).substr(kModemPrefix.size()));
}

}  // namespace

std::vector<std::string> predefinedModemNames(const ProgramSettings& settings) {
  std::vector<std::string> names;
  for (const std::string& section : settings.file().sections())
    if (auto name = modemNameOf(section); name && !name->empty()) names.push_back(*name);
  // The user-defined entry goes last and is present even when the file has no modem sections.
  names.emplace_back(kUserDefinedModem);
  return names;
}

bool isUserDefinedModem(std::string_view name) {
  std::string_view t = text::trimView(name);
  // One opening bracket is skipped, so the name is recognised with or without it.
  if (!t.empty() && t.front() == '[') t.remove_prefix(1);
  return text::startsWithNoCase(t, "user def");
}

std::optional<ModemCommands> predefinedModem(const ProgramSettings& settings, std::string_view name) {
  if (isUserDefinedModem(name) || text::trimView(name).empty()) return std::nullopt;
  profile::ProfileDocument doc = settings.file().load();
  for (const std::string& section : doc.sections()) {
    auto n = modemNameOf(section);
    // The first section with a matching name wins; letter case and outer blanks do not matter.
    if (!n || !text::equalsNoCase(*n, text::trimView(name))) continue;
    return readModemCommands(doc, section);
  }
  return std::nullopt;
}

std::string logonScriptForNetwork(const ProgramSettings& settings, std::string_view network) {
  std::string type = storedValueOf(network);
  // The type becomes part of a file name, so one with a slash or backslash is refused, as it would
  // lead into another folder.
  if (type.empty() || type.find_first_of("/\\") != std::string::npos) return std::string();
  std::string stored = text::upperCase(std::string(kZephynPathToken) + "\\" + type + std::string(extension(Extension::Script)));
  // The test uses the native path, but the result is the stored form with its path token.
  return fileExists(files::nativePath(stored, settings.programDirectory())) ? stored : std::string();
}

std::optional<long> baudRateFactor(const ProgramSettings& settings, long baud) {
  long factor = settings.file().readNumber(option_lists::kBaudRateFactor, std::to_string(baud), 0);
  // A missing entry reads as 0, so it is treated like a zero or negative factor.
  if (factor <= 0) return std::nullopt;
  return factor;
}

}  // namespace zephyn::shell
