// pty_line.cpp: the pseudo-terminal cable; the program opens the side that the link names.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "line.h"

namespace hostsim {

std::atomic<bool> g_stopping{false};

namespace {

class PtyLine : public Line {
 public:
  explicit PtyLine(std::string link) : link_(std::move(link)) {}
  ~PtyLine() override {
    if (master_ >= 0) close(master_);
    unlink(link_.c_str());
  }

  bool create(std::string& error) {
    int fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) {
      error = "cannot create a pseudo-terminal";
      if (fd >= 0) close(fd);
      return false;
    }
    const char* name = ptsname(fd);
    if (!name) {
      close(fd);
      error = "cannot name the pseudo-terminal";
      return false;
    }
    // Raw 8-bit line: no echo, no line editing, no CR/LF translation on either side.
    struct termios tio;
    if (tcgetattr(fd, &tio) == 0) {
      cfmakeraw(&tio);
      tio.c_cflag |= CLOCAL | CREAD;
      tcsetattr(fd, TCSANOW, &tio);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::string slave = name;
    // The link may name a program directory that the program creates on its first run: the
    // folder is made here, so the simulator can be started first.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(link_).parent_path(), ignored);
    // Re-point the link atomically so a program that opens it never finds it missing.
    std::string temp = link_ + ".new";
    unlink(temp.c_str());
    if (symlink(slave.c_str(), temp.c_str()) != 0 || rename(temp.c_str(), link_.c_str()) != 0) {
      close(fd);
      error = "cannot create the link " + link_;
      return false;
    }
    if (master_ >= 0) close(master_);
    master_ = fd;
    peerSeen_ = false;
    return true;
  }

  bool awaitPeer() override {
    while (!g_stopping) {
      if (master_ < 0) {
        std::string error;
        if (!create(error)) {
          std::fprintf(stderr, "zephyn-hostsim: %s\n", error.c_str());
          return false;
        }
      }
      struct pollfd p{master_, POLLIN, 0};
      poll(&p, 1, 0);
      if (!(p.revents & POLLHUP)) {
        peerSeen_ = true;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  int read(uint8_t* buffer, size_t capacity, int timeoutMs) override {
    if (master_ < 0) return -1;
    struct pollfd p{master_, POLLIN, 0};
    int r = poll(&p, 1, timeoutMs);
    if (r < 0) return errno == EINTR ? 0 : -1;
    if (r == 0) return 0;
    if (p.revents & POLLIN) {
      ssize_t n = ::read(master_, buffer, capacity);
      if (n > 0) return static_cast<int>(n);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
      return -1;
    }
    // The program closed its side: for a modem that is DTR going down.
    return (p.revents & (POLLHUP | POLLERR)) ? -1 : 0;
  }

  bool write(const uint8_t* data, size_t size) override {
    size_t done = 0;
    while (done < size) {
      if (master_ < 0) return false;
      ssize_t n = ::write(master_, data + done, size - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        struct pollfd p{master_, POLLOUT, 0};
        poll(&p, 1, 50);
        if (p.revents & POLLHUP) return false;
        if (g_stopping) return false;
        continue;
      }
      return false;
    }
    return true;
  }

  void drop() override {
    // A pty has no carrier line: the pair goes away and a fresh one takes its place under the same link.
    // What was sent before the drop is let through first, since closing the master throws away what the
    // program has not read yet: the drop waits until the program has read it all or has closed its side.
    // A loaded machine may keep the program from reading for a while, so the wait is generous; it only
    // runs out when a program holds the line open without ever reading it.
    if (master_ < 0) return;
    if (const char* name = ptsname(master_)) {
      const std::string slave = name;
      auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!g_stopping && std::chrono::steady_clock::now() < until && programHoldsUnreadBytes(slave))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(master_);
    master_ = -1;
  }

  std::string describe() const override { return link_; }

 private:
  // Whether the program still has its side open with bytes in it that it has not read. The side is
  // opened here only for the look, and closed again before the next one: held open, it would hide the
  // program's own close from the master. The look is a poll, not a count of waiting bytes: a poll first
  // moves what was just written on into the side's input, where a count would not see it yet.
  bool programHoldsUnreadBytes(const std::string& slave) const {
    struct pollfd m{master_, POLLIN, 0};
    poll(&m, 1, 0);
    if (m.revents & POLLHUP) return false;
    int peek = ::open(slave.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (peek < 0) return false;
    struct pollfd p{peek, POLLIN, 0};
    bool holds = poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
    close(peek);
    return holds;
  }

  std::string link_;
  int master_ = -1;
  bool peerSeen_ = false;
};

}  // namespace

std::unique_ptr<Line> openPtyLine(const std::string& link, std::string& error) {
  auto line = std::make_unique<PtyLine>(link);
  if (!line->create(error)) return nullptr;
  return line;
}

}  // namespace hostsim
