// library_records.h: the library's item records as C++ values, copied (host strings taken) in one place.
// They are a loaded message (W43LOADTXT) and an analysed outgoing item line (W43ANALYZESNDHDR).
#pragma once

#include "zphnprj.h"

#include <cstdint>
#include <string>

namespace zephyn::host {

// The fields every item record has.
struct ItemFields {
  int32_t threadNumber = 0, messageNumber = 0;
  int16_t section = 0;
  std::string sectionName, date, time, subject, sender, recipient;
};

struct MessageFields : ItemFields {
  int16_t flags = 0;        // ZPHN_MAIL_INTERNET for an internet mail
  bool hasNote = false;
  std::string note, body;
};

struct OutgoingItemFields : ItemFields {
  int16_t sendOption = 0;
  std::string kind, fileName;
};

// The record's values; its strings go back to the host (the record's handles are spent).
MessageFields takeRecord(const ::MessageText& raw);
OutgoingItemFields takeRecord(const ::OutgoingItem& raw);

}  // namespace zephyn::host
