// configuration.h: Configuration, the six records of the user's configuration file with their loaders,
// savers and change marks.
#pragma once

#include "zephyn/profile/profile_document.h"
#include "zephyn/shell/configuration_records.h"
#include "zephyn/shell/password_box.h"

#include <array>
#include <optional>
#include <string>
#include <system_error>

namespace zephyn::shell {

class ProgramSettings;

// A clear-text password key that the program takes in once: when "PLAINPASSWORD" holds a
// password (the shipped demo configuration does, as a hand-edited file may), it is the password,
// whatever "PASSWORD" holds; loading seals it into "PASSWORD" and removes "PLAINPASSWORD".
inline constexpr std::string_view kPlainPasswordImportKey = "PLAINPASSWORD";

// The eleven command and response keys ("DIALPREFIX" to "NOCARRIER") of a section: the
// configuration's "Modem Configuration" or a predefined modem's "ModemType ..." section.
ModemCommands readModemCommands(const profile::ProfileDocument& doc, std::string_view section);

class Configuration {
 public:
  // `key` seals and opens the password; without one a stored password reads as empty and
  // saving leaves the stored one as it is.
  Configuration(const ProgramSettings& settings, std::optional<PasswordKey> key);

  UserInformation user;
  DefaultDirectories directories;
  DialingConfiguration dialing;
  CommunicationsConfiguration communications;
  ModemConfiguration modem;
  ProcessingOptions processing;

  // The current configuration file (a native path) and its name as the settings store it.
  const std::string& file() const { return file_; }
  void setFile(std::string nativePath) { file_ = std::move(nativePath); }

  // All six in the order of their sections; missing files, sections and keys give the defaults.
  void loadAll(const std::string& file);
  // All six from `file`, which becomes the current configuration file.
  void open(const std::string& file) {
    loadAll(file);
    setFile(file);
  }
  // `replace` starts the file afresh (save-as over an existing file) instead of keeping its other lines.
  std::error_code saveAll(const std::string& file, bool replace = false) const;
  // The records whose change mark is set, in one rewrite.
  std::error_code saveChanged(const std::string& file) const;
  void load(ConfigurationRecord record, const std::string& file);
  std::error_code save(ConfigurationRecord record, const std::string& file) const;

  // Each loader and saver over a document; a saver writes every key of its section, and a value
  // that is empty after trimming removes its key instead.
  void load(ConfigurationRecord record, const profile::ProfileDocument& doc);
  void save(ConfigurationRecord record, profile::ProfileDocument& doc) const;

  // One mark per record: set when its dialog ends with OK, cleared by every load and save.
  bool changed(ConfigurationRecord record) const { return marks_[index(record)]; }
  bool anyChanged() const;
  void markChanged(ConfigurationRecord record) { marks_[index(record)] = true; }
  void clearChanges() { marks_.fill(false); }

  // The stored password could not be opened (another user's key, a damaged value): the user
  // must enter it again (passwordUnreadableText). The password then reads as empty, and
  // saving keeps the stored value until a new password is entered.
  bool passwordUnreadable() const { return passwordUnreadable_; }
  // Importing a clear-text password failed to rewrite the file (the password is still in use).
  const std::error_code& importError() const { return importError_; }

 private:
  static size_t index(ConfigurationRecord r) { return static_cast<size_t>(r) - 1; }
  void loadUser(const profile::ProfileDocument& doc);
  void savePassword(profile::ProfileDocument& doc) const;
  void importPlainPassword(const std::string& file, const std::string& plain);
  std::string replaceToken(const std::string& value) const;

  const ProgramSettings& settings_;
  std::optional<PasswordKey> key_;
  std::string file_;
  std::array<bool, kConfigurationRecordCount> marks_{};
  bool passwordUnreadable_ = false;
  std::string unreadableStored_;  // the sealed value no key here opens, kept as it is
  std::string pendingImport_;
  std::error_code importError_;
};

}  // namespace zephyn::shell
