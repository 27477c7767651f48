// profile.h: private-profile files by name: read a string or number, write or delete a key, delete a
// section, list keys and sections; every change is an atomic rewrite of the file.
#pragma once

#include "zephyn/profile/profile_document.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace zephyn::profile {

// The per-user file that stands in for WIN.INI: $XDG_CONFIG_HOME/zephyn/WIN.INI, or
// ~/.config/zephyn/WIN.INI when XDG_CONFIG_HOME is unset or not absolute.
std::string userConfigDirectory();
std::string userProfilePath();
// Creates the per-user directory (mode 0700) when it is missing.
void ensureUserConfigDirectory();

// A settings-file name that is empty or "WIN.INI" (any case) names the per-user profile file;
// every other name is used as it is.
std::string resolveProfileName(std::string_view name);

// Private files (the user's configuration, which holds the encrypted password) are written
// with mode 0600 every time; shared files keep the permissions they have.
enum class FileAccess { Shared, Private };

class ProfileFile {
 public:
  explicit ProfileFile(std::string_view name, FileAccess access = FileAccess::Shared);

  const std::string& path() const { return path_; }

  // A missing file, section or key reads as the fallback; a missing or unreadable file as empty.
  std::string readString(std::string_view section, std::string_view key, std::string_view fallback = "") const;
  // The value's leading number (optional sign, digits; saturated at the long range); a value
  // that does not begin with a number reads as 0, a missing key as the fallback.
  long readNumber(std::string_view section, std::string_view key, long fallback) const;
  std::optional<std::string> find(std::string_view section, std::string_view key) const;
  std::vector<std::string> keys(std::string_view section) const;
  std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;
  std::vector<std::string> sections() const;

  // A value of nothing deletes the key (as a null value does for the Windows function).
  std::error_code write(std::string_view section, std::string_view key, std::optional<std::string_view> value);
  std::error_code removeKey(std::string_view section, std::string_view key) { return write(section, key, std::nullopt); }
  std::error_code removeSection(std::string_view section);

  // Several changes in one rewrite; the file is rewritten only when the document changed.
  // A file that exists but cannot be read is never overwritten: its error is returned.
  std::error_code edit(const std::function<bool(ProfileDocument&)>& change);

  ProfileDocument load() const;

 private:
  std::string path_;
  FileAccess access_;
};

// Parses a leading number as the profile readers do: blanks, optional sign, digits; else 0.
long leadingNumber(std::string_view text);

}  // namespace zephyn::profile
