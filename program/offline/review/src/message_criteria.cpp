// message_criteria.cpp: a message's fields handed to matchMessage, and its capture's date checked against "Date Received".
#include "zephyn/review/message_criteria.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <algorithm>

namespace zephyn::review {

using host::lib;

// Decides whether a loaded message meets the rows of a search. The captures' positions and times
// are copied from the markers, and a message counts as received at the time of the capture it lies
// in. MessageCriteria first has matchMessage test the message's own fields, then checks that
// capture time if a "Date Received" row restricts it.
CaptureDates::CaptureDates(const std::vector<Marker>& markers) {
  captures_.reserve(markers.size());
  for (const Marker& m : markers) captures_.emplace_back(m.position, m.when);
}

uint32_t CaptureDates::receivedAt(uint32_t position) const {
  // Finds the last capture that starts at or before the position, which needs captures_ in
  // ascending position order. With captures at 100 and 500, position 499 gives the first, 500 the
  // second, and 99 gives 0 for none.
  auto after = std::upper_bound(captures_.begin(), captures_.end(), position,
                                [](uint32_t p, const std::pair<uint32_t, uint32_t>& c) { return p < c.first; });
  return after == captures_.begin() ? 0 : (after - 1)->second;
}

std::optional<std::pair<std::string, std::string>> CaptureDates::range() const {
  if (captures_.empty()) return std::nullopt;
  auto byDay = [](const std::pair<uint32_t, uint32_t>& a, const std::pair<uint32_t, uint32_t>& b) {
    // Captures are compared through dayOrder, not by the raw stored number.
    return criteria::dayOrder(a.second) < criteria::dayOrder(b.second);
  };
  auto [oldest, newest] = std::minmax_element(captures_.begin(), captures_.end(), byDay);
  host::OwnedString from(lib().DISPLAYMDY(oldest->second)), to(lib().DISPLAYMDY(newest->second));
  if (from.str().empty() || to.str().empty()) return std::nullopt;  // a marker whose date did not read
  return std::make_pair(from.str(), to.str());
}

MessageCriteria::MessageCriteria(std::vector<criteria::Criterion> rows, MessageKind kind, CaptureDates dates)
    : rows_(std::move(rows)), kind_(kind), dates_(std::move(dates)) {
  // Remembers the row by index, so rows_ must not be reordered afterwards; received_ stays empty
  // when no such row restricts the date.
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].position == criteria::kDateReceived && criteria::dateRowRestricts(rows_[i])) received_ = i;
}

bool MessageCriteria::needsText() const {
  return std::any_of(rows_.begin(), rows_.end(), [](const criteria::Criterion& row) {
    // A text row left empty does not count, so it alone does not call for message bodies.
    return row.position == criteria::kMessageText && !row.text.empty();
  });
}

bool MessageCriteria::matches(const Message& m, uint32_t position) const {
  criteria::MessageFields fields{m.section, subjectProper(m.subject), m.sender, m.recipient, m.body, messageWhen(m, kind_)};
  // Mail is matched as section 0, whatever the record holds.
  if (kind_ == MessageKind::Mail) fields.section = 0;
  if (!criteria::matchMessage(rows_, fields)) return false;
  if (!received_) return true;
  // A message before the file's first capture has no date received: a range typed for the
  // row does not take it.
  uint32_t received = dates_.receivedAt(position);
  return received != 0 && criteria::withinDateRange(rows_[*received_], received);
}

}  // namespace zephyn::review
