// clock.h: the time source of waiting loops: a monotonic clock for waits, a wall clock for dates.
#pragma once

#include <chrono>
#include <ctime>

namespace zephyn::events {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;
using Milliseconds = std::chrono::milliseconds;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
  // Seconds since the epoch, for the dates and times the engine writes.
  virtual std::time_t wallTime() const = 0;
};

class SystemClock : public Clock {
 public:
  TimePoint now() const override;
  std::time_t wallTime() const override;
};

}  // namespace zephyn::events
