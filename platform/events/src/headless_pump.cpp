// headless_pump.cpp: without windows there is nothing to run; a short pause keeps polling loops cheap.
#include "zephyn/events/event_pump.h"

#include <thread>

namespace zephyn::events {

void HeadlessPump::pump() { std::this_thread::sleep_for(pause_); }

}  // namespace zephyn::events
