// section_lists.cpp: normalizing section lists and reading the captured section names.
#include "zephyn/shell/section_lists.h"

#include "zephyn/controls/list_box.h"
#include "zephyn/text/ascii.h"
#include "zephyn/profile/profile_document.h"
#include "zephyn/files/read_file.h"

#include <cstdio>

namespace zephyn::shell {

namespace {

// Brings section lists into one normal form and turns captured text into numbered section names
// for a pick list. normalizeList cuts its text up with splitAtCommas and puts the distinct entries
// together again. For the pick list, parseSectionNames collects the entries, fillSectionNames
// shows them and pickListResult turns the tagged rows back into a list.
std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> out;
  size_t from = 0;
  // After a closing comma from equals text.size(); substr then gives an empty part, which is
  // dropped, and the loop ends.
  while (from <= text.size()) {
    size_t at = text.find(',', from);
    std::string part = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!part.empty()) out.push_back(part);
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

}  // namespace

// " 3, 5,,3" is trimmed, its inner blank becomes a comma, and the split gives 3, 5, 3, so the
// result is "3,5". Entries are compared as text: "03" and "3" would both stay.
std::string normalizeList(std::string_view text) {
  std::string t = text::upperCase(text::trimView(text));
  // Tested before ALL, so a text with both words means no sections. Either word counts wherever it
  // stands in the text.
  if (t.empty() || t.find("NONE") != std::string::npos) return std::string(kNoSections);
  if (t.find("ALL") != std::string::npos) return std::string(kAllSections);
  for (char& c : t)
    if (text::isBlank(c)) c = ',';
  // Splitting at "," drops the empty entries that doubled and outer commas leave.
  std::vector<std::string> unique;
  for (const std::string& entry : splitAtCommas(t)) {
    bool seen = false;
    for (const std::string& u : unique) seen = seen || u == entry;
    if (!seen) unique.push_back(entry);
  }
  std::string out;
  for (const std::string& u : unique) out += (out.empty() ? "" : ",") + u;
  // Reached with nothing when the text held only commas and blanks.
  return out.empty() ? std::string(kNoSections) : out;
}

bool isNoSections(std::string_view list) {
  std::string_view t = text::trimView(list);
  return t.empty() || text::equalsNoCase(t, "NONE") || text::equalsNoCase(t, kNoSections);
}

// Unlike normalizeList, this looks for the special words as the whole value and leaves other lists
// as they are, apart from the outer blanks.
std::string sectionListFromStored(std::string_view stored) {
  std::string_view t = text::trimView(stored);
  if (t.empty() || text::equalsNoCase(t, "NONE")) return std::string(kNoSections);
  if (text::equalsNoCase(t, kAllSections)) return std::string(kAllSections);
  return std::string(t);
}

std::vector<SectionName> parseSectionNames(std::string_view content, std::string_view kind) {
  std::vector<SectionName> out;
  bool inBlock = false;
  for (std::string_view raw : profile::splitLines(content)) {
    std::string_view line = text::trimView(raw);
    if (line.empty()) continue;
    bool digit = line.front() >= '0' && line.front() <= '9';
    if (!inBlock) {
      // The block starts after a line that begins with kind and ends with a colon. From there
      // blank lines are skipped, and the first line without a leading digit ends it.
      inBlock = line.back() == ':' && text::startsWithNoCase(line, kind);
      continue;
    }
    if (!digit) break;
    size_t end = 0;
    long number = 0;
    // For 123456 the number is 12345 after five digits and 99999 after the sixth. The loop still
    // runs over every digit, so that end points at the name.
    for (; end < line.size() && line[end] >= '0' && line[end] <= '9'; ++end)
      number = number >= 10000 ? 99999 : number * 10 + (line[end] - '0');  // held at 99999
    char digits[24];  // room for any long, though the number is held at 99999
    // A line "7 General" becomes the entry "07 General"; numbers of two or more digits get no
    // padding.
    std::snprintf(digits, sizeof digits, "%02ld", number);
    out.push_back({static_cast<int>(number), std::string(digits) + " " + text::trim(line.substr(end))});
  }
  return out;
}

std::vector<SectionName> readSectionNames(const std::string& path, std::string_view kind) {
  std::string content;
  if (files::readWholeFile(path, content)) return {};
  return parseSectionNames(content, kind);
}

bool fillSectionNames(controls::ListBoxModel& list, const std::vector<SectionName>& names) {
  // The false result tells the caller that the only row added is a notice, with no section number
  // attached.
  if (names.empty()) {
    list.add(std::string(kNotAvailable));
    return false;
  }
  // The number goes with the row as its data, so a selection can be turned into a section without
  // parsing the entry.
  for (const SectionName& n : names) list.setData(list.add(n.entry), static_cast<uint32_t>(n.number));
  return true;
}

std::string pickListResult(const std::vector<SectionName>& names, const std::vector<bool>& tagged) {
  std::string out;
  size_t count = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    // Rows beyond the end of tagged count as not tagged.
    if (i >= tagged.size() || !tagged[i]) continue;
    out += (out.empty() ? "" : ",") + std::to_string(names[i].number);
    ++count;
  }
  // Comes before the test for all, because an empty names list has a count of 0 that also equals
  // its size.
  if (count == 0) return "None";
  if (count == names.size()) return "All";
  return out;
}

}  // namespace zephyn::shell
