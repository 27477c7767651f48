// line_backend.h: what the serial port asks of a device or a socket underneath it.
#pragma once

#include "zephyn/serial/line_settings.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zephyn::serial {

class LineBackend {
 public:
  explicit LineBackend(int fd) : fd_(fd) {}
  virtual ~LineBackend();
  LineBackend(const LineBackend&) = delete;
  LineBackend& operator=(const LineBackend&) = delete;

  virtual int apply(const LineSettings& settings) = 0;
  virtual bool carrier() = 0;
  virtual int flushInput();
  virtual int flushOutput() = 0;
  virtual int setDtr(bool on) = 0;
  virtual size_t pendingOutput();   // bytes written and not yet sent (the descriptor's output queue)
  virtual std::string describe() const = 0;
  // A pseudo-terminal or socket: no modem lines, the carrier is the peer being there.
  virtual bool isLink() const = 0;
  // A read of 0 bytes means the peer closed (a socket), not just "nothing yet" (a terminal).
  virtual bool endOfFileMeansGone() const { return false; }

  // Reads what is there without waiting; notes a peer that went away.
  void readAvailable(std::string& out, size_t maximum);
  // Writes everything, waiting for room; bytes to a peer that went away are dropped.
  void writeAll(std::string_view bytes);
  size_t pendingInput();
  int descriptor() const { return fd_; }

 protected:
  int fd_;
  bool peerGone_ = false;
};

}  // namespace zephyn::serial
