// password_box.cpp: sealing and opening the stored password with libsodium's secretbox, and the key file.
#include "zephyn/shell/password_box.h"

#include "zephyn/profile/profile.h"
#include "zephyn/files/read_file.h"

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zephyn::shell {

namespace {

// Encrypts the stored password with a key kept in a file of its own. loadOrCreate reads that key,
// making one first if the file does not exist; seal turns a password into prefixed base64 text,
// and open reverses it. The prefix tells sealed text from anything else, and open answers with
// nothing when the text does not belong to this key.
constexpr std::string_view kSealedPrefix = "ZS1:";
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL;

void initialiseSodium() {
  // The static makes the library's start-up run once, however many keys are made.
  static const bool ready = sodium_init() >= 0;
  (void)ready;
}

std::error_code lastError() { return std::error_code(errno, std::generic_category()); }

// The key file appears complete or not at all: it is written under a temporary name and then
// linked into place, which fails when another process got there first.
std::error_code createKeyFile(const std::string& path, const unsigned char* key) {
  std::string temporary = path + ".new-XXXXXX";
  // mkstemp writes the final name into its argument, so it needs a writable buffer that ends in a
  // null byte.
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());  // mode 0600
  if (fd < 0) return lastError();
  std::error_code error;
  if (write(fd, key, PasswordKey::kSize) != static_cast<ssize_t>(PasswordKey::kSize)) error = lastError();
  // The bytes are flushed before the link, so the final name does not appear ahead of its content.
  if (!error && fsync(fd) != 0) error = lastError();
  close(fd);
  // link is used because rename would replace a key already in place. EEXIST is no error: the
  // other key stays, and loadOrCreate reads it.
  if (!error && link(name.data(), path.c_str()) != 0 && errno != EEXIST) error = lastError();
  // This removes only the temporary name; after a successful link the data lives on under the
  // final one.
  unlink(name.data());
  return error;
}

}  // namespace

std::string PasswordKey::defaultPath() { return profile::userConfigDirectory() + "/password.key"; }

PasswordKey PasswordKey::random() {
  initialiseSodium();
  PasswordKey key;
  crypto_secretbox_keygen(key.bytes_.data());
  return key;
}

PasswordKey::~PasswordKey() { sodium_memzero(bytes_.data(), bytes_.size()); }

std::optional<PasswordKey> PasswordKey::loadOrCreate(const std::string& path, std::error_code* error) {
  initialiseSodium();
  auto fail = [&](std::error_code e) -> std::optional<PasswordKey> {
    if (error) *error = e;
    return std::nullopt;
  };
  std::string content;
  std::error_code e = files::readWholeFile(path, content);
  if (e == std::errc::no_such_file_or_directory) {
    // Only the default folder is created; for any other path the folder must already exist.
    if (path == defaultPath()) profile::ensureUserConfigDirectory();
    PasswordKey fresh = random();
    if ((e = createKeyFile(path, fresh.bytes_.data()))) return fail(e);
    e = files::readWholeFile(path, content);  // the key that won, ours or another process's
  }
  if (e) return fail(e);
  if (content.size() != kSize) {
    // The content may still be key bytes, so it is wiped before the error goes out.
    // passwordKeyErrorText reports this code as a damaged file.
    sodium_memzero(content.data(), content.size());
    return fail(std::make_error_code(std::errc::invalid_argument));
  }
  chmod(path.c_str(), 0600);  // a key file opened up by hand is closed again
  PasswordKey key;
  std::copy(content.begin(), content.end(), key.bytes_.begin());
  sodium_memzero(content.data(), content.size());
  if (error) *error = {};
  return key;
}

std::string PasswordKey::seal(std::string_view password) const {
  if (password.empty()) return std::string();
  // The box is laid out as nonce, authentication tag, ciphertext. An 8-byte password gives 24 + 16
  // + 8 = 48 bytes, which is 64 base64 characters, or 68 with the prefix.
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + password.size());
  unsigned char* nonce = box.data();
  // A nonce must not repeat under one key, so each call draws a new one; the same password
  // therefore seals to different text each time.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(password.data()),
                        password.size(), nonce, bytes_.data());
  std::string text(sodium_base64_encoded_len(box.size(), kBase64), '\0');
  sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), kBase64);
  // The encoded length counts the closing null byte, which is cut off here.
  text.resize(text.find('\0'));
  return std::string(kSealedPrefix) + text;
}

std::optional<std::string> PasswordKey::open(std::string_view stored) const {
  if (stored.empty()) return std::string();
  if (!isSealedPassword(stored)) return std::nullopt;
  std::string_view text = stored.substr(kSealedPrefix.size());
  // Decoded data is shorter than its base64 text, so the text's size is room enough.
  std::vector<unsigned char> box(text.size());
  size_t length = 0;
  if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &length, nullptr, kBase64) != 0)
    return std::nullopt;
  // Without this test the subtractions below would wrap round to huge sizes. Exactly 40 bytes is
  // allowed and gives an empty password.
  if (length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
  const unsigned char* nonce = box.data();
  size_t sealedLength = length - crypto_secretbox_NONCEBYTES;
  std::string plain(sealedLength - crypto_secretbox_MACBYTES, '\0');
  // This fails if the key is a different one or if any byte of the box was changed.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                 sealedLength, nonce, bytes_.data()) != 0)
    return std::nullopt;
  return plain;
}

bool isSealedPassword(std::string_view stored) {
  // The prefix on its own does not count as sealed; something must follow it.
  return stored.size() > kSealedPrefix.size() && stored.substr(0, kSealedPrefix.size()) == kSealedPrefix;
}

std::string passwordKeyErrorText(const std::string& keyPath, const std::error_code& error) {
  if (error == std::errc::invalid_argument)
    return "The password key file " + keyPath + " is damaged: it must hold exactly " + std::to_string(PasswordKey::kSize) +
           " bytes.\nIt has been left as it is; stored passwords cannot be opened until it is repaired.\n"
           "To start afresh, move it away: a new key is then made and you enter your password again.";
  return "The password key file " + keyPath + " cannot be used (" + error.message() +
         ").\nStored passwords cannot be opened or saved until it can be read.";
}

std::string passwordUnreadableText(const std::string& configurationFile) {
  return "The password stored in " + configurationFile + " cannot be opened with your password key.\n"
         "Please enter your password again (Settings, CompuServe User ID...).";
}

}  // namespace zephyn::shell
