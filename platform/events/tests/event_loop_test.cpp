// event_loop_test.cpp: waits end on time, on their condition and on a cancel.
#include "zephyn/events/event_loop.h"
#include "zephyn/events/simulated_time.h"

#include <gtest/gtest.h>

using namespace zephyn::events;

// The waits run on simulated time, where one object is both clock and pump, so a pump is a 10 ms
// step and the bounds are repeatable; the last test uses the real clock.
TEST(EventLoop, SleepRunsItsFullTimeOnTheSimulatedClock) {
  SimulatedTime t;
  CancelRequest c;
  EventLoop loop{t, t, c};
  EXPECT_TRUE(loop.sleep(1000));
  EXPECT_GE(t.elapsed().count(), 1000);
  EXPECT_LT(t.elapsed().count(), 1020);
  // 1000 ms takes 100 pumps, which moves the wall clock by one whole second.
  EXPECT_EQ(t.wallTime(), 794059200 + 1);
}

TEST(EventLoop, CancelEndsSleepAndWait) {
  SimulatedTime t;
  CancelRequest c;
  EventLoop loop{t, t, c};
  t.onPump([&] {
    if (t.elapsed().count() >= 300) c.request();
  });
  EXPECT_FALSE(loop.sleep(5000));
  EXPECT_LT(t.elapsed().count(), 400);
  // The waits never clear a cancel, so this one returns false without pumping.
  EXPECT_FALSE(loop.waitUntil(5000, [] { return false; }));
}

TEST(EventLoop, WaitUntilStopsAtTheConditionOrTheTimeLimit) {
  SimulatedTime t;
  CancelRequest c;
  EventLoop loop{t, t, c};
  EXPECT_TRUE(loop.waitUntil(1000, [&] { return t.elapsed().count() >= 200; }));
  EXPECT_LT(t.elapsed().count(), 300);
  // The clock stands at 200 ms here, but the limit counts from this call's start, so the wait ends
  // at 300.
  EXPECT_FALSE(loop.waitUntil(100, [] { return false; }));
}

TEST(EventLoop, RealClockAndHeadlessPump) {
  SystemClock clock;
  HeadlessPump pump;
  CancelRequest c;
  EventLoop loop{clock, pump, c};
  TimePoint start = clock.now();
  EXPECT_TRUE(loop.sleep(20));
  EXPECT_GE(loop.elapsedMs(start), 20);
}
