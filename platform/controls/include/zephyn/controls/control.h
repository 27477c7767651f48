// control.h: what every control model shares: its id, its scroll bars, message dispatch and change listeners.
#pragma once

#include "zephyn/controls/messages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace zephyn::controls {

// What changed in a model, for the widget that shows it.
struct Change {
  enum Kind { Reset, Inserted, Removed, ItemChanged, Selection, Redraw, Scroll } kind;
  int32_t index = -1;  // the item concerned, -1 for all
};

struct ScrollBar {
  int16_t position = 0;
  int16_t minimum = 0;
  int16_t maximum = 100;
};

class Control {
 public:
  using Listener = std::function<void(const Change&)>;

  explicit Control(int16_t id = 0) : id_(id) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Answers a message as the window manager's control would.
  virtual Answer send(uint16_t message, uint32_t wParam, Param lParam);

  int16_t id() const { return id_; }
  void setId(int16_t id) { id_ = id; }

  // Scroll bars: out-of-range selectors answer 0 and change nothing.
  int16_t scrollPosition(int16_t bar) const;
  int16_t setScrollPosition(int16_t bar, int16_t position);  // returns the previous position
  void scrollRange(int16_t bar, int16_t* minimum, int16_t* maximum) const;
  void setScrollRange(int16_t bar, int16_t minimum, int16_t maximum);

  // Drawing: WM_SETREDRAW off/on; the count of calls lets callers and tests see batching.
  bool redrawEnabled() const { return redraw_; }
  int redrawOffCount() const { return redrawOff_; }

  // Listeners are told of every change while drawing is on, and of one Reset when it comes back on.
  int addListener(Listener listener);
  void removeListener(int token);

 protected:
  // A loader adds tens of thousands of items to lists nobody listens to yet: that case
  // costs a test, not a call.
  void notify(Change::Kind kind, int32_t index = -1) {
    if (redraw_ && listeners_.empty()) return;
    tellListeners(kind, index);
  }

 private:
  void tellListeners(Change::Kind kind, int32_t index);

  int16_t id_;
  std::array<ScrollBar, 3> bars_{};
  bool redraw_ = true;
  bool changedWhileOff_ = false;
  int redrawOff_ = 0;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextToken_ = 1;
};

}  // namespace zephyn::controls
