// forum_definition.cpp: loading and saving forum definitions in FORUMS.INI and their description files.
#include "zephyn/shell/forum_definition.h"

#include "zephyn/files/atomic_write.h"
#include "zephyn/files/native_path.h"
#include "zephyn/text/ascii.h"
#include "zephyn/profile/profile.h"
#include "zephyn/files/read_file.h"
#include "zephyn/shell/configuration_records.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/forum_actions.h"
#include "zephyn/shell/paths.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/section_lists.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

namespace zephyn::shell {

using profile::ProfileDocument;

namespace {

namespace keys {
// Keeps each forum as one section of an INI file, with its description in a separate file named
// after the forum. ForumStore caches no definitions: each load, save or delete works on the file
// itself, through a ProfileFile made for that call. Values equal to their default are mostly
// removed on saving and filled in again by forumFrom, so the two must agree on what a missing key
// means. The chosen actions have their own save path, and saveForum does not write them.
constexpr std::string_view kGateway = "Gateway", kTitle = "Title", kIcon = "Icon";
constexpr std::string_view kControl = "ControlFiles", kDownload = "DownloadFiles", kMessage = "MessageFiles";
constexpr std::string_view kReadNew = "ReadNewSections", kQuickScan = "QuickScanSections";
constexpr std::string_view kMessageReset = "MessageReset";
constexpr std::string_view kPostEntry = "PostEntryScript", kPreExit = "PreExitScript";
constexpr std::string_view kDefaultSection = "DefaultSection", kDefaultLibrary = "DefaultLibrary";
constexpr std::string_view kActions = "Actions";
}  // namespace keys

// forumFrom supplies this when the key is missing, and saveForum removes the key when the gateway
// equals it.
constexpr std::string_view kDefaultGateway = "CIS";

// The writing rule: trimmed; empty or "0" removes the key, so reading it gives the default.
void put(ProfileDocument& doc, std::string_view section, std::string_view key, std::string_view value) {
  std::string v = text::trim(value);
  if (v.empty() || v == "0") doc.removeKey(section, key);
  else doc.set(section, key, v);
}

// Section lists also drop "NONE" (any case); "[None]" is written as it is.
void putList(ProfileDocument& doc, std::string_view section, std::string_view key, std::string_view value) {
  if (text::equalsNoCase(text::trimView(value), "NONE")) doc.removeKey(section, key);
  else put(doc, section, key, value);
}

int16_t sectionNumber(const std::optional<std::string>& stored) {
  long n = stored ? profile::leadingNumber(*stored) : 0;
  if (n == 0) return 1;  // missing; 0 is never written
  // Limits the number before narrowing it, so "70000" becomes 32767 instead of wrapping round to a
  // negative number.
  return static_cast<int16_t>(n < SHRT_MIN ? SHRT_MIN : (n > SHRT_MAX ? SHRT_MAX : n));
}

}  // namespace

// The name ends at the first blank after trimming: "  GAMES two" gives "GAMES".
std::string forumNameFromInput(std::string_view text) {
  std::string t = text::trim(text);
  size_t blank = 0;
  while (blank < t.size() && !text::isBlank(t[blank])) ++blank;
  return t.substr(0, blank);
}

// The path and the forum directories setting are read once here, so a later change of either needs
// a new store.
ForumStore::ForumStore(const ProgramSettings& settings)
    : settings_(settings),
      path_(files::nativePath(joinPath(settings.programDirectory(), kForumsFile), settings.programDirectory())),
      forumDirectories_(settings.get(settings::kForumDirectorys)) {}

std::vector<std::string> ForumStore::forumNames() const {
  return profile::ProfileFile(path_).sections();
}

bool ForumStore::isDefined(std::string_view name) const {
  return profile::ProfileFile(path_).load().hasSection(text::trimView(name));
}

std::string ForumStore::descriptionPath(std::string_view name) const {
  const std::string& dir = settings_.programDirectory();
  return files::nativePath(joinPath(dir, forumBaseName(name) + std::string(kDescriptionExtension)), dir);
}

// An unknown name is no error: it gives a definition under that name with the default values.
// Callers that must know the difference ask isDefined.
ForumDefinition ForumStore::loadForum(std::string_view name) const {
  ProfileDocument doc = profile::ProfileFile(path_).load();
  std::string section = text::trim(name);
  // The spelling of its definition, when there is one.
  return forumFrom(doc, doc.sectionSpelling(section).value_or(section));
}

// Loads the file once for all forums. A limit of 0 means no limit, and skipped empty names do not
// count towards it.
std::vector<ForumDefinition> ForumStore::loadForums(size_t limit) const {
  ProfileDocument doc = profile::ProfileFile(path_).load();
  std::vector<ForumDefinition> forums;
  for (const std::string& name : doc.sections()) {
    if (name.empty()) continue;  // "[]" names no forum
    if (limit > 0 && forums.size() >= limit) break;
    forums.push_back(forumFrom(doc, name));
  }
  return forums;
}

ForumDefinition ForumStore::forumFrom(const ProfileDocument& doc, const std::string& section) const {
  // Texts read through this have their program path placeholder replaced; numbers and actions are
  // taken straight from the document.
  auto read = [&](std::string_view key) { return settings_.replaceZephynPath(doc.value(section, key).value_or("")); };
  ForumDefinition f;
  f.name = section;
  std::string gateway = read(keys::kGateway);
  f.gateway = gateway.empty() ? std::string(kDefaultGateway) : gateway;
  f.title = read(keys::kTitle);
  f.icon = read(keys::kIcon);
  // With the setting off the directories stay empty, whatever the file holds.
  if (forumDirectories_) {
    f.directories.control = read(keys::kControl);
    f.directories.download = read(keys::kDownload);
    f.directories.message = read(keys::kMessage);
  }
  f.readSections = sectionListFromStored(read(keys::kReadNew));
  f.scanSections = sectionListFromStored(read(keys::kQuickScan));
  f.messageReset = read(keys::kMessageReset);
  f.postEntryScript = read(keys::kPostEntry);
  f.preExitScript = read(keys::kPreExit);
  f.defaultSection = sectionNumber(doc.value(section, keys::kDefaultSection));
  f.defaultLibrary = sectionNumber(doc.value(section, keys::kDefaultLibrary));
  f.chosenActions = actionsFromNames(doc.value(section, keys::kActions).value_or(""));
  f.actions = f.chosenActions;
  // The result is ignored on purpose of loading: a forum without a description file is still a
  // valid forum.
  files::readWholeFile(descriptionPath(f.name), f.description);
  return f;
}

// Writes the definition first and the description second. If the second step fails, the error is
// returned but the definition is already stored.
std::error_code ForumStore::saveForum(const ForumDefinition& f) const {
  std::string section = text::trim(f.name);
  // A section without a name would be skipped by loadForums, so it is refused before anything is
  // written.
  if (section.empty()) return std::make_error_code(std::errc::invalid_argument);
  std::error_code error = profile::ProfileFile(path_).edit([&](ProfileDocument& doc) {
    bool cis = text::equalsNoCase(text::trimView(f.gateway), kDefaultGateway);
    // An empty value makes put remove the key, so "cis" in any case is stored as no key at all.
    put(doc, section, keys::kGateway, cis ? std::string_view() : std::string_view(f.gateway));
    put(doc, section, keys::kTitle, f.title);
    put(doc, section, keys::kIcon, f.icon);
    // With the setting off the stored directory keys are left alone. forumFrom left these fields
    // empty, so writing them would erase the person's entries.
    if (forumDirectories_) {
      put(doc, section, keys::kControl, f.directories.control);
      put(doc, section, keys::kDownload, f.directories.download);
      put(doc, section, keys::kMessage, f.directories.message);
    }
    putList(doc, section, keys::kReadNew, f.readSections);
    putList(doc, section, keys::kQuickScan, f.scanSections);
    put(doc, section, keys::kMessageReset, f.messageReset);
    put(doc, section, keys::kPostEntry, f.postEntryScript);
    put(doc, section, keys::kPreExit, f.preExitScript);
    // A 0 is removed by put and therefore comes back as 1 from sectionNumber.
    put(doc, section, keys::kDefaultSection, std::to_string(f.defaultSection));
    put(doc, section, keys::kDefaultLibrary, std::to_string(f.defaultLibrary));
    // A forum whose every key is removed still needs its section, or it would vanish.
    if (!doc.hasSection(section)) doc.set(section, keys::kTitle, "");
    return true;
  });
  if (error) return error;
  std::string des = descriptionPath(section);
  if (text::trimView(f.description).empty()) {
    // A blank description means no file. One that was already absent is as good as deleted, so
    // ENOENT is not an error.
    if (unlink(des.c_str()) != 0 && errno != ENOENT) return std::error_code(errno, std::generic_category());
    return {};
  }
  return files::writeFileAtomically(des, f.description);
}

// Touches only the actions key, so the rest of the definition stays as it is in the file. No
// actions means no key, which forumFrom reads as 0.
std::error_code ForumStore::saveChosenActions(std::string_view name, uint16_t actions) const {
  std::string section = text::trim(name);
  return profile::ProfileFile(path_).edit([&](ProfileDocument& doc) {
    if (!doc.hasSection(section)) return false;  // never brings back a deleted forum
    if (actions == 0) return doc.removeKey(section, keys::kActions);
    return doc.set(section, keys::kActions, actionNames(actions));
  });
}

// Needs two writes, because saveForum leaves the actions out. The caller's forum gains the
// new-forum actions only after the first write succeeded; if the second fails, the forum exists
// without them and the error is returned.
std::error_code ForumStore::addForum(ForumDefinition& forum) const {
  if (std::error_code e = saveForum(forum)) return e;
  forum.chosenActions |= kNewForumActions;
  forum.actions |= kNewForumActions;
  return saveChosenActions(forum.name, forum.chosenActions);
}

// Removes the section only; the description file is not touched here.
std::error_code ForumStore::deleteForum(std::string_view name) const {
  return profile::ProfileFile(path_).removeSection(text::trimView(name));
}

// Fills in the directories and writes nothing. The caller must set a name before saveForum accepts
// the result.
ForumDefinition ForumStore::newForum(const DefaultDirectories& defaults) const {
  ForumDefinition f;
  f.directories.control = defaults.controlFiles;
  f.directories.message = defaults.messageFiles;
  f.directories.download = defaults.downloadFiles;
  return f;
}

}  // namespace zephyn::shell
