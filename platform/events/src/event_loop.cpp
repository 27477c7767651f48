// event_loop.cpp: the waits every engine loop is made of.
#include "zephyn/events/event_loop.h"

namespace zephyn::events {

// Both waits count from their own start through elapsedMs, which drops fractions of a millisecond,
// and pump between checks so that time and events can move on.
long EventLoop::elapsedMs(TimePoint since) const {
  return static_cast<long>(std::chrono::duration_cast<Milliseconds>(clock.now() - since).count());
}

bool EventLoop::sleep(long ms) {
  TimePoint start = clock.now();
  while (elapsedMs(start) < ms) {
    if (cancel.requested()) return false;
    pump.pump();
  }
  return !cancel.requested();
}

bool EventLoop::waitUntil(long ms, const std::function<bool()>& done) {
  TimePoint start = clock.now();
  for (;;) {
    // Tested before the cancel and the time, so a condition that already holds wins even when ms
    // is 0.
    if (done()) return true;
    if (cancel.requested() || elapsedMs(start) >= ms) return false;
    pump.pump();
  }
}

}  // namespace zephyn::events
