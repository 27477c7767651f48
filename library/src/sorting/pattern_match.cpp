// pattern_match.cpp: PATTERNMATCH, the line scanner with each field handed back as a host string.
#include "frame.h"
#include "text.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

void assignField(void* context, int index, const char* field, size_t length) {
  zphn::assignOutput(static_cast<HostString*>(context) + index, field, length);
}

}  // namespace

// Each field is assigned as soon as it is complete, so fields found before a later
// element fails keep their new values. The work space is sized for the worst case: the
// trimmed line plus one terminator per conversion (each conversion takes two pattern
// characters).
ZPHN_API int16_t PATTERNMATCH(char* pattern, char* line, HostString* fields) {
  if (!pattern || !line) return 0;
  const size_t lineLength = std::strlen(line), conversions = std::strlen(pattern) / 2 + 1;
  std::vector<char> buffer;
  std::vector<char*> table;
  try {
    buffer.resize(lineLength + conversions + 1);
    table.resize(conversions);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  zphn::TrimRight(pattern);
  zphn::TrimRight(line);
  int count = zphn::ScanFields(pattern, line, buffer.data(), table.data(), fields ? assignField : nullptr, fields);
  return static_cast<int16_t>(count);
}
