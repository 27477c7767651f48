// standard_messages_only.h: a list box that knows only the window manager's messages, to reach LBSORT's message path.
#pragma once

#include "zephyn/controls/list_box.h"

namespace zephyn::testing {

// Hands every standard message to a list box model and answers the in-place sort messages
// as a control of another kind does, so that LBSORT reads and refills it item by item.
class StandardMessagesOnly : public controls::Control {
 public:
  explicit StandardMessagesOnly(controls::ListBoxModel& list) : list_(list) {}
  controls::Answer send(uint16_t message, uint32_t wParam, controls::Param lParam) override {
    if (message == controls::LB_VISITTEXTS || message == controls::LB_REORDER)
      return Control::send(message, wParam, lParam);
    return list_.send(message, wParam, lParam);
  }

 private:
  controls::ListBoxModel& list_;
};

}  // namespace zephyn::testing
