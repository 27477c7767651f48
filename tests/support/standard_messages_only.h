// standard_messages_only.h: list boxes that know fewer messages than the model, to reach LBSORT's message path and its visit of one item at a time.
#pragma once

#include "zephyn/controls/list_box.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace zephyn::testing {

// Hands a list box model every message but the refused ones, which it answers as a control
// of another kind does.
class RefusingMessages : public controls::Control {
 public:
  RefusingMessages(controls::ListBoxModel& list, std::initializer_list<uint16_t> refused) : list_(list), refused_(refused) {}
  controls::Answer send(uint16_t message, uint32_t wParam, controls::Param lParam) override {
    for (uint16_t r : refused_)
      if (message == r) return Control::send(message, wParam, lParam);
    return list_.send(message, wParam, lParam);
  }

 private:
  controls::ListBoxModel& list_;
  std::vector<uint16_t> refused_;
};

// Only the window manager's messages: LBSORT reads and refills it item by item.
class StandardMessagesOnly : public RefusingMessages {
 public:
  explicit StandardMessagesOnly(controls::ListBoxModel& list)
      : RefusingMessages(list, {controls::LB_VISITTEXTS, controls::LB_VISITRUNS, controls::LB_REORDER}) {}
};

// A list box that sorts in place but hands its texts one at a time (no run visit).
class ItemVisitsOnly : public RefusingMessages {
 public:
  explicit ItemVisitsOnly(controls::ListBoxModel& list) : RefusingMessages(list, {controls::LB_VISITRUNS}) {}
};

}  // namespace zephyn::testing
