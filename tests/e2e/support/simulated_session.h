// simulated_session.h: a copy of the demo program directory, zephyn-hostsim on a pseudo-terminal in it,
// and zephyn --session run against it, with everything each of them wrote kept for the test to read.
#pragma once

#include "simulated_service.h"

#include <string>
#include <vector>

namespace zephyn::e2e {

struct CommandResult {
  int exitCode = -1;
  std::string out, err;
};

class SimulatedSession {
 public:
  // `name` names the scratch folder; the demo directory is copied into <scratch>/home.
  explicit SimulatedSession(const std::string& name);
  ~SimulatedSession();
  SimulatedSession(const SimulatedSession&) = delete;
  SimulatedSession& operator=(const SimulatedSession&) = delete;

  // Starts the simulated service with extra flags; false when its line did not come up.
  bool startHost(const std::vector<std::string>& flags = {});
  void stopHost();
  // `wrapper` goes in front of the program's own command line (a program that sets the stage and then
  // runs the rest, say).
  CommandResult runZephyn(const std::vector<std::string>& arguments, int timeoutSeconds = 120,
                          const std::vector<std::string>& wrapper = {});
  CommandResult runCapture(const std::vector<std::string>& arguments);

  // A key of "Pgm Options" in the copy's Zephyn.INI, set or replaced; false when the file was not written.
  bool setProgramOption(const std::string& key, const std::string& value);
  void copyData(const std::string& file);                 // tests/e2e/data/<file> into home
  void writeFile(const std::string& name, const std::string& bytes);
  std::string read(const std::string& pathInHome) const;   // "" when missing
  std::string readRecord(const std::string& name) const;   // what the service recorded
  std::string hostTranscript() const;
  std::string hostOutput() const;   // what the service printed (its "ready on" line)
  // The program's activity logs and the service's transcript of its latest call, both with their times:
  // what a failure message needs to tell a slow answer from a wrong one.
  std::string sessionTrace() const;
  bool exists(const std::string& pathInHome) const;
  std::vector<std::string> filesMatching(const std::string& prefix, const std::string& suffix) const;

  std::string scratch, home, records, config;

 private:
  testing::SimulatedService host_;
};

// How often `needle` occurs in `text`.
int occurrences(const std::string& text, const std::string& needle);

}  // namespace zephyn::e2e
