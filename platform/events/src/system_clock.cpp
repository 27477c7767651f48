// system_clock.cpp: the real clocks.
#include "zephyn/events/clock.h"

namespace zephyn::events {

TimePoint SystemClock::now() const { return SteadyClock::now(); }
std::time_t SystemClock::wallTime() const { return std::time(nullptr); }

}  // namespace zephyn::events
