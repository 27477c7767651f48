// configuration.cpp: loading and saving the six configuration records, one section each.
#include "zephyn/shell/configuration.h"

#include "zephyn/profile/ascii.h"
#include "zephyn/profile/profile.h"
#include "zephyn/shell/program_settings.h"

namespace zephyn::shell {

namespace cs = config_sections;
using profile::ProfileDocument;

namespace {

constexpr ConfigurationRecord kSectionOrder[] = {
    ConfigurationRecord::UserInformation, ConfigurationRecord::DefaultDirectories, ConfigurationRecord::Dialing,
    ConfigurationRecord::Communications,  ConfigurationRecord::Modem,              ConfigurationRecord::ProcessingOptions};

std::string get(const ProfileDocument& doc, std::string_view section, std::string_view key, std::string_view fallback = {}) {
  std::string v = doc.value(section, key).value_or("");
  return v.empty() ? std::string(fallback) : v;
}

void put(ProfileDocument& doc, std::string_view section, std::string_view key, std::string_view value) {
  std::string v = profile::trim(value);
  if (v.empty()) doc.removeKey(section, key);
  else doc.set(section, key, v);
}

profile::ProfileFile configFile(const std::string& file) { return profile::ProfileFile(file, profile::FileAccess::Private); }

struct ModemKey {
  std::string_view key;
  std::string ModemCommands::*field;
};
constexpr ModemKey kModemKeys[] = {
    {"DIALPREFIX", &ModemCommands::dialPrefix},     {"DIALSUFFIX", &ModemCommands::dialSuffix},
    {"HANGUPPREFIX", &ModemCommands::hangupPrefix}, {"HANGUPSUFFIX", &ModemCommands::hangupSuffix},
    {"INIT", &ModemCommands::init},                 {"RESET", &ModemCommands::reset},
    {"ESCAPE", &ModemCommands::escape},             {"OK", &ModemCommands::ok},
    {"CONNECT", &ModemCommands::connect},           {"BUSY", &ModemCommands::busy},
    {"NOCARRIER", &ModemCommands::noCarrier}};

}  // namespace

Configuration::Configuration(const ProgramSettings& settings, std::optional<PasswordKey> key)
    : settings_(settings), key_(std::move(key)) {}

bool Configuration::anyChanged() const {
  for (bool m : marks_)
    if (m) return true;
  return false;
}

std::string Configuration::replaceToken(const std::string& value) const { return settings_.replaceZephynPath(value); }

void Configuration::loadUser(const ProfileDocument& doc) {
  user.name = get(doc, cs::kUserInformation, "NAME");
  user.userId = get(doc, cs::kUserInformation, "USERID");
  std::string stored = get(doc, cs::kUserInformation, "PASSWORD");
  std::string plain = get(doc, cs::kUserInformation, kPlainPasswordImportKey);
  std::optional<std::string> opened = key_ ? key_->open(stored) : std::nullopt;
  passwordUnreadable_ = !stored.empty() && !opened;
  unreadableStored_ = passwordUnreadable_ ? stored : std::string();
  user.password = opened.value_or("");
  // Every seal removes the clear-text key, so one that is there was put in after the last seal:
  // it is the newer password, and it must not stay in the file.
  pendingImport_ = plain;
  if (!plain.empty()) {
    user.password = plain;
    passwordUnreadable_ = false;
    unreadableStored_.clear();
  }
}

void Configuration::load(ConfigurationRecord record, const ProfileDocument& doc) {
  switch (record) {
    case ConfigurationRecord::UserInformation:
      loadUser(doc);
      break;
    case ConfigurationRecord::DefaultDirectories:
      directories.controlFiles = replaceToken(get(doc, cs::kDefaultDirectories, "CONTROLFILES"));
      directories.scriptFiles = replaceToken(get(doc, cs::kDefaultDirectories, "SCRIPTFILES"));
      directories.messageFiles = replaceToken(get(doc, cs::kDefaultDirectories, "MESSAGEFILES"));
      directories.downloadFiles = replaceToken(get(doc, cs::kDefaultDirectories, "DOWNLOADFILES"));
      break;
    case ConfigurationRecord::Dialing:
      dialing.number = get(doc, cs::kDialing, "NUMBER");
      dialing.maxWait = get(doc, cs::kDialing, "MAXWAIT");
      dialing.noRedials = get(doc, cs::kDialing, "NOREDIALS");
      dialing.redialWait = get(doc, cs::kDialing, "REDIALWAIT");
      dialing.network = get(doc, cs::kDialing, "NETWORK");
      dialing.logonScript = get(doc, cs::kDialing, "LOGONSCRIPT");
      break;
    case ConfigurationRecord::Communications:
      communications = parsePortValue(get(doc, cs::kCommunications, "PORT"));
      communications.port = replaceToken(communications.port);
      break;
    case ConfigurationRecord::Modem:
      modem.typeOfModem = get(doc, cs::kModem, "TYPEOFMODEM");
      for (const ModemKey& k : kModemKeys) modem.commands.*k.field = get(doc, cs::kModem, k.key);
      break;
    case ConfigurationRecord::ProcessingOptions:
      processing.readMail = get(doc, cs::kProcessingOptions, "ReadMailOption", "Always");
      processing.sendMail = get(doc, cs::kProcessingOptions, "SendMailOption", "Always");
      processing.keepMailOutBox = get(doc, cs::kProcessingOptions, "KeepMailOutBox", "Append");
      processing.keepMsgOutBox = get(doc, cs::kProcessingOptions, "KeepMsgOutBox", "Append");
      processing.logActivity = get(doc, cs::kProcessingOptions, "LogActivity", "Never");
      break;
  }
  marks_[index(record)] = false;
}

void Configuration::save(ConfigurationRecord record, ProfileDocument& doc) const {
  switch (record) {
    case ConfigurationRecord::UserInformation:
      put(doc, cs::kUserInformation, "NAME", user.name);
      put(doc, cs::kUserInformation, "USERID", user.userId);
      savePassword(doc);
      break;
    case ConfigurationRecord::DefaultDirectories:
      put(doc, cs::kDefaultDirectories, "CONTROLFILES", directories.controlFiles);
      put(doc, cs::kDefaultDirectories, "SCRIPTFILES", directories.scriptFiles);
      put(doc, cs::kDefaultDirectories, "MESSAGEFILES", directories.messageFiles);
      put(doc, cs::kDefaultDirectories, "DOWNLOADFILES", directories.downloadFiles);
      break;
    case ConfigurationRecord::Dialing:
      put(doc, cs::kDialing, "NUMBER", dialing.number);
      put(doc, cs::kDialing, "MAXWAIT", dialing.maxWait);
      put(doc, cs::kDialing, "NOREDIALS", dialing.noRedials);
      put(doc, cs::kDialing, "REDIALWAIT", dialing.redialWait);
      put(doc, cs::kDialing, "NETWORK", dialing.network);
      put(doc, cs::kDialing, "LOGONSCRIPT", dialing.logonScript);
      break;
    case ConfigurationRecord::Communications:
      put(doc, cs::kCommunications, "PORT", formatPortValue(communications));
      break;
    case ConfigurationRecord::Modem:
      put(doc, cs::kModem, "TYPEOFMODEM", modem.typeOfModem);
      for (const ModemKey& k : kModemKeys) put(doc, cs::kModem, k.key, modem.commands.*k.field);
      break;
    case ConfigurationRecord::ProcessingOptions:
      put(doc, cs::kProcessingOptions, "ReadMailOption", processing.readMail);
      put(doc, cs::kProcessingOptions, "SendMailOption", processing.sendMail);
      put(doc, cs::kProcessingOptions, "KeepMailOutBox", processing.keepMailOutBox);
      put(doc, cs::kProcessingOptions, "KeepMsgOutBox", processing.keepMsgOutBox);
      put(doc, cs::kProcessingOptions, "LogActivity", processing.logActivity);
      break;
  }
}

void Configuration::savePassword(ProfileDocument& doc) const {
  // A stored password that cannot be opened here (no key, or another one) is kept until a new
  // one can be sealed: the key it was sealed with may yet come back.
  if (!unreadableStored_.empty() && (user.password.empty() || !key_)) {
    put(doc, cs::kUserInformation, "PASSWORD", unreadableStored_);
    return;
  }
  if (!key_) return;  // a clear-text password waits in the file for a key to seal it
  put(doc, cs::kUserInformation, "PASSWORD", key_->seal(user.password));
  doc.removeKey(cs::kUserInformation, kPlainPasswordImportKey);
}

void Configuration::importPlainPassword(const std::string& file, const std::string& plain) {
  importError_ = {};
  if (plain.empty() || !key_) return;
  importError_ = configFile(file).edit([&](ProfileDocument& doc) {
    doc.set(cs::kUserInformation, "PASSWORD", key_->seal(plain));
    doc.removeKey(cs::kUserInformation, kPlainPasswordImportKey);
    return true;
  });
}

void Configuration::load(ConfigurationRecord record, const std::string& file) {
  load(record, configFile(file).load());
  if (record == ConfigurationRecord::UserInformation) importPlainPassword(file, pendingImport_);
}

void Configuration::loadAll(const std::string& file) {
  ProfileDocument doc = configFile(file).load();
  for (ConfigurationRecord r : kSectionOrder) load(r, doc);
  importPlainPassword(file, pendingImport_);
}

std::error_code Configuration::save(ConfigurationRecord record, const std::string& file) const {
  return configFile(file).edit([&](ProfileDocument& doc) {
    save(record, doc);
    return true;
  });
}

std::error_code Configuration::saveAll(const std::string& file, bool replace) const {
  return configFile(file).edit([&](ProfileDocument& doc) {
    if (replace) doc = ProfileDocument();
    for (ConfigurationRecord r : kSectionOrder) save(r, doc);
    return true;
  });
}

std::error_code Configuration::saveChanged(const std::string& file) const {
  if (!anyChanged()) return {};
  return configFile(file).edit([&](ProfileDocument& doc) {
    for (ConfigurationRecord r : kSectionOrder)
      if (changed(r)) save(r, doc);
    return true;
  });
}

}  // namespace zephyn::shell
