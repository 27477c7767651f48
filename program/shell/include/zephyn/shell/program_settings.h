// program_settings.h: ProgramSettings, the settings file Zephyn.INI and the typed facade over its keys.
#pragma once

#include "zephyn/profile/profile.h"
#include "zephyn/shell/settings_keys.h"
#include "zephyn/shell/window_sizing.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zephyn::controls {
class ListBoxModel;
class ComboBoxModel;
}  // namespace zephyn::controls

namespace zephyn::shell {

class ProgramSettings {
 public:
  explicit ProgramSettings(std::string programDirectory);

  const std::string& programDirectory() const { return directory_; }
  const std::string& settingsPath() const { return settingsPath_; }  // <program directory>/Zephyn.INI

  // "&ZephynPath" (exact case) replaced by the program directory.
  std::string replaceZephynPath(std::string_view value) const;
  // The file a settings-file name names: empty or "WIN.INI" the per-user profile, anything else
  // the stored path mapped to a native one (a bare name is a file of the program directory).
  std::string resolveFile(std::string_view fileName) const;

  // Any private-profile file; values come back trimmed, missing ones as "".
  std::string read(std::string_view file, std::string_view section, std::string_view key) const;
  std::error_code write(std::string_view file, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value) const;

  std::string readProgramOption(std::string_view key) const;      // "Pgm Options", token replaced
  std::string readUserButtonOption(std::string_view key) const;   // "User Buttons", token replaced
  std::error_code writeProgramOption(std::string_view key, std::optional<std::string_view> value) const;
  std::error_code writeUserButtonOption(std::string_view key, std::optional<std::string_view> value) const;

  // The typed facade over the settings file: every key declared once in settings_keys.h.
  long get(const NumberSetting& s) const;
  bool get(const FlagSetting& s) const;
  std::string get(const TextSetting& s) const;
  std::error_code set(const NumberSetting& s, long value) const;
  std::error_code set(const FlagSetting& s, bool on) const;
  std::error_code set(const TextSetting& s, std::string_view value) const;

  // The same rules over a document already loaded (one read for many keys).
  static long numberIn(const profile::ProfileDocument& doc, const NumberSetting& s);
  static bool flagIn(const profile::ProfileDocument& doc, const FlagSetting& s);
  std::string textIn(const profile::ProfileDocument& doc, const TextSetting& s) const;

  // Option lists: one item per entry of the section ("key - value"); FillListFromSection adds
  // them to a list (clearing nothing).
  std::vector<std::string> optionList(std::string_view section) const;
  void FillListFromSection(controls::ListBoxModel& list, std::string_view section) const;
  void FillListFromSection(controls::ComboBoxModel& list, std::string_view section) const;

  // "WINDOW SIZING"
  std::optional<WindowSize> readWindowSize(std::string_view key) const;
  WindowRestore restoreWindow(std::string_view key) const;
  std::error_code saveWindow(std::string_view key, WindowState state, int width, int height) const;
  std::optional<TextAreaFont> restoreTextArea(std::string_view key) const;

  profile::ProfileFile file() const { return profile::ProfileFile(settingsPath_); }

 private:
  std::string directory_;
  std::string settingsPath_;
};

}  // namespace zephyn::shell
