// configuration_commands.h: the first-run customization and the File menu's open, save and save-as of
// the configuration, behind interfaces the GUI's dialogs implement.
#pragma once

#include "zephyn/shell/configuration.h"
#include "zephyn/shell/prompter.h"

#include <functional>
#include <optional>
#include <string>

namespace zephyn::shell {

class ProgramSettings;

// The six configuration dialogs (numbered as the customization flags). show() fills the
// dialog from the record, and on OK puts the new values into it and returns true.
class ConfigurationDialogs {
 public:
  virtual ~ConfigurationDialogs() = default;
  virtual bool show(ConfigurationRecord dialog, Configuration& configuration) = 0;
};

class ConfigurationCommands {
 public:
  ConfigurationCommands(const ProgramSettings& settings, Configuration& configuration, Prompter& prompter,
                        ConfigurationDialogs& dialogs);

  // Called with the communications record whenever it may have changed (after customization
  // and after opening another file), so the online engine can set up its line and rates.
  std::function<void(const CommunicationsConfiguration&)> onCommunications;
  // Called when customization starts asking, so the main window can hide itself.
  std::function<void()> onCustomizationStarts;

  enum class Outcome { Ready, EndProgram };
  // The first-run sequence: reads "FLAGS" and "CONFIGURATION" ("User Profile"); a command-line
  // CONFIG file takes the place of the stored one for this run (it is never written back);
  // an empty name becomes <program directory>/ZPHNUSER.CFG and clears the flags. Loads the six
  // records; unless the flags are "YYYYYY", asks "Customization Required" and shows each dialog
  // still marked "N", saving its record and writing "FLAGS" after each OK. Cancel ends the program.
  Outcome customize(const std::optional<std::string>& commandLineConfig = std::nullopt);

  // The Settings menu: shows dialog `dialog`; an OK marks that record, and only that one, changed.
  bool showDialog(ConfigurationRecord dialog);

  // "&Open Configuration...": returns whether another file was opened.
  bool openConfiguration();
  // "&Save Configuration": saves the changed records; a failure is reported and keeps the marks.
  bool saveConfiguration();
  // "Save Configuration &As...": all six records to the chosen file, which becomes current.
  bool saveConfigurationAs();
  // The save question asked on leaving the program and before opening another file.
  void askToSaveChanges();

  // The stored name of the current configuration file ("CONFIGURATION"), "&ZephynPath" replaced.
  std::string storedConfigurationName() const;

 private:
  bool reportFileError(const std::error_code& error, const std::string& file);
  void writeUserProfile(std::string_view key, std::string_view value);

  const ProgramSettings& settings_;
  Configuration& configuration_;
  Prompter& prompter_;
  ConfigurationDialogs& dialogs_;
};

}  // namespace zephyn::shell
