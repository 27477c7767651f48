// serial_port.cpp: the serial port: picks the device or socket for a port name and keeps the pack's codes.
#include "zephyn/serial/serial_port.h"

#include "device_line.h"
#include "zephyn/serial/port_names.h"
#include "zephyn/serial/return_codes.h"

namespace zephyn::serial {

// Runs one port over an interchangeable backend, either a device or a TCP connection. backend_ is
// the only record of being open: open() sets it last, close() drops it, and the calls that need a
// line test it first. A device lock is held alongside the backend, so failure paths and close()
// release it.
SerialPort::SerialPort() : lockDirectory_(defaultLockDirectory()) {}
SerialPort::SerialPort(std::string lockDirectory) : lockDirectory_(std::move(lockDirectory)) {}
SerialPort::~SerialPort() = default;

int SerialPort::open(const std::string& portName, const LineSettings& settings) {
  // Opening an open port keeps the current line and ignores the new name and settings; close() has
  // to come first.
  if (backend_) return kOk;
  PortTarget target = resolvePortName(portName);
  if (target.kind == PortTarget::Kind::Invalid) return kInvalidPort;
  // Checked before the lock and the device are touched, so bad settings leave no trace.
  if (int bad = checkLineSettings(settings)) return bad;
  openFailure_.clear();
  // A device another program has locked is never opened: opening alone could raise its DTR or reset it.
  if (target.kind == PortTarget::Kind::Device && !isPseudoTerminalPath(target.path) &&
      !lock_.acquire(target.path, lockDirectory_, openFailure_))
    return kPortNotCorrect;
  int code = kOk;
  std::unique_ptr<LineBackend> line = target.kind == PortTarget::Kind::Tcp
                                          ? openTcpLine(target.host, target.tcpPort, code)
                                          : openDeviceLine(target.path, code);
  if (!line) {
    lock_.release();
    return code;
  }
  if (int applied = line->apply(settings)) {
    lock_.release();
    return applied;
  }
  // Only a line that accepted its settings gets here, so a non-null backend_ means open and
  // configured.
  backend_ = std::move(line);
  return kOk;
}

int SerialPort::change(const LineSettings& settings) {
  if (!backend_) return kPortNotOpen;
  if (int bad = checkLineSettings(settings)) return bad;
  return backend_->apply(settings);
}

int SerialPort::close() {
  if (!backend_) return kPortNotOpen;
  // DTR has to drop while the backend still exists; the lock goes last, once this object has let
  // go of the line.
  backend_->setDtr(false);
  backend_.reset();
  lock_.release();
  return kOk;
}

LineStatus SerialPort::status() {
  LineStatus s;
  s.open = backend_ != nullptr;
  s.carrier = s.open && backend_->carrier();
  s.linkLost = s.open && !s.carrier && backend_->isLink();
  return s;
}

int SerialPort::send(std::string_view bytes) {
  if (!backend_) return kPortNotOpen;
  // The limit applies to each call, not to what is already queued: with a size of 128, 128 bytes
  // pass and 129 are refused.
  if (bytes.size() > transmitSize_) return kTooLongForBuffer;
  backend_->writeAll(bytes);
  // kOk means the bytes were handed to the line, not that the peer received them.
  return kOk;
}

int SerialPort::read(std::string& out, size_t maximum) {
  if (!backend_) return kPortNotOpen;
  backend_->readAvailable(out, maximum);
  return kOk;
}

int SerialPort::bufferStatus(BufferStatus& status) {
  if (!backend_) return kPortNotOpen;
  status.receive = backend_->pendingInput();
  status.transmit = backend_->pendingOutput();
  return kOk;
}

int SerialPort::clearReceive() {
  if (!backend_) return kPortNotOpen;
  return backend_->flushInput();
}

int SerialPort::clearTransmit() {
  if (!backend_) return kPortNotOpen;
  return backend_->flushOutput();
}

int SerialPort::setDtr(bool on) {
  if (!backend_) return kDtrBeforeOpen;
  return backend_->setDtr(on);
}

int SerialPort::setBufferSizes(size_t receive, size_t transmit) {
  // Both sizes are tested before either is stored, so a refused call changes nothing.
  if (receive < 128 || transmit < 128) return kBufferTooSmall;
  receiveSize_ = receive;
  transmitSize_ = transmit;
  return kOk;
}

int SerialPort::readableDescriptor() const { return backend_ ? backend_->descriptor() : -1; }

std::string SerialPort::describe() const { return backend_ ? backend_->describe() : std::string(); }

}  // namespace zephyn::serial
