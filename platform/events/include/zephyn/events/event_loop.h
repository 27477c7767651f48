// event_loop.h: the clock, pump and cancel request together, with the waits built on them.
#pragma once

#include "zephyn/events/cancel_request.h"
#include "zephyn/events/clock.h"
#include "zephyn/events/event_pump.h"

#include <functional>

namespace zephyn::events {

struct EventLoop {
  Clock& clock;
  EventPump& pump;
  CancelRequest& cancel;

  // Waits `ms` while letting events run; false when a cancel ended the wait early.
  bool sleep(long ms);
  // Pumps until `done` holds, the time runs out or a cancel comes; returns `done`'s last answer.
  bool waitUntil(long ms, const std::function<bool()>& done);
  long elapsedMs(TimePoint since) const;
};

}  // namespace zephyn::events
