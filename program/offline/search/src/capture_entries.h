// capture_entries.h: the messages and catalog entries of a capture as the index stores them, read
// through the library's readers at the positions the review and list windows use.
#pragma once

#include "zephyn/search/search_index.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zephyn::search::detail {

struct EntryRecord {
  uint32_t position = 0;
  uint32_t when = 0;
  int section = 0;
  int32_t number = 0;
  std::string sender, recipient, subject, body;  // UTF-8
};

// The 1-based positions of the message starts (messages, mail) or catalog entries, in file order.
std::vector<uint32_t> entryPositions(const std::string& path, EntryKind kind);

// Reads the entries at `positions` (in file order) and hands each to `sink`; `sink` returns false
// to stop. Entries the readers cannot read at their position are passed over.
void readEntries(const std::string& path, EntryKind kind, const std::vector<uint32_t>& positions,
                 const std::function<bool(EntryRecord&&)>& sink);

// Captured text (bytes as the host sent them) as UTF-8: ASCII as it is, other bytes as Latin-1.
std::string utf8FromCapture(const std::string& bytes);

}  // namespace zephyn::search::detail
