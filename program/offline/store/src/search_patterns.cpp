// search_patterns.cpp: reading and writing search patterns and the catalog capture mode of the pattern file.
#include "zephyn/store/search_patterns.h"

#include "zephyn/text/ascii.h"
#include "zephyn/profile/profile.h"
#include "zephyn/files/read_file.h"

#include <ctime>
#include <sys/stat.h>

#include <algorithm>
#include <limits>

namespace zephyn::store {

namespace {

// Stores search patterns as sections of a profile file, each named after its pattern. Writing
// removes a key whose value is the default and reading puts the default back, so both sides must
// agree on the defaults. The same file has a program options section for the catalog capture mode,
// and the pattern functions refuse or skip that name so that it is not taken for a pattern.
// readPatternList parses the text itself in one pass, and patternListLine then fills in a file
// name, age or library list left empty.
constexpr const char* kCreated = "CREATED";
constexpr const char* kFileName = "FILENAME";
constexpr const char* kLibraries = "LIBRARIES";
constexpr const char* kAge = "AGE";
constexpr const char* kKeywords = "KEYWORDS";
constexpr const char* kScanType = "SCANTYPE";
constexpr const char* kOverWriteCatalog = "OverWriteCatalog";

bool isProgramOptions(std::string_view name) {
  return text::equalsNoCase(text::trimView(name), kProgramOptionsSection);
}

// The value to store, or nothing when the key goes without saying.
std::optional<std::string> stored(std::string_view value, std::string_view implied) {
  std::string_view v = text::trimView(value);
  // With "ALL" implied, "all" stores nothing and "3" is kept; an empty value and "0" store nothing
  // whatever the implied word is.
  if (v.empty() || v == "0" || text::equalsNoCase(v, implied)) return std::nullopt;
  return std::string(v);
}

void setOrRemove(profile::ProfileDocument& doc, const std::string& section, const char* key,
                 const std::optional<std::string>& value) {
  // Removing the key matters when a pattern is rewritten: if a default were merely left unwritten,
  // the old value would stand.
  if (value) doc.set(section, key, *value);
  else doc.removeKey(section, key);
}

}  // namespace

std::optional<SearchPattern> readPattern(const std::string& patternFile, const std::string& name) {
  if (isProgramOptions(name)) return std::nullopt;
  profile::ProfileDocument doc = profile::ProfileFile(patternFile).load();
  if (!doc.hasSection(name)) return std::nullopt;
  SearchPattern p;
  p.name = name;
  p.created = profile::leadingNumber(doc.value(name, kCreated).value_or(""));
  if (p.created == 0) return std::nullopt;
  auto read = [&](const char* key, std::string_view missing) {
    std::string v = doc.value(name, key).value_or("");
    // A key that is present but empty reads like an absent one.
    return v.empty() ? std::string(missing) : v;
  };
  p.fileName = read(kFileName, "*.*");
  p.libraries = read(kLibraries, "ALL");
  // Held in the int's range: a huge AGE= must not wrap into a small or a negative (other meaning) one.
  long long age = profile::leadingNumber(doc.value(name, kAge).value_or("0"));
  p.age = static_cast<int>(std::clamp<long long>(age, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  p.keywords = doc.value(name, kKeywords).value_or("");
  p.scanType = read(kScanType, "Full");
  return p;
}

std::error_code writePattern(const std::string& patternFile, const SearchPattern& pattern) {
  std::string section(text::trimView(pattern.name));
  if (section.empty() || isProgramOptions(section)) return std::make_error_code(std::errc::invalid_argument);
  // A created value of 0 becomes the current time, because readPattern rejects a section whose
  // number is 0.
  long created = pattern.created != 0 ? pattern.created : static_cast<long>(std::time(nullptr));
  std::optional<std::string> keywords = stored(pattern.keywords, kNoKeywords);
  return profile::ProfileFile(patternFile).edit([&](profile::ProfileDocument& doc) {
    doc.set(section, kCreated, std::to_string(created));
    setOrRemove(doc, section, kFileName, stored(pattern.fileName, "*.*"));
    setOrRemove(doc, section, kLibraries, stored(pattern.libraries, "ALL"));
    setOrRemove(doc, section, kAge, stored(std::to_string(pattern.age), "0"));
    setOrRemove(doc, section, kKeywords, keywords);
    setOrRemove(doc, section, kScanType, stored(pattern.scanType, "FULL"));
    return true;
  });
}

std::error_code removePattern(const std::string& patternFile, const std::string& name) {
  if (isProgramOptions(name)) return std::make_error_code(std::errc::invalid_argument);
  return profile::ProfileFile(patternFile).removeSection(name);
}

std::string catalogCaptureMode(const std::string& patternFile) {
  profile::ProfileFile file(patternFile);
  std::string word(text::trimView(file.readString(kProgramOptionsSection, kOverWriteCatalog)));
  return word.empty() ? "Append" : word;
}

std::error_code setCatalogCaptureMode(const std::string& patternFile, const std::string& word) {
  std::string_view w = text::trimView(word);
  profile::ProfileFile file(patternFile);
  // Append is what catalogCaptureMode gives when no word is stored, so choosing it removes the
  // section; the removal covers the whole section, not just this key.
  if (w.empty() || text::equalsNoCase(w, "Append")) return file.removeSection(kProgramOptionsSection);
  return file.write(kProgramOptionsSection, kOverWriteCatalog, w);
}

bool hasPatterns(const std::string& patternFile) {
  struct stat st {};
  return ::stat(patternFile.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<PatternListEntry> readPatternList(const std::string& patternFile) {
  std::vector<PatternListEntry> entries;
  std::string bytes;
  if (files::readWholeFile(patternFile, bytes)) return entries;
  const std::string* content = &bytes;
  PatternListEntry* current = nullptr;
  size_t start = 0;
  while (start < content->size()) {
    size_t end = content->find('\n', start);
    if (end == std::string::npos) end = content->size();
    std::string_view line = text::trimView(std::string_view(*content).substr(start, end - start));
    // Moved on before the checks below, since each continue skips the rest of the loop body.
    start = end + 1;
    if (line.empty() || line.front() == ';') continue;
    // A lone "[" fails this test because its last character is not "]", so the line has at least 2
    // characters and size - 2 cannot wrap.
    if (line.front() == '[' && line.back() == ']') {
      std::string name(text::trimView(line.substr(1, line.size() - 2)));
      // Cleared before the name is checked, so that keys under a skipped section are not added to
      // the pattern before it.
      current = nullptr;
      if (name.empty() || isProgramOptions(name)) continue;
      entries.emplace_back();
      entries.back().name = name;
      // Adding an entry may move the others in memory, so the pointer is taken anew after each
      // addition.
      current = &entries.back();
      continue;
    }
    // Only the first "=" splits the line, so a value may hold further ones.
    size_t eq = line.find('=');
    if (!current || eq == std::string_view::npos) continue;
    std::string_view key = text::trimView(line.substr(0, eq));
    std::string value(text::trimView(line.substr(eq + 1)));
    if (text::equalsNoCase(key, kFileName)) current->fileName = value;
    else if (text::equalsNoCase(key, kLibraries)) current->libraries = value;
    else if (text::equalsNoCase(key, kScanType)) current->scanType = value.empty() ? "Full" : value;
    else if (text::equalsNoCase(key, kAge)) current->age = value;
  }
  return entries;
}

std::string patternListLine(const PatternListEntry& entry, std::optional<int> catalogAgeDays) {
  // The keys that go without saying are not stored: the line shows the value they stand for.
  std::string age = entry.age.empty() ? "0" : entry.age;
  // Any negative age is shown as the catalog's age plus "(-1)": with 12 days given, "-1" becomes
  // "12(-1)"; with none given it becomes "-1(-1)".
  if (profile::leadingNumber(age) < 0) age = std::to_string(catalogAgeDays.value_or(-1)) + "(-1)";
  std::string line = entry.name + "\t" + entry.scanType + "\t" + (entry.fileName.empty() ? "*.*" : entry.fileName) + "\t";
  return line + age + "\t" + (entry.libraries.empty() ? "ALL" : entry.libraries) + "\t";
}

}  // namespace zephyn::store
