// serial_port.h: the real serial line: termios devices and pseudo-terminals, or a TCP connection.
#pragma once

#include "zephyn/serial/port_lock.h"
#include "zephyn/serial/serial_line.h"

#include <memory>

namespace zephyn::serial {

class LineBackend;

class SerialPort : public SerialLine {
 public:
  SerialPort();
  // Device ports are locked in `lockDirectory` (the system's by default; "" locks nothing).
  explicit SerialPort(std::string lockDirectory);
  ~SerialPort() override;

  int open(const std::string& portName, const LineSettings& settings) override;
  int change(const LineSettings& settings) override;
  int close() override;
  LineStatus status() override;
  int send(std::string_view bytes) override;
  int read(std::string& out, size_t maximum) override;
  int bufferStatus(BufferStatus& status) override;
  int clearReceive() override;
  int clearTransmit() override;
  int setDtr(bool on) override;
  int setBufferSizes(size_t receive, size_t transmit) override;
  size_t receiveBufferSize() const override { return receiveSize_; }
  size_t transmitBufferSize() const override { return transmitSize_; }
  int readableDescriptor() const override;
  std::string openFailure() const override { return openFailure_; }

  // The device file or socket address in use ("" when closed), for messages.
  std::string describe() const;

 private:
  std::unique_ptr<LineBackend> backend_;
  std::string lockDirectory_;
  PortLock lock_;
  std::string openFailure_;
  size_t receiveSize_ = 4096;
  size_t transmitSize_ = 4096;
};

}  // namespace zephyn::serial
