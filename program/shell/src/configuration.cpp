// configuration.cpp: loading and saving the six configuration records, one section each.
#include "zephyn/shell/configuration.h"

#include "zephyn/text/ascii.h"
#include "zephyn/profile/profile.h"
#include "zephyn/shell/program_settings.h"

namespace zephyn::shell {

namespace cs = config_sections;
using profile::ProfileDocument;

namespace {

// Moves six configuration records between the members of Configuration and the sections of a
// profile file. The load and save overloads that take a ProfileDocument do the work for one
// record; the ones that take a file name wrap them in a read or an edit of that file. Loading a
// record clears its change mark, and saveChanged writes just the marked records. The password
// takes its own path: loadUser opens it, savePassword seals it, and importPlainPassword seals a
// clear-text one right after a load from a file.
constexpr ConfigurationRecord kSectionOrder[] = {
    ConfigurationRecord::UserInformation, ConfigurationRecord::DefaultDirectories, ConfigurationRecord::Dialing,
    ConfigurationRecord::Communications,  ConfigurationRecord::Modem,              ConfigurationRecord::ProcessingOptions};

// Treats a key with an empty value like a missing one, so callers need no separate test for it.
std::string get(const ProfileDocument& doc, std::string_view section, std::string_view key, std::string_view fallback = {}) {
  std::string v = doc.value(section, key).value_or("");
  return v.empty() ? std::string(fallback) : v;
}

// Counterpart of get: a value that is blank after trimming removes its key. A cleared field whose
// default is not empty therefore comes back as that default at the next load.
void put(ProfileDocument& doc, std::string_view section, std::string_view key, std::string_view value) {
  std::string v = text::trim(value);
  if (v.empty()) doc.removeKey(section, key);
  else doc.set(section, key, v);
}

// Every read and edit in these functions opens the file through here, so that the Private access
// is the same for all of them; the file can hold a password.
profile::ProfileFile configFile(const std::string& file) { return profile::ProfileFile(file, profile::FileAccess::Private); }

// One text key of a record and the member it fills: every key is named once, here, for its
// loader and its saver. A missing or empty value gives the member's default.
template <class Record>
struct Field {
  std::string_view key;
  // A pointer to member, so one table can drive both loadFields and saveFields for any object of
  // the record type.
  std::string Record::*member;
};

constexpr Field<DefaultDirectories> kDirectoryFields[] = {
    {"CONTROLFILES", &DefaultDirectories::controlFiles}, {"SCRIPTFILES", &DefaultDirectories::scriptFiles},
    {"MESSAGEFILES", &DefaultDirectories::messageFiles}, {"DOWNLOADFILES", &DefaultDirectories::downloadFiles}};
constexpr Field<DialingConfiguration> kDialingFields[] = {
    {"NUMBER", &DialingConfiguration::number},         {"MAXWAIT", &DialingConfiguration::maxWait},
    {"NOREDIALS", &DialingConfiguration::noRedials},   {"REDIALWAIT", &DialingConfiguration::redialWait},
    {"NETWORK", &DialingConfiguration::network},       {"LOGONSCRIPT", &DialingConfiguration::logonScript}};
// Also used by readModemCommands, which reads the same keys from a section its caller names; a key
// added here is read there too.
constexpr Field<ModemCommands> kModemFields[] = {
    {"DIALPREFIX", &ModemCommands::dialPrefix},     {"DIALSUFFIX", &ModemCommands::dialSuffix},
    {"HANGUPPREFIX", &ModemCommands::hangupPrefix}, {"HANGUPSUFFIX", &ModemCommands::hangupSuffix},
    {"INIT", &ModemCommands::init},                 {"RESET", &ModemCommands::reset},
    {"ESCAPE", &ModemCommands::escape},             {"OK", &ModemCommands::ok},
    {"CONNECT", &ModemCommands::connect},           {"BUSY", &ModemCommands::busy},
    {"NOCARRIER", &ModemCommands::noCarrier}};
constexpr Field<ProcessingOptions> kProcessingFields[] = {
    {"ReadMailOption", &ProcessingOptions::readMail},    {"SendMailOption", &ProcessingOptions::sendMail},
    {"KeepMailOutBox", &ProcessingOptions::keepMailOutBox}, {"KeepMsgOutBox", &ProcessingOptions::keepMsgOutBox},
    {"LogActivity", &ProcessingOptions::logActivity}};

template <class Record, size_t N>
Record loadFields(const ProfileDocument& doc, std::string_view section, const Field<Record> (&fields)[N]) {
  Record record{};
  // The record starts with its defaults, so the member's own current value serves as the fallback.
  for (const Field<Record>& f : fields) record.*f.member = get(doc, section, f.key, record.*f.member);
  return record;
}

template <class Record, size_t N>
void saveFields(ProfileDocument& doc, std::string_view section, const Field<Record> (&fields)[N], const Record& record) {
  for (const Field<Record>& f : fields) put(doc, section, f.key, record.*f.member);
}

}  // namespace

ModemCommands readModemCommands(const ProfileDocument& doc, std::string_view section) {
  return loadFields(doc, section, kModemFields);
}

Configuration::Configuration(const ProgramSettings& settings, std::optional<PasswordKey> key)
    : settings_(settings), key_(std::move(key)) {}

bool Configuration::anyChanged() const {
  for (bool m : marks_)
    if (m) return true;
  return false;
}

std::string Configuration::replaceToken(const std::string& value) const { return settings_.replaceZephynPath(value); }

// Ends in one of three states: the stored password opened; it could not be opened, so the password
// is empty and the stored text is kept aside for savePassword; or a clear-text password was found
// and replaces both.
void Configuration::loadUser(const ProfileDocument& doc) {
  user.name = get(doc, cs::kUserInformation, "NAME");
  user.userId = get(doc, cs::kUserInformation, "USERID");
  std::string stored = get(doc, cs::kUserInformation, "PASSWORD");
  std::string plain = get(doc, cs::kUserInformation, kPlainPasswordImportKey);
  std::optional<std::string> opened = key_ ? key_->open(stored) : std::nullopt;
  // An empty stored value is simply no password; only text that is there and does not open counts
  // as unreadable. Without a key that is any stored text.
  passwordUnreadable_ = !stored.empty() && !opened;
  unreadableStored_ = passwordUnreadable_ ? stored : std::string();
  user.password = opened.value_or("");
  // Every seal removes the clear-text key, so one that is there was put in after the last seal:
  // it is the newer password, and it must not stay in the file.
  pendingImport_ = plain;
  if (!plain.empty()) {
    user.password = plain;
    passwordUnreadable_ = false;
    // Forgets the old sealed text, or savePassword would write it back when there is no key.
    unreadableStored_.clear();
  }
}

// Replaces the record's members, unsaved edits included, with what the document holds.
void Configuration::load(ConfigurationRecord record, const ProfileDocument& doc) {
  switch (record) {
    case ConfigurationRecord::UserInformation:
      loadUser(doc);
      break;
    case ConfigurationRecord::DefaultDirectories:
      directories = loadFields(doc, cs::kDefaultDirectories, kDirectoryFields);
      // The token is replaced in memory, so a later save writes the full path in its place.
      for (const auto& f : kDirectoryFields) directories.*f.member = replaceToken(directories.*f.member);
      break;
    case ConfigurationRecord::Dialing:
      dialing = loadFields(doc, cs::kDialing, kDialingFields);
      break;
    case ConfigurationRecord::Communications:
      // One key holds all the communications values; parsePortValue and formatPortValue are the
      // two directions.
      communications = parsePortValue(get(doc, cs::kCommunications, "PORT"));
      communications.port = replaceToken(communications.port);
      break;
    case ConfigurationRecord::Modem:
      modem.typeOfModem = get(doc, cs::kModem, "TYPEOFMODEM");
      modem.commands = readModemCommands(doc, cs::kModem);
      break;
    case ConfigurationRecord::ProcessingOptions:
      processing = loadFields(doc, cs::kProcessingOptions, kProcessingFields);
      break;
  }
  // The members now match the document, so saveChanged has nothing to write for this record until
  // it is marked again.
  marks_[index(record)] = false;
}

// Touches only the keys of this record and leaves the change marks as they are.
void Configuration::save(ConfigurationRecord record, ProfileDocument& doc) const {
  switch (record) {
    case ConfigurationRecord::UserInformation:
      put(doc, cs::kUserInformation, "NAME", user.name);
      put(doc, cs::kUserInformation, "USERID", user.userId);
      savePassword(doc);
      break;
    case ConfigurationRecord::DefaultDirectories:
      saveFields(doc, cs::kDefaultDirectories, kDirectoryFields, directories);
      break;
    case ConfigurationRecord::Dialing:
      saveFields(doc, cs::kDialing, kDialingFields, dialing);
      break;
    case ConfigurationRecord::Communications:
      put(doc, cs::kCommunications, "PORT", formatPortValue(communications));
      break;
    case ConfigurationRecord::Modem:
      put(doc, cs::kModem, "TYPEOFMODEM", modem.typeOfModem);
      saveFields(doc, cs::kModem, kModemFields, modem.commands);
      break;
    case ConfigurationRecord::ProcessingOptions:
      saveFields(doc, cs::kProcessingOptions, kProcessingFields, processing);
      break;
  }
}

void Configuration::savePassword(ProfileDocument& doc) const {
  // A stored password that cannot be opened here (no key, or another one) is kept until a new
  // one can be sealed: the key it was sealed with may yet come back.
  if (!unreadableStored_.empty() && (user.password.empty() || !key_)) {
    // Written out even though an edited file already has it: saveAll with replace starts from an
    // empty document, where returning without this would lose the password.
    put(doc, cs::kUserInformation, "PASSWORD", unreadableStored_);
    return;
  }
  if (!key_) return;  // a clear-text password waits in the file for a key to seal it
  put(doc, cs::kUserInformation, "PASSWORD", key_->seal(user.password));
  // loadUser takes a clear-text key for the newer password, so one left behind here would override
  // the value just sealed at the next load.
  doc.removeKey(cs::kUserInformation, kPlainPasswordImportKey);
}

// Runs after the document was loaded, because it edits the file itself. Without a key the clear
// text stays where it is.
void Configuration::importPlainPassword(const std::string& file, const std::string& plain) {
  // Cleared first, so that an error from an earlier import is not taken for one of this load.
  importError_ = {};
  if (plain.empty() || !key_) return;
  // A failure is kept in importError_ and does not stop the load; user.password already holds the
  // clear text.
  importError_ = configFile(file).edit([&](ProfileDocument& doc) {
    doc.set(cs::kUserInformation, "PASSWORD", key_->seal(plain));
    doc.removeKey(cs::kUserInformation, kPlainPasswordImportKey);
    return true;
  });
}

void Configuration::load(ConfigurationRecord record, const std::string& file) {
  load(record, configFile(file).load());
  // pendingImport_ keeps its value after an import, so loading some other record must not trigger
  // it again.
  if (record == ConfigurationRecord::UserInformation) importPlainPassword(file, pendingImport_);
}

void Configuration::loadAll(const std::string& file) {
  // One read serves all six records, so they come from the same state of the file.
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
    // Drops everything else the file held, such as sections of no record here; without replace
    // these stay.
    if (replace) doc = ProfileDocument();
    for (ConfigurationRecord r : kSectionOrder) save(r, doc);
    return true;
  });
}

// With no mark set the file is not even opened. Otherwise the sections of unmarked records keep
// what the file has now, including changes made there since the load.
std::error_code Configuration::saveChanged(const std::string& file) const {
  if (!anyChanged()) return {};
  return configFile(file).edit([&](ProfileDocument& doc) {
    for (ConfigurationRecord r : kSectionOrder)
      if (changed(r)) save(r, doc);
    return true;
  });
}

}  // namespace zephyn::shell
