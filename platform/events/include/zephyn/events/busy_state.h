// busy_state.h: whether a waiting loop is on the stack, for windows that share the engine's thread.
#pragma once

#include <functional>

namespace zephyn::events {

// Window events run from inside the engine's waits. While a wait is on the stack a window must not close
// or start other work on the line: it asks busy(), or listens for the changes. Nested scopes count; the
// listener hears only the changes between idle and busy.
class BusyState {
 public:
  bool busy() const { return depth_ > 0; }
  void onChange(std::function<void(bool busy)> listener) { listener_ = std::move(listener); }

  class Scope {
   public:
    explicit Scope(BusyState& state) : state_(state) { state_.enter(); }
    ~Scope() { state_.leave(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    BusyState& state_;
  };

 private:
  void enter() {
    if (depth_++ == 0 && listener_) listener_(true);
  }
  void leave() {
    if (--depth_ == 0 && listener_) listener_(false);
  }
  int depth_ = 0;
  std::function<void(bool)> listener_;
};

}  // namespace zephyn::events
