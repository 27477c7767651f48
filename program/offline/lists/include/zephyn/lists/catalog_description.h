// catalog_description.h: what the catalog mode's description area shows of the selected entry, and the transfer time estimate.
#pragma once

#include "zephyn/store/catalog_entry.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zephyn::lists {

// The labels over the seven FileLabel fields, in field order (the title and keywords share one).
inline constexpr std::array<std::string_view, 6> kCatalogLabels = {"Title  &  Keywords", "Date", "Size",
                                                                   "#Uploader", "#Downloads", "XFerTime"};

struct CatalogDescription {
  std::string heading;                // the file name
  std::array<std::string, 7> fields;  // title, keywords, date, size in bytes, uploader, downloads, XFerTime
  std::string description;
};

CatalogDescription describeEntry(const store::CatalogEntry& entry, long charactersPerSecond);

// The date field's text inside "(" and ")" when it has them (a later date), else the field.
std::string shownDate(std::string_view dateField);

// bytes / rate as hh:mm:ss (whole seconds, rounded up: a file of 1 byte still takes a moment);
// empty when the rate is not above 0.
std::string transferTime(uint64_t bytes, long charactersPerSecond);

// The line's nominal rate: the baud rate divided by its factor (a factor not above 0 is the
// built-in one).
long nominalRate(long baud, long factor);

}  // namespace zephyn::lists
