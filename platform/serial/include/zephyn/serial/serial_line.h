// serial_line.h: the line operations the online engine relies on, with the pack's return codes.
#pragma once

#include "zephyn/serial/line_settings.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace zephyn::serial {

struct LineStatus {
  bool open = false;
  bool carrier = false;   // carrier detect; for a pseudo-terminal or a socket: the peer is still there
  bool linkLost = false;  // a pseudo-terminal's or socket's peer has gone: nothing will answer any more
};

struct BufferStatus {
  size_t receive = 0;    // bytes waiting to be read
  size_t transmit = 0;   // bytes not yet sent
};

// One serial line. Every operation returns at once; reads never wait.
class SerialLine {
 public:
  virtual ~SerialLine() = default;
  virtual int open(const std::string& portName, const LineSettings& settings) = 0;
  virtual int change(const LineSettings& settings) = 0;
  virtual int close() = 0;
  virtual LineStatus status() = 0;
  // Queues the whole text; kTooLongForBuffer when it is longer than the transmit buffer.
  virtual int send(std::string_view bytes) = 0;
  // Appends up to `maximum` bytes that have arrived (possibly none) to `out`, untranslated.
  virtual int read(std::string& out, size_t maximum) = 0;
  virtual int bufferStatus(BufferStatus& status) = 0;
  virtual int clearReceive() = 0;
  virtual int clearTransmit() = 0;
  virtual int setDtr(bool on) = 0;
  // Sizes below 128 bytes give kBufferTooSmall.
  virtual int setBufferSizes(size_t receive, size_t transmit) = 0;
  virtual size_t receiveBufferSize() const = 0;
  virtual size_t transmitBufferSize() const = 0;
  // A descriptor that becomes readable when bytes have arrived (or the peer has gone), for a window's
  // socket notifier; -1 while the line is closed or when it has none (then the line must be polled).
  // The owner keeps reading through read(): the descriptor is only watched, never read or closed.
  virtual int readableDescriptor() const = 0;
  // Why the last open failed, when the return code alone does not say it (the port held by another
  // program); "" otherwise.
  virtual std::string openFailure() const { return {}; }
};

}  // namespace zephyn::serial
