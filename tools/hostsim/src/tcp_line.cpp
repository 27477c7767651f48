// tcp_line.cpp: the loopback socket cable; each accepted connection is one cable plugged in.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "line.h"

namespace hostsim {

namespace {

// Carries the simulator's bytes over a loopback TCP socket, one connection at a time.
// openTcpLine() starts the listener, awaitPeer() accepts a connection, and read() and write() use
// it until the peer goes or drop() closes it. Dropping leaves the listener open, so the next
// awaitPeer() can take a new connection. A conn_ of -1 means that no program is attached.
class TcpLine : public Line {
 public:
  ~TcpLine() override {
    if (conn_ >= 0) close(conn_);
    if (listen_ >= 0) close(listen_);
  }

  bool listenOn(const std::string& host, int port, std::string& error) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
      error = "not an IPv4 address: " + host;
      return false;
    }
    // Only the loopback network: the simulator is a test peer, not a service for other machines.
    if ((ntohl(addr.sin_addr.s_addr) >> 24) != 127) {
      error = "only loopback addresses (127.x.x.x) are served";
      return false;
    }
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    // Must be set before bind(): it lets a restarted simulator take the same port while old
    // connections still linger in TIME_WAIT.
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 1) != 0) {
      error = std::string("cannot listen: ") + std::strerror(errno);
      return false;
    }
    socklen_t len = sizeof addr;
    // With port 0 the system picks the port, so the real one is read back for describe().
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    where_ = host + ":" + std::to_string(ntohs(addr.sin_port));
    return true;
  }

  bool awaitPeer() override {
    if (conn_ >= 0) return true;
    while (!g_stopping) {
      struct pollfd p{listen_, POLLIN, 0};
      // Waiting in steps of 100 ms lets the loop notice g_stopping.
      if (poll(&p, 1, 100) <= 0) continue;
      conn_ = accept(listen_, nullptr, nullptr);
      if (conn_ >= 0) {
        int one = 1;
        setsockopt(conn_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return true;
      }
    }
    return false;
  }

  int read(uint8_t* buffer, size_t capacity, int timeoutMs) override {
    if (conn_ < 0) return -1;
    struct pollfd p{conn_, POLLIN, 0};
    int r = poll(&p, 1, timeoutMs);
    if (r < 0) return errno == EINTR ? 0 : -1;
    if (r == 0) return 0;
    ssize_t n = recv(conn_, buffer, capacity, 0);
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    // Reached when recv() returns 0, the peer's orderly close, or a real error. A quiet line
    // returns 0 from read() instead, so callers can tell silence from a lost peer.
    drop();
    return -1;
  }

  bool write(const uint8_t* data, size_t size) override {
    size_t done = 0;
    while (done < size) {
      if (conn_ < 0) return false;
      // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and end the
      // process.
      ssize_t n = send(conn_, data + done, size - done, MSG_NOSIGNAL);
      if (n <= 0) {
        if (n < 0 && errno == EINTR) continue;
        drop();
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  }

  void drop() override {
    if (conn_ >= 0) close(conn_);
    conn_ = -1;
  }

  std::string describe() const override { return "tcp:" + where_; }

 private:
  int listen_ = -1;
  int conn_ = -1;
  std::string where_;
};

}  // namespace

std::unique_ptr<Line> openTcpLine(const std::string& hostPort, std::string& error) {
  auto colon = hostPort.rfind(':');
  if (colon == std::string::npos) {
    error = "--tcp wants HOST:PORT";
    return nullptr;
  }
  std::string host = hostPort.substr(0, colon);
  // inet_pton() takes numeric addresses only, so "localhost" is translated here; ":7000" also
  // means the local machine.
  if (host.empty() || host == "localhost") host = "127.0.0.1";
  int port = std::atoi(hostPort.c_str() + colon + 1);
  auto line = std::make_unique<TcpLine>();
  if (!line->listenOn(host, port, error)) return nullptr;
  return line;
}

}  // namespace hostsim
