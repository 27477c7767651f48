// tcp_line.cpp: a TCP connection standing in for a serial line; carrier is the connection being up.
#include "device_line.h"

#include "zephyn/serial/return_codes.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zephyn::serial {

namespace {

// Lets a TCP connection serve as a LineBackend. openTcpLine() resolves the host, tries its
// addresses in turn through connectWithin(), and wraps the first connected socket in a TcpLine.
// Line settings and DTR have no counterpart on a socket, so those calls just succeed.
constexpr int kConnectWaitMs = 5000;

class TcpLine : public LineBackend {
 public:
  TcpLine(int fd, std::string address) : LineBackend(fd), address_(std::move(address)) {}
  int apply(const LineSettings&) override { return kOk; }
  // Polls with a zero timeout, so asking never blocks. Once peerGone_ is set the answer stays
  // false.
  bool carrier() override {
    if (peerGone_) return false;
    pollfd p{fd_, POLLRDHUP, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR))) {
      // The peer closed its side; what it sent before is still readable, so only note it when drained.
      if (pendingInput() == 0) peerGone_ = true;
    }
    return !peerGone_;
  }
  // Bytes written to a socket cannot be taken back, so this reports success and discards nothing.
  int flushOutput() override { return kOk; }
  int setDtr(bool) override { return kOk; }
  std::string describe() const override { return address_; }
  bool isLink() const override { return true; }
  bool endOfFileMeansGone() const override { return true; }

 private:
  std::string address_;
};

bool connectWithin(int fd, const sockaddr* addr, socklen_t len) {
  if (::connect(fd, addr, len) == 0) return true;
  if (errno != EINPROGRESS) return false;
  pollfd p{fd, POLLOUT, 0};
  // The limit holds for each address: three silent ones can take about 15 seconds.
  if (::poll(&p, 1, kConnectWaitMs) <= 0) return false;
  // A failed connect also makes the socket writable, so SO_ERROR has to tell the outcome.
  int err = 0;
  socklen_t errLen = sizeof err;
  ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &errLen);
  return err == 0;
}

}  // namespace

std::unique_ptr<LineBackend> openTcpLine(const std::string& host, int port, int& code) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // Set up front so that each failure below reports a missing device.
  code = kUartNotFound;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return nullptr;
  std::unique_ptr<LineBackend> line;
  for (addrinfo* a = found; a && !line; a = a->ai_next) {
    // Non-blocking from the start, or connect() itself would wait past the limit.
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    if (!connectWithin(fd, a->ai_addr, a->ai_addrlen)) {
      ::close(fd);
      continue;
    }
    // Without TCP_NODELAY, small writes such as single keystrokes could be held back to be merged.
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    line = std::make_unique<TcpLine>(fd, host + ":" + std::to_string(port));
  }
  ::freeaddrinfo(found);
  if (line) code = kOk;
  return line;
}

}  // namespace zephyn::serial
