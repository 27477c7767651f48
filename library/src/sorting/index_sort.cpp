// index_sort.cpp: SORTMSGIDX, the message index by section, subject and date.
#include "frame.h"
#include "sorting/quick_sort.h"
#include "sorting/text_order.h"

namespace {

// Section ascending; then subject without regard to case; then date and time as an
// unsigned number, which is chronological. The file position is no key.
bool indexOrder(const MessageIndexEntry& a, const MessageIndexEntry& b) {
  int16_t aSection = a.section, bSection = b.section;
  if (aSection != bSection) return aSection < bSection;
  int order = zphn::compareHostStrings(a.subject, b.subject, true);
  if (order != 0) return order < 0;
  uint32_t aWhen = a.when, bWhen = b.when;
  return aWhen < bWhen;
}

}  // namespace

ZPHN_API int16_t SORTMSGIDX(MessageIndexEntry* entries, uint16_t count) {
  zphn::QuickSort(entries, count, indexOrder);
  return 0;
}
