// cancel_request.h: the user's cancel (the Cancel button, "&Stop"), tested by every waiting loop.
#pragma once

#include <atomic>

namespace zephyn::events {

// request() may be called from a signal handler or another thread: the flag is a lock-free atomic, and
// the waits only read it.
class CancelRequest {
 public:
  void request() noexcept { requested_.store(true, std::memory_order_relaxed); }
  void clear() noexcept { requested_.store(false, std::memory_order_relaxed); }
  bool requested() const noexcept { return requested_.load(std::memory_order_relaxed); }

 private:
  static_assert(std::atomic<bool>::is_always_lock_free, "a cancel set from a signal handler needs a lock-free flag");
  std::atomic<bool> requested_{false};
};

}  // namespace zephyn::events
