// simulated_time.h: a clock that moves only when pumped, so that waits run instantly and repeatably in tests.
#pragma once

#include "zephyn/events/clock.h"
#include "zephyn/events/event_pump.h"

#include <functional>
#include <vector>

namespace zephyn::events {

class SimulatedTime : public Clock, public EventPump {
 public:
  explicit SimulatedTime(std::time_t start = 794059200 /* 01-Mar-95 12:00 UTC */, Milliseconds step = Milliseconds(10))
      : start_(start), step_(step) {}

  TimePoint now() const override { return TimePoint(elapsed_); }
  std::time_t wallTime() const override;
  // Each pump advances the clock by one step, then runs the hooks (a test's peer answering, a cancel...).
  void pump() override;
  void advance(Milliseconds by) { elapsed_ += by; }
  void onPump(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }
  Milliseconds elapsed() const { return std::chrono::duration_cast<Milliseconds>(elapsed_); }

 private:
  std::time_t start_;
  Milliseconds step_;
  SteadyClock::duration elapsed_{};
  std::vector<std::function<void()>> hooks_;
};

}  // namespace zephyn::events
