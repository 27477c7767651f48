// simulated_time.cpp: the test clock.
#include "zephyn/events/simulated_time.h"

namespace zephyn::events {

// One elapsed counter drives both clocks; pump() moves it before the hooks run, so they see the
// new time.
std::time_t SimulatedTime::wallTime() const {
  return start_ + static_cast<std::time_t>(std::chrono::duration_cast<std::chrono::seconds>(elapsed_).count());
}

void SimulatedTime::pump() {
  elapsed_ += step_;
  for (auto& hook : hooks_) hook();
}

}  // namespace zephyn::events
