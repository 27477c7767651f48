// line.h: the cable between the simulated modem and the program: a pseudo-terminal pair or a loopback socket.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace hostsim {

class Line {
 public:
  virtual ~Line() = default;
  // Waits until a program is at the other end; false when the simulator is stopping.
  virtual bool awaitPeer() = 0;
  // Reads what has arrived within timeoutMs: the byte count, 0 when nothing came, -1 when the peer went away.
  virtual int read(uint8_t* buffer, size_t capacity, int timeoutMs) = 0;
  // Writes everything; false when the peer went away.
  virtual bool write(const uint8_t* data, size_t size) = 0;
  // Cuts the connection as a lost carrier does; the next awaitPeer() offers a fresh one.
  virtual void drop() = 0;
  // Where the program dials in (the link path or host:port), for the start-up line.
  virtual std::string describe() const = 0;
};

// Set by the signal handler; every wait of the simulator looks at it.
extern std::atomic<bool> g_stopping;

// LINK becomes a symbolic link to the program's side of a new pseudo-terminal (raw, 8 bits).
std::unique_ptr<Line> openPtyLine(const std::string& link, std::string& error);
// Listens on a loopback address; one connection at a time.
std::unique_ptr<Line> openTcpLine(const std::string& hostPort, std::string& error);

}  // namespace hostsim
