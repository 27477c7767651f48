// simulated_service.cpp: the simulator's process for a test.
#include "simulated_service.h"

#include "child_process.h"
#include "temp_dir.h"

#include <chrono>
#include <thread>

namespace zephyn::testing {

// Runs the simulator as a child process and polls its output file until the ready line appears, so
// a test knows the link's name before opening it.
std::string simulatedServiceBinary() { return ZEPHYN_HOSTSIM_BINARY; }
std::string simulatedServiceWorld() { return ZEPHYN_HOSTSIM_WORLD; }

bool SimulatedService::start(const std::vector<std::string>& arguments, const std::string& outFile,
                             const std::string& errFile) {
  stop();
  std::vector<std::string> argv{simulatedServiceBinary()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  pid_ = startProcess(argv, outFile, errFile);
  if (pid_ < 0) return false;
  const std::string kReady = "ready on ";
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    std::string out = readText(outFile);
    size_t at = out.find(kReady);
    // The file is read while the child may still be writing it, so the name is taken only once its
    // newline is there; a half-written path would otherwise pass as whole.
    size_t eol = at == std::string::npos ? at : out.find('\n', at);
    if (eol != std::string::npos) {
      readyOn_ = out.substr(at + kReady.size(), eol - at - kReady.size());
      return true;
    }
    if (hasExited(pid_)) {
      // The child is already gone, so pid_ is cleared without stopProcess and running() turns
      // false.
      pid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  stop();
  return false;
}

void SimulatedService::stop() {
  if (pid_ > 0) stopProcess(pid_);
  pid_ = -1;
  readyOn_.clear();
}

}  // namespace zephyn::testing
