// cancel_request.h: the user's cancel (the Cancel button, "&Stop"), tested by every waiting loop.
#pragma once

namespace zephyn::events {

class CancelRequest {
 public:
  void request() { requested_ = true; }
  void clear() { requested_ = false; }
  bool requested() const { return requested_; }

 private:
  bool requested_ = false;
};

}  // namespace zephyn::events
