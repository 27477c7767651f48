// queued_line.h: an in-process serial line for the engine's layer tests, and the line layer over it.
// Its reads hand out queued pieces; the line layer runs on simulated time.
#pragma once

#include "zephyn/events/simulated_time.h"
#include "zephyn/online/engine_line.h"
#include "zephyn/serial/serial_line.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zephyn::online {

// Each read() hands out the next queued piece; what is sent is kept.
class QueuedLine : public serial::SerialLine {
 public:
  std::deque<std::string> reads;
  std::vector<std::string> sends;
  bool open_ = false, carrier = true;
  size_t transmit = 4096;
  std::function<void(std::string_view sent)> answer;   // a host's answers (none: only the queued reads)

  int open(const std::string&, const serial::LineSettings&) override {
    open_ = true;
    return 0;
  }
  int change(const serial::LineSettings&) override { return 0; }
  int close() override {
    open_ = false;
    return 0;
  }
  serial::LineStatus status() override { return {open_, carrier, false}; }
  int send(std::string_view bytes) override {
    sends.emplace_back(bytes);
    if (answer) answer(bytes);
    return 0;
  }
  int read(std::string& out, size_t) override {
    out.clear();
    if (!reads.empty()) {
      out = reads.front();
      reads.pop_front();
    }
    return 0;
  }
  int bufferStatus(serial::BufferStatus& s) override {
    s = {};
    return 0;
  }
  int clearReceive() override { return 0; }
  int clearTransmit() override { return 0; }
  int setDtr(bool) override { return 0; }
  int setBufferSizes(size_t, size_t t) override {
    transmit = t;
    return 0;
  }
  size_t receiveBufferSize() const override { return 4096; }
  size_t transmitBufferSize() const override { return transmit; }
  int readableDescriptor() const override { return -1; }
};

// What the line layer tells its engine.
struct Heard : EngineLine::Listener {
  std::string shownText;
  std::vector<std::string> noCarriers;
  int screenChanges = 0;
  void shown(const std::string& text) override { shownText += text; }
  void screenChanged(terminal::RowRange) override { ++screenChanges; }
  void carrierLost(const std::string& noCarrier) override { noCarriers.push_back(noCarrier); }
};

inline EngineConfig configWithPassword(const std::string& password) {
  EngineConfig c;
  c.user.password = password;
  c.options.receiveBufferSize = 4096;
  c.options.transmitBufferSize = 4096;
  c.timing.commandRecognitionMs = 100;
  c.timing.maxCisResponseMs = 2000;
  return c;
}

// The line layer, open, over a queued line.
struct LineFixture {
  explicit LineFixture(const std::string& password = "") : config(configWithPassword(password)) {
    EXPECT_EQ(line.open(), 0);
    line.setFilter(true);
    line.setTerminalType(0);
  }
  // One read of what the device has; returns the bytes from an ENQ on.
  std::string readOnce() {
    std::string fromEnq;
    EXPECT_EQ(line.read(fromEnq), 0);
    return fromEnq;
  }
  QueuedLine device;
  EngineConfig config;
  events::SimulatedTime time;
  events::CancelRequest cancel;
  events::EventLoop loop{time, time, cancel};
  Heard heard;
  EngineLine line{&device, config, loop, heard};
};

}  // namespace zephyn::online
