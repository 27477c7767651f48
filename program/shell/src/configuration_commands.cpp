// configuration_commands.cpp: first-run customization and the open, save and save-as commands.
#include "zephyn/shell/configuration_commands.h"

#include "zephyn/files/native_path.h"
#include "zephyn/text/ascii.h"
#include "zephyn/shell/button_sets.h"
#include "zephyn/shell/configuration_check.h"
#include "zephyn/shell/customization_flags.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/paths.h"
#include "zephyn/shell/program_settings.h"

namespace zephyn::shell {

namespace {

// Runs the configuration commands on one shared Configuration object and on the user profile,
// which remembers the name of the current configuration and a string of flags for the dialogs
// already completed. At the start, customize opens the configuration, shows the dialogs not yet
// completed and hands the communications record to onCommunications. Later edits go through
// showDialog, which only marks a record as changed. They reach the disk through saveConfiguration
// or saveConfigurationAs, and the marks are cleared only once a write has succeeded.
constexpr ConfigurationRecord kDialogs[] = {
    ConfigurationRecord::UserInformation, ConfigurationRecord::ProcessingOptions, ConfigurationRecord::DefaultDirectories,
    ConfigurationRecord::Dialing,         ConfigurationRecord::Communications,    ConfigurationRecord::Modem};

}  // namespace

ConfigurationCommands::ConfigurationCommands(const ProgramSettings& settings, Configuration& configuration,
                                             Prompter& prompter, ConfigurationDialogs& dialogs)
    : settings_(settings), configuration_(configuration), prompter_(prompter), dialogs_(dialogs) {}

std::string ConfigurationCommands::storedConfigurationName() const { return settings_.get(settings::kConfiguration); }

void ConfigurationCommands::writeUserProfile(std::string_view key, std::string_view value) {
  settings_.file().write(sections::kUserProfile, key, value);
}

// Returns true when there was an error, after the person has seen it, so callers can use it
// directly as the condition for giving up. Success shows nothing.
bool ConfigurationCommands::reportFileError(const std::error_code& error, const std::string& file) {
  if (!error) return false;
  prompter_.ask("FILE ERROR", "Error " + std::to_string(error.value()) + ": " + error.message() + "\n" + file,
                buttons::kOk, PromptIcon::Stop);
  return true;
}

ConfigurationCommands::Outcome ConfigurationCommands::customize(const std::optional<std::string>& commandLineConfig) {
  std::string flags = settings_.get(settings::kFlags);
  // A blank name on the command line counts as none. A real one serves this run only: it is never
  // written to the profile as the configuration's name.
  const bool overridden = commandLineConfig && !text::trimView(*commandLineConfig).empty();
  std::string name = overridden ? text::trim(*commandLineConfig) : storedConfigurationName();
  if (name.empty()) {
    name = joinPath(settings_.programDirectory(), std::string(kDefaultConfigBaseName) + std::string(extension(Extension::Configuration)));
    // With no name from either source the stored flags describe no known configuration, so they
    // start over together with the default file name.
    flags = std::string(kFreshFlags);
  }
  const std::string file = files::nativePath(name, settings_.programDirectory());
  configuration_.open(file);
  // Normalizing comes before the comparison, so that flags stored in lower case or with the wrong
  // length are judged by their meaning.
  flags = normalizeFlags(flags);
  if (flags != kCompleteFlags) {
    if (onCustomizationStarts) onCustomizationStarts();
    // The flags go with the name, so that a cleared set survives a cancel below.
    if (!overridden) writeUserProfile(settings::kConfiguration.key, name);
    writeUserProfile(settings::kFlags.key, flags);
    int answer = prompter_.ask("Customization Required",
                               "If you would like to configure Zephyn for your use "
                               "please press OK, otherwise press CANCEL to abort the operation.",
                               buttons::kOkCancel, PromptIcon::Question);
    // Name and flags are already in the profile here, so the next start offers the customization
    // again.
    if (answer != 1) return Outcome::EndProgram;
    for (int i = 1; i <= kConfigurationRecordCount; ++i) {
      // Resumes where an earlier run stopped: with "YYNYNN" only dialogs 3, 5 and 6 are shown.
      if (flagDone(flags, i)) continue;
      // Flags count from 1 and the table from 0, so the table's order must match the flag
      // positions.
      ConfigurationRecord record = kDialogs[i - 1];
      if (!dialogs_.show(record, configuration_)) return Outcome::EndProgram;
      // A record that could not be saved stays "N", so the next start asks for it again.
      if (reportFileError(configuration_.save(record, file), file)) continue;
      // Written after each saved record, not once at the end, so a cancel in a later dialog does
      // not lose the ones already completed.
      flags = withFlagDone(flags, i);
      writeUserProfile(settings::kFlags.key, flags);
    }
  } else if (std::optional<std::string> damaged = damagedConfiguration(file)) {
    // Said once, here, rather than first by a session button; the file is left as it is for the person to
    // mend or replace (only their own save writes it).
    prompter_.ask("FILE ERROR",
                  *damaged + ".\n\nZephyn leaves the file as it is; no session can start with it. Open another "
                             "configuration (File menu, \"Open Configuration...\"), or enter the settings again "
                             "(Settings menu) and save them.",
                  buttons::kOk, PromptIcon::Exclamation);
  }
  if (onCommunications) onCommunications(configuration_.communications);
  return Outcome::Ready;
}

bool ConfigurationCommands::showDialog(ConfigurationRecord dialog) {
  if (!dialogs_.show(dialog, configuration_)) return false;
  configuration_.markChanged(dialog);
  return true;
}

void ConfigurationCommands::askToSaveChanges() {
  if (!configuration_.anyChanged()) return;
  int answer = prompter_.ask("Save Configuration Changes?",
                             "Do you want to SAVE your configuration changes to " + text::upperCase(configuration_.file()) + "?",
                             buttons::kYesNo, PromptIcon::Question);
  if (answer == 1) saveConfiguration();
}

bool ConfigurationCommands::openConfiguration() {
  FileRequest request{joinPath(settings_.programDirectory(), "*.CFG"), ".CFG", "Open Configuration", "File Name:", FileMode::Open};
  std::optional<FileAnswer> choice = prompter_.chooseFile(request);
  if (!choice || choice->path.empty()) return false;
  // Asked only after a file was chosen, and before open replaces the settings in memory, while
  // file() still names the old configuration.
  askToSaveChanges();
  configuration_.open(choice->path);
  writeUserProfile(settings::kConfiguration.key, choice->path);
  // The marks refer to the configuration just left; kept, they would make the next save write
  // records to the new file without any edit.
  configuration_.clearChanges();
  if (onCommunications) onCommunications(configuration_.communications);
  return true;
}

bool ConfigurationCommands::saveConfiguration() {
  // On failure the marks stay, so a later save tries the same records again.
  if (reportFileError(configuration_.saveChanged(configuration_.file()), configuration_.file())) return false;
  configuration_.clearChanges();
  return true;
}

bool ConfigurationCommands::saveConfigurationAs() {
  FileRequest request{configuration_.file(), ".CFG", "Save Configuration As", "File Name:", FileMode::SaveNew};
  std::optional<FileAnswer> choice = prompter_.chooseFile(request);
  if (!choice || choice->path.empty()) return false;
  // The target may be a new file, so every record is written, not just the changed ones.
  if (reportFileError(configuration_.saveAll(choice->path, true), choice->path)) return false;
  // The new name is taken over only after the write succeeded; until then, saves keep going to the
  // old file.
  configuration_.setFile(choice->path);
  writeUserProfile(settings::kConfiguration.key, choice->path);
  configuration_.clearChanges();
  return true;
}

}  // namespace zephyn::shell
