// program_settings.cpp: reads and writes of Zephyn.INI and other profile files through one facade.
#include "zephyn/shell/program_settings.h"

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"
#include "zephyn/text/ascii.h"
#include "zephyn/files/native_path.h"
#include "zephyn/files/read_file.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/paths.h"
#include "zephyn/shell/option_lists.h"
#include "zephyn/shell/replace_token.h"

namespace zephyn::shell {

// Gives the shell one way to read and write profile values, in the program's own settings file or
// in a file the caller names. The typed get calls load the document and pass it to numberIn,
// flagIn or textIn; a caller that needs many values can load once and use those three directly.
// The program directory given here serves both to resolve file names and to fill in the path
// token.
ProgramSettings::ProgramSettings(std::string programDirectory)
    : directory_(std::move(programDirectory)),
      settingsPath_(files::nativePath(joinPath(directory_, kSettingsFile), directory_)) {}

std::string ProgramSettings::replaceZephynPath(std::string_view value) const {
  return ReplaceToken(value, kZephynPathToken, directory_);
}

// A blank name and WIN.INI, in any case, mean the user's profile; other names are resolved against
// the program directory.
std::string ProgramSettings::resolveFile(std::string_view fileName) const {
  std::string_view t = text::trimView(fileName);
  if (t.empty() || text::equalsNoCase(t, "WIN.INI")) return profile::userProfilePath();
  return files::nativePath(t, directory_);
}

std::string ProgramSettings::read(std::string_view file, std::string_view section, std::string_view key) const {
  return profile::ProfileFile(resolveFile(file)).readString(section, key);
}

std::error_code ProgramSettings::write(std::string_view file, std::string_view section, std::string_view key,
                                       std::optional<std::string_view> value) const {
  return profile::ProfileFile(resolveFile(file)).write(section, key, value);
}

// The path token is replaced on reading only, and writeProgramOption stores its value as given. A
// value read here and written back therefore holds the actual directory in place of the token.
std::string ProgramSettings::readProgramOption(std::string_view key) const {
  return replaceZephynPath(file().readString(sections::kPgmOptions, key));
}

std::string ProgramSettings::readUserButtonOption(std::string_view key) const {
  return replaceZephynPath(file().readString(sections::kUserButtons, key));
}

std::error_code ProgramSettings::writeProgramOption(std::string_view key, std::optional<std::string_view> value) const {
  return file().write(sections::kPgmOptions, key, value);
}

std::error_code ProgramSettings::writeUserButtonOption(std::string_view key, std::optional<std::string_view> value) const {
  return file().write(sections::kUserButtons, key, value);
}

// A missing key counts as 0 and is then held to the range, and zeroMeans is looked at last. With
// low 0, high 100 and zeroMeans 50, a missing key gives 50 and a stored 500 gives 100. With low 1
// the result cannot be 0, so zeroMeans has no effect.
long ProgramSettings::numberIn(const profile::ProfileDocument& doc, const NumberSetting& s) {
  std::optional<std::string> v = doc.value(s.section, s.key);
  long n = v ? profile::leadingNumber(*v) : 0;
  n = n < s.low ? s.low : (n > s.high ? s.high : n);
  return n == 0 && s.zeroMeans != 0 ? s.zeroMeans : n;
}

// A missing key is off; a leading number other than 0 is on.
bool ProgramSettings::flagIn(const profile::ProfileDocument& doc, const FlagSetting& s) {
  std::optional<std::string> v = doc.value(s.section, s.key);
  return v && profile::leadingNumber(*v) != 0;
}

// A missing key and an empty value both take whenEmpty. That happens before the token is replaced,
// so the default of a path setting may contain the token too.
std::string ProgramSettings::textIn(const profile::ProfileDocument& doc, const TextSetting& s) const {
  std::string v = doc.value(s.section, s.key).value_or("");
  if (v.empty()) v = std::string(s.whenEmpty);
  return s.path ? replaceZephynPath(v) : v;
}

long ProgramSettings::get(const NumberSetting& s) const { return numberIn(file().load(), s); }
bool ProgramSettings::get(const FlagSetting& s) const { return flagIn(file().load(), s); }
std::string ProgramSettings::get(const TextSetting& s) const { return textIn(file().load(), s); }

std::error_code ProgramSettings::set(const NumberSetting& s, long value) const {
  // Held to the same range as on reading, but zeroMeans is not applied: a 0 within the range is
  // stored as 0, and numberIn turns it into zeroMeans when it is read back.
  value = value < s.low ? s.low : (value > s.high ? s.high : value);
  return file().write(s.section, s.key, std::to_string(value));
}

std::error_code ProgramSettings::set(const FlagSetting& s, bool on) const {
  return file().write(s.section, s.key, on ? "1" : "0");
}

std::error_code ProgramSettings::set(const TextSetting& s, std::string_view value) const {
  return file().write(s.section, s.key, value);
}

// Option lists are taken from the raw text of the settings file, not from a loaded profile
// document like the typed settings.
std::vector<std::string> ProgramSettings::optionList(std::string_view section) const {
  std::string content;
  files::readWholeFile(settingsPath_, content);
  return readOptionList(content, section);
}

// Adds the items after whatever the list already holds; nothing is cleared here.
void ProgramSettings::FillListFromSection(controls::ListBoxModel& list, std::string_view section) const {
  for (const std::string& item : optionList(section)) list.add(item);
}

void ProgramSettings::FillListFromSection(controls::ComboBoxModel& list, std::string_view section) const {
  for (const std::string& item : optionList(section)) list.add(item);
}

// No value means that the key is missing or that parseWindowSize gave nothing; restoreWindow hands
// either case on to restoreDecision.
std::optional<WindowSize> ProgramSettings::readWindowSize(std::string_view key) const {
  std::optional<std::string> v = file().find(sections::kWindowSizing, key);
  return v ? parseWindowSize(*v) : std::nullopt;
}

WindowRestore ProgramSettings::restoreWindow(std::string_view key) const { return restoreDecision(readWindowSize(key)); }

std::error_code ProgramSettings::saveWindow(std::string_view key, WindowState state, int width, int height) const {
  std::optional<std::string> value = windowSizeToSave(state, width, height);
  // Nothing to save for this state counts as success, and the size stored earlier stays in the
  // file.
  if (!value) return {};
  return file().write(sections::kWindowSizing, key, *value);
}

// Text area fonts share the section with the window sizes, so a text area needs a key that no
// window uses.
std::optional<TextAreaFont> ProgramSettings::restoreTextArea(std::string_view key) const {
  std::optional<std::string> v = file().find(sections::kWindowSizing, key);
  return v ? parseTextAreaFont(*v) : std::nullopt;
}

}  // namespace zephyn::shell
