// pseudo_terminal.h: a pseudo-terminal whose far end a test plays: the code under test opens `path`, the test
// reads and writes `master` (non-blocking).
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <string>

namespace zephyn::testing {

struct PseudoTerminal {
  int master = -1;   // -1 when no pseudo-terminal could be had, or after the test hung up its end
  std::string path;

  PseudoTerminal() {
    int slave = -1;
    char name[256];
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) {
      master = -1;
      return;
    }
    path = name;
    ::close(slave);   // the code under test opens its own side
    ::fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (master >= 0) ::close(master);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // True when all of `bytes` went into the line.
  bool write(const std::string& bytes) const {
    return master >= 0 && ::write(master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  // What the code under test has sent so far and not yet read, without waiting.
  std::string readSome() const {
    std::string got;
    char buf[512];
    ssize_t n;
    while (master >= 0 && (n = ::read(master, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
    return got;
  }
};

}  // namespace zephyn::testing
