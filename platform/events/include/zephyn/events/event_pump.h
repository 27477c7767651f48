// event_pump.h: lets pending window events run from inside a waiting loop; headless it only sleeps briefly.
#pragma once

#include <chrono>

namespace zephyn::events {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Runs the window events that are waiting (the GUI), or pauses a little (headless); never blocks long.
  virtual void pump() = 0;
};

class HeadlessPump : public EventPump {
 public:
  explicit HeadlessPump(std::chrono::microseconds pause = std::chrono::microseconds(1000)) : pause_(pause) {}
  void pump() override;

 private:
  std::chrono::microseconds pause_;
};

}  // namespace zephyn::events
