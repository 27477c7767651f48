// search_patterns.h: a forum's library search patterns (private-profile pattern file) and its catalog capture mode.
#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zephyn::store {

// The keywords of a pattern that has none, as the user sees them.
inline constexpr const char* kNoKeywords = "[None Specified]";

struct SearchPattern {
  std::string name = "All Files";
  long created = 0;               // stamped when written; 0 makes the pattern invalid
  std::string fileName = "*.*";   // wildcard of the file names
  std::string libraries = "ALL";  // "ALL" or numbers separated by ","
  int age = -1;                   // > 0: not older than that many days; 0: no limit; < 0: since the last catalog capture
  std::string keywords = kNoKeywords;
  std::string scanType = "Full";  // "Full" or "Short"
};

// The section that holds the pattern file's own options (it is not a pattern).
inline constexpr const char* kProgramOptionsSection = "PROGRAMOPTIONS";

// Reads one pattern (the name compared without regard to case). A key that is not stored reads
// as the value that is not written: "*.*", "ALL", age 0, no keywords (""), "Full". No value
// when the section is missing, is "PROGRAMOPTIONS", or has no "CREATED" (or 0).
std::optional<SearchPattern> readPattern(const std::string& patternFile, const std::string& name);

// Writes the pattern's section: "CREATED" always (stamped now when 0), each other key only when
// it differs from the value that goes without saying; keys not stored are removed.
std::error_code writePattern(const std::string& patternFile, const SearchPattern& pattern);
std::error_code removePattern(const std::string& patternFile, const std::string& name);

// "OverWriteCatalog" of "PROGRAMOPTIONS": the capture mode word of the next catalog capture,
// "Append" when missing or empty. Setting "Append" (any case) or "" removes the section.
std::string catalogCaptureMode(const std::string& patternFile);
std::error_code setCatalogCaptureMode(const std::string& patternFile, const std::string& word);

bool hasPatterns(const std::string& patternFile);

// The patterns as the patterns window lists them, read line by line: each "[name]" other
// than "PROGRAMOPTIONS" with its "FILENAME", "LIBRARIES", "SCANTYPE" and "AGE" (an empty scan
// type reads as "Full"), in file order.
struct PatternListEntry {
  std::string name, scanType = "Full", fileName, libraries, age;
};
std::vector<PatternListEntry> readPatternList(const std::string& patternFile);

// The list line: name, scan type, file pattern ("*.*" when empty), age ("0" when empty: no
// limit, as an age of 0 is not stored), libraries ("ALL" when empty, as it is not stored either),
// each followed by a TAB. A negative age shows the catalog's age in days (-1 when there is no
// catalog) followed by "(-1)".
std::string patternListLine(const PatternListEntry& entry, std::optional<int> catalogAgeDays);

}  // namespace zephyn::store
