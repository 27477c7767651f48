// password_box.h: the stored form of the user's password: sealed with a per-user secret key (libsodium secretbox).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace zephyn::shell {

// The key that seals passwords: 32 random bytes in a file of the user's own, created with
// mode 0600 beside the WIN.INI stand-in ($XDG_CONFIG_HOME/zephyn/password.key). Another user,
// or a copy of the configuration file on another machine, cannot open what it sealed.
class PasswordKey {
 public:
  static constexpr size_t kSize = 32;

  // The key in `path`; created when the file does not exist. A file of the wrong size is never
  // replaced (that would make every stored password unreadable): its error is returned.
  static std::optional<PasswordKey> loadOrCreate(const std::string& path, std::error_code* error = nullptr);
  static std::string defaultPath();  // <user config directory>/password.key

  // A fresh random key that lives only in memory (tests, a throw-away configuration).
  static PasswordKey random();

  ~PasswordKey();
  PasswordKey(const PasswordKey& other) = default;
  PasswordKey& operator=(const PasswordKey& other) = default;

  // "ZS1:" and the base64 of a random nonce followed by the sealed password. Empty stays empty.
  std::string seal(std::string_view password) const;
  // The password, or nothing when the text was sealed under another key, altered, or is not
  // in the sealed form at all. Empty opens as empty.
  std::optional<std::string> open(std::string_view stored) const;

 private:
  PasswordKey() = default;
  std::array<unsigned char, kSize> bytes_{};
};

// Whether a stored value is in the sealed form (whatever key sealed it).
bool isSealedPassword(std::string_view stored);

// What the person is told, under this title, when the key file cannot be used (loadOrCreate
// failed): a damaged file is left as it is, and the configuration keeps its sealed passwords.
inline constexpr std::string_view kPasswordKeyErrorTitle = "PASSWORD KEY ERROR";
std::string passwordKeyErrorText(const std::string& keyPath, const std::error_code& error);
// ... and when a configuration's stored password does not open with this user's key.
std::string passwordUnreadableText(const std::string& configurationFile);

}  // namespace zephyn::shell
