// simulated_service.h: zephyn-hostsim started for a test, on a pseudo-terminal or a TCP port, until its
// "ready on" line; stopped with the test.
#pragma once

#include <string>
#include <vector>

namespace zephyn::testing {

// The built simulator and its shipped world.
std::string simulatedServiceBinary();
std::string simulatedServiceWorld();

class SimulatedService {
 public:
  SimulatedService() = default;
  ~SimulatedService() { stop(); }
  SimulatedService(const SimulatedService&) = delete;
  SimulatedService& operator=(const SimulatedService&) = delete;

  // Starts the simulator with these arguments (its line, world and faults), standard output and error in
  // the files; waits up to 30 s (a loaded machine is slow to start a process) for its "ready on" line.
  // False, without waiting longer, when it exits first (a bad flag or world).
  bool start(const std::vector<std::string>& arguments, const std::string& outFile, const std::string& errFile);
  void stop();
  bool running() const { return pid_ > 0; }
  // What follows "ready on ": the link's path, or "tcp:HOST:PORT".
  const std::string& readyOn() const { return readyOn_; }

 private:
  int pid_ = -1;
  std::string readyOn_;
};

}  // namespace zephyn::testing
