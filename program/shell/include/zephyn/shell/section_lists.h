// section_lists.h: forum section and library lists ("ALL", none, or numbers joined by ","), and the
// ".SEC" section-name list that the host's section names were captured into.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::controls {
class ListBoxModel;
}

namespace zephyn::shell {

inline constexpr std::string_view kNoSections = "[None]";
inline constexpr std::string_view kAllSections = "ALL";

// A list as the user typed it: trimmed and upper-cased; empty or containing "NONE" gives
// "[None]"; else containing "ALL" gives "ALL"; else blanks become ",", runs of "," one ",",
// no "," at either end, and an entry that comes again is dropped.
std::string normalizeList(std::string_view text);

// A list as stored in FORUMS.INI, read back: missing, empty or "NONE" (any case) give "[None]";
// "ALL" (any case) gives "ALL"; anything else is taken as it is.
std::string sectionListFromStored(std::string_view stored);
bool isNoSections(std::string_view list);  // "[None]", "NONE" (any case) or empty

// ".SEC": one entry per section ("MES") or library ("LIB") in its block.
struct SectionName {
  int number = 0;
  std::string entry;  // the number in two digits, a blank and the name: "01 General"
};
// The file read line by line (trimmed, empty lines skipped): a line ending in ":" whose
// beginning is the kind opens its block; each following line that begins with a digit is an
// entry; the first that does not ends the reading. A missing file gives no entries.
std::vector<SectionName> readSectionNames(const std::string& path, std::string_view kind);
std::vector<SectionName> parseSectionNames(std::string_view content, std::string_view kind);

// Fills a pick list with the entries (item data: the number); with none it holds the single
// entry "[Not Available]" and the caller disables it. Returns whether entries were there.
bool fillSectionNames(controls::ListBoxModel& list, const std::vector<SectionName>& names);
inline constexpr std::string_view kNotAvailable = "[Not Available]";

// What the pick list hands back: the tagged numbers joined by ",", "All" when every entry is
// tagged, "None" when none is.
std::string pickListResult(const std::vector<SectionName>& names, const std::vector<bool>& tagged);

}  // namespace zephyn::shell
