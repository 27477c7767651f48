// forum_sort.cpp: SORTFORUMS and SORTVIEW, the forum table and views over it by title or name.
#include "frame.h"
#include "sorting/quick_sort.h"
#include "sorting/text_order.h"

namespace {

// Both keys compare without regard to case; firstKeyFirst chooses which one leads.
struct ForumOrder {
  bool firstKeyFirst;
  bool operator()(const ForumRecord& a, const ForumRecord& b) const {
    HostString aLead = firstKeyFirst ? a.firstKey : a.secondKey, aNext = firstKeyFirst ? a.secondKey : a.firstKey;
    HostString bLead = firstKeyFirst ? b.firstKey : b.secondKey, bNext = firstKeyFirst ? b.secondKey : b.firstKey;
    int order = zphn::compareHostStrings(aLead, bLead, true);
    if (order == 0) order = zphn::compareHostStrings(aNext, bNext, true);
    return order < 0;
  }
};

}  // namespace

ZPHN_API int16_t SORTFORUMS(ForumRecord* records, uint16_t count, int16_t firstKeyFirst) {
  zphn::QuickSort(records, count, ForumOrder{firstKeyFirst != 0});
  return 0;
}

// Record k of the table is records[k]; the view names records by those numbers.
ZPHN_API int16_t SORTVIEW(uint16_t* view, uint16_t count, int16_t firstKeyFirst, const ForumRecord* records) {
  if (!records) return 0;
  ForumOrder order{firstKeyFirst != 0};
  zphn::QuickSort(view, count, [records, order](uint16_t a, uint16_t b) { return order(records[a], records[b]); });
  return 0;
}
