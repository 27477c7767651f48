// cancel_and_busy_test.cpp: a cancel set from another thread or a signal handler ends a wait; the busy
// state counts nested scopes and reports only the changes between idle and busy.
#include "zephyn/events/busy_state.h"
#include "zephyn/events/event_loop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <vector>

using namespace zephyn::events;

namespace {
CancelRequest* g_signalled = nullptr;
extern "C" void cancelFromSignal(int) { g_signalled->request(); }
}  // namespace

TEST(CancelRequest, SetFromAnotherThreadEndsAWaitOnTheRealClock) {
  SystemClock clock;
  HeadlessPump pump;
  CancelRequest cancel;
  EventLoop loop{clock, pump, cancel};
  std::thread other([&] { cancel.request(); });
  // The wait would last a minute; it ends once the other thread's request is seen.
  bool finished = loop.waitUntil(60000, [] { return false; });
  other.join();
  EXPECT_FALSE(finished);
  EXPECT_TRUE(cancel.requested());
}

TEST(CancelRequest, SetFromASignalHandlerEndsASleep) {
  SystemClock clock;
  HeadlessPump pump;
  CancelRequest cancel;
  EventLoop loop{clock, pump, cancel};
  g_signalled = &cancel;
  auto previous = std::signal(SIGUSR1, cancelFromSignal);
  std::raise(SIGUSR1);
  EXPECT_FALSE(loop.sleep(60000));
  std::signal(SIGUSR1, previous);
  cancel.clear();
  EXPECT_FALSE(cancel.requested());
}

TEST(BusyState, NestedScopesReportOnlyIdleAndBusy) {
  BusyState state;
  std::vector<bool> heard;
  state.onChange([&](bool busy) { heard.push_back(busy); });
  EXPECT_FALSE(state.busy());
  {
    BusyState::Scope outer(state);
    EXPECT_TRUE(state.busy());
    {
      BusyState::Scope inner(state);
      EXPECT_TRUE(state.busy());
    }
    EXPECT_TRUE(state.busy());
  }
  EXPECT_FALSE(state.busy());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}
