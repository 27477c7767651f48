// control.cpp: scroll bars, drawing state and change listeners shared by every control model.
#include "zephyn/controls/control.h"

#include <algorithm>

namespace zephyn::controls {

// Control's own part handles only WM_SETREDRAW and answers 0 to the rest; ListBoxModel::send()
// passes on here what its own switch does not take.
Answer Control::send(uint16_t message, uint32_t wParam, Param) {
  if (message != WM_SETREDRAW) return 0;
  bool on = wParam != 0;
  if (!on) {
    ++redrawOff_;
    redraw_ = false;
  } else if (!redraw_) {
    // Set before notify(), because tellListeners() withholds a Reset while redraw_ is false.
    redraw_ = true;
    if (changedWhileOff_) notify(Change::Reset);
    changedWhileOff_ = false;
  }
  return 0;
}

int16_t Control::scrollPosition(int16_t bar) const {
  return (bar >= 0 && bar <= 2) ? bars_[static_cast<size_t>(bar)].position : 0;
}

int16_t Control::setScrollPosition(int16_t bar, int16_t position) {
  if (bar < 0 || bar > 2) return 0;
  ScrollBar& b = bars_[static_cast<size_t>(bar)];
  int16_t previous = b.position;
  // A range may be given backwards, say 100 to 0; std::clamp needs its bounds in order, so they
  // are sorted to 0 and 100 first.
  int16_t lo = std::min(b.minimum, b.maximum), hi = std::max(b.minimum, b.maximum);
  b.position = std::clamp(position, lo, hi);
  notify(Change::Scroll, bar);
  return previous;
}

void Control::scrollRange(int16_t bar, int16_t* minimum, int16_t* maximum) const {
  ScrollBar b = (bar >= 0 && bar <= 2) ? bars_[static_cast<size_t>(bar)] : ScrollBar{0, 0, 0};
  if (minimum) *minimum = b.minimum;
  if (maximum) *maximum = b.maximum;
}

void Control::setScrollRange(int16_t bar, int16_t minimum, int16_t maximum) {
  if (bar < 0 || bar > 2) return;
  ScrollBar& b = bars_[static_cast<size_t>(bar)];
  b.minimum = minimum;
  b.maximum = maximum;
  int16_t lo = std::min(minimum, maximum), hi = std::max(minimum, maximum);
  // Narrowing the range pulls the position in: 80 becomes 50 under a range of 0 to 50.
  b.position = std::clamp(b.position, lo, hi);
  notify(Change::Scroll, bar);
}

int Control::addListener(Listener listener) {
  listeners_.emplace_back(nextToken_, std::move(listener));
  return nextToken_++;
}

void Control::removeListener(int token) {
  std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void Control::tellListeners(Change::Kind kind, int32_t index) {
  // Withheld changes are not queued, only remembered as one flag, so listeners must reread
  // everything on the Reset that follows.
  if (!redraw_ && kind != Change::Redraw) {
    changedWhileOff_ = true;
    return;
  }
  Change change{kind, index};
  for (auto& entry : listeners_) entry.second(change);
}

}  // namespace zephyn::controls
