// catalog_description.cpp: the description area's fields of a catalog entry and the transfer time estimate.
#include "zephyn/lists/catalog_description.h"

#include "zephyn/bplus/progress.h"

#include <cstdio>

namespace zephyn::lists {

std::string shownDate(std::string_view dateField) {
  size_t open = dateField.find('('), close = dateField.rfind(')');
  // Without a "(" followed by a ")" the field is returned whole. The first "(" pairs with the last
  // ")", so inner brackets stay in the result.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::string(dateField);
  return std::string(dateField.substr(open + 1, close - open - 1));
}

std::string transferTime(uint64_t bytes, long charactersPerSecond) {
  if (charactersPerSecond <= 0) return {};
  uint64_t rate = static_cast<uint64_t>(charactersPerSecond);
  // A started second counts as a full one: 14336 bytes at 2400 give 5 with a remainder, so 6,
  // shown as "00:00:06".
  uint64_t seconds = bytes / rate + (bytes % rate != 0);
  char text[32];
  // Hours are not wrapped at 24, so a long transfer can show more than two digits there.
  std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
  return text;
}

long nominalRate(long baud, long factor) {
  // This also keeps the division below from dividing by zero. A baud of 0 or less gives rate 0,
  // for which transferTime returns an empty text.
  if (factor <= 0) factor = bplus::kDefaultBaudRateFactor;
  return baud > 0 ? baud / factor : 0;
}

CatalogDescription describeEntry(const store::CatalogEntry& entry, long charactersPerSecond) {
  CatalogDescription d;
  d.heading = entry.fileName;
  d.fields = {entry.title, entry.keywords, shownDate(entry.date), std::to_string(entry.size), entry.uploader,
              std::to_string(entry.count), transferTime(entry.size, charactersPerSecond)};
  d.description = entry.description;
  return d;
}

}  // namespace zephyn::lists
