// pty_client.h: the tests' scripted client: starts zephyn-hostsim on a pseudo-terminal and talks to it as a
// terminal program would, byte by byte, with time-outs (it shares nothing with the program's engine).
#pragma once

#include "simulated_service.h"
#include "temp_dir.h"

#include <string>
#include <vector>

namespace hostsim::testing {

class HostSim {
 public:
  // Starts the simulator with the shipped world, a transcript and a record directory in a fresh scratch folder
  // (kept when HOSTSIM_KEEP is set).
  explicit HostSim(const std::vector<std::string>& extraArgs = {});
  ~HostSim();
  HostSim(const HostSim&) = delete;
  HostSim& operator=(const HostSim&) = delete;

  void send(const std::string& bytes);
  // Reads until text has arrived; returns everything read, text included. Fails the test on time-out.
  std::string expect(const std::string& text, int timeoutMs = 5000);
  // Everything that arrives within ms (the wait restarts while bytes keep coming, up to ms in all).
  std::string readFor(int ms);
  // Everything that arrives until the simulator drops the line; fails the test if it has not within timeoutMs.
  std::string readUntilHangUp(int timeoutMs = 10000);
  // One byte, or -1 after timeoutMs.
  int readByte(int timeoutMs);
  // Sends the command and a carriage return, then reads up to the prompt.
  std::string command(const std::string& cmd, const std::string& prompt, int timeoutMs = 5000);

  // Modem set-up and dial, up to CONNECT; returns what the modem said.
  std::string dial();
  // Wake-up and logon; returns the greeting up to its "OK" line.
  std::string logon(const std::string& password = "demo-secret");
  // The "+++" escape with its guard times, then ATH0.
  std::string hangUp();
  // Closes and reopens the program's side of the cable.
  void reopen();

  std::string transcript() const;
  std::string recorded(const std::string& file) const;
  const std::string& dir() const { return dir_; }
  const std::string& link() const { return link_; }

 private:
  void open();
  zephyn::testing::TempDir scratch_;
  zephyn::testing::SimulatedService service_;
  std::string dir_, link_;
  int fd_ = -1;
  std::string unread_;
  unsigned long lineInode_ = 0;   // the link's inode when the line was opened
  int leftBefore_ = 0;            // "left the line" notes in the transcript then
};

// Reads a whole file ("" when missing).
std::string readFile(const std::string& path);
// The lines of a text, CR LF or LF ended, without their ends.
std::vector<std::string> splitLines(const std::string& text);

}  // namespace hostsim::testing
