// message_criteria.h: the selection criteria applied to a message file's messages, with "Date Received" taken from the file's captures.
#pragma once

#include "zephyn/criteria/criteria.h"
#include "zephyn/review/begin_markers.h"
#include "zephyn/review/message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zephyn::review {

// When each capture of a file was received: the dates of its begin markers, in file order.
class CaptureDates {
 public:
  CaptureDates() = default;
  explicit CaptureDates(const std::vector<Marker>& markers);
  static CaptureDates of(const std::string& path) { return CaptureDates(beginMarkers(path)); }

  // The date of the capture that holds the position; 0 when no capture begins before it.
  uint32_t receivedAt(uint32_t position) const;
  // The oldest and newest capture dates as mm-dd-yy, the range the "Date Received" row
  // offers; nothing when the file has no begin marker.
  std::optional<std::pair<std::string, std::string>> range() const;

 private:
  std::vector<std::pair<uint32_t, uint32_t>> captures_;  // position, date and time
};

// The test a confirmed criteria form makes of one message: matchMessage on its fields (the
// subject without its thread reference), then "Date Received" on its capture's date.
class MessageCriteria {
 public:
  MessageCriteria(std::vector<criteria::Criterion> rows, MessageKind kind, CaptureDates dates);

  // The "Containing Msg Text" row needs each message's body loaded, not just its header.
  bool needsText() const;
  bool matches(const Message& m, uint32_t position) const;

 private:
  std::vector<criteria::Criterion> rows_;
  MessageKind kind_;
  CaptureDates dates_;
  std::optional<size_t> received_;  // the "Date Received" row, when it restricts
};

}  // namespace zephyn::review
