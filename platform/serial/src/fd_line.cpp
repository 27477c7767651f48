// fd_line.cpp: reading and writing a non-blocking descriptor, shared by devices and sockets.
#include "line_backend.h"

#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zephyn::serial {

namespace {
constexpr int kWriteWaitMs = 10000;   // a stalled peer gets this long to take our bytes
}

LineBackend::~LineBackend() {
  if (fd_ >= 0) ::close(fd_);
}

void LineBackend::readAvailable(std::string& out, size_t maximum) {
  char buffer[4096];
  while (maximum > 0 && !peerGone_) {
    size_t want = maximum < sizeof buffer ? maximum : sizeof buffer;
    ssize_t n = ::read(fd_, buffer, want);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
      maximum -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A terminal in raw mode reads 0 bytes when nothing is there; a socket reads 0 when the peer closed.
    // EIO (a pseudo-terminal whose other side closed) and other errors: the peer is gone.
    if (n == 0 ? endOfFileMeansGone() : (errno != EAGAIN && errno != EWOULDBLOCK)) peerGone_ = true;
    break;
  }
}

void LineBackend::writeAll(std::string_view bytes) {
  size_t done = 0;
  int waited = 0;
  while (done < bytes.size() && !peerGone_) {
    ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == ENOTSOCK) n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waited < kWriteWaitMs) {
      pollfd p{fd_, POLLOUT, 0};
      ::poll(&p, 1, 50);
      waited += 50;
      continue;
    }
    peerGone_ = n < 0 && errno != EAGAIN && errno != EWOULDBLOCK;
    break;
  }
}

size_t LineBackend::pendingOutput() {
  int n = 0;
  if (::ioctl(fd_, TIOCOUTQ, &n) != 0 || n < 0) return 0;
  return static_cast<size_t>(n);
}

size_t LineBackend::pendingInput() {
  int n = 0;
  if (::ioctl(fd_, FIONREAD, &n) != 0 || n < 0) return 0;
  return static_cast<size_t>(n);
}

int LineBackend::flushInput() {
  std::string discarded;
  size_t n = pendingInput();
  if (n > 0) readAvailable(discarded, n);
  return 0;
}

}  // namespace zephyn::serial
