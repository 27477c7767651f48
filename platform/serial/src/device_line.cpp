// device_line.cpp: termios devices (serial ports and pseudo-terminals): raw framing, modem lines, carrier.
#include "line_backend.h"
#include "device_line.h"

#include "zephyn/serial/port_lock.h"
#include "zephyn/serial/return_codes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace zephyn::serial {

namespace {

speed_t speedOf(long baud) {
  switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    default: return B115200;
  }
}

tcflag_t sizeFlag(int dataBits) {
  switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
  }
}

class DeviceLine : public LineBackend {
 public:
  DeviceLine(int fd, std::string path, bool pty) : LineBackend(fd), path_(std::move(path)), pty_(pty) {}

  int apply(const LineSettings& s) override {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return pty_ ? kOk : kPortNotCorrect;
    ::cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
#ifdef CMSPAR
    t.c_cflag &= ~static_cast<tcflag_t>(CMSPAR);
#endif
    t.c_cflag |= CREAD | CLOCAL | HUPCL | sizeFlag(s.dataBits);
    if (s.stopBits == 2) t.c_cflag |= CSTOPB;
    if (s.parity == 1) t.c_cflag |= PARENB | PARODD;
    if (s.parity == 2) t.c_cflag |= PARENB;
#ifdef CMSPAR
    if (s.parity == 3) t.c_cflag |= PARENB | PARODD | CMSPAR;
    if (s.parity == 4) t.c_cflag |= PARENB | CMSPAR;
#endif
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, speedOf(s.baudRate));
    ::cfsetospeed(&t, speedOf(s.baudRate));
    if (::tcsetattr(fd_, TCSANOW, &t) != 0 && !pty_) return kPortNotCorrect;
    return kOk;
  }

  bool carrier() override {
    if (peerGone_) return false;
    if (pty_) {
      pollfd p{fd_, POLLIN, 0};
      // What the peer wrote before it closed is still readable; the carrier goes once that is drained.
      if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR)) && pendingInput() == 0) peerGone_ = true;
      return !peerGone_;
    }
    int lines = 0;
    if (::ioctl(fd_, TIOCMGET, &lines) != 0) return true;   // no modem lines to ask: assume present
    return (lines & TIOCM_CAR) != 0;
  }

  int flushInput() override {
    ::tcflush(fd_, TCIFLUSH);
    return LineBackend::flushInput();
  }

  int flushOutput() override {
    // A pseudo-terminal queues nothing on our side: what was written is the peer's already, and flushing
    // would reach into the peer's unread input and take it back (a failure packet sent just before a
    // hang-up, say). Like a socket, it has nothing to discard.
    if (!pty_) ::tcflush(fd_, TCOFLUSH);
    return kOk;
  }

  int setDtr(bool on) override {
    if (pty_) return kOk;
    int bit = TIOCM_DTR;
    ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit);
    return kOk;
  }


  std::string describe() const override { return path_; }
  bool isLink() const override { return pty_; }

 private:
  std::string path_;
  bool pty_;
};

}  // namespace

std::unique_ptr<LineBackend> openDeviceLine(const std::string& path, int& code) {
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    code = (errno == ENOENT || errno == ENXIO || errno == ENODEV) ? kUartNotFound : kPortNotCorrect;
    return nullptr;
  }
  if (!::isatty(fd)) {
    ::close(fd);
    code = kPortNotCorrect;
    return nullptr;
  }
  code = kOk;
  return std::make_unique<DeviceLine>(fd, path, isPseudoTerminalPath(path));
}

}  // namespace zephyn::serial
