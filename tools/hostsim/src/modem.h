// modem.h: the Hayes-style modem in front of the simulated host: commands, dialing, results, escape.
#pragma once

#include <deque>
#include <functional>
#include <random>
#include <string>

#include "call.h"
#include "options.h"

namespace hostsim {

class Modem {
 public:
  using HostRunner = std::function<void(Call&)>;
  Modem(Wire& wire, const Options& options, HostRunner runHost, std::mt19937& rng);

  // Serves the program on the cable until it goes away (PeerGone) or the carrier is cut (close style).
  // Returns true when the cable must be replaced (dropped carrier).
  bool serve();
  // Entered from a call after a guarded "+++": command state until ATO, or a hang-up (throws).
  void escapeFromCall(Call& call);
  int callsCompleted() const { return calls_; }

 private:
  enum class Action { None, Dial, HangUp, Online };

  std::string readCommandLine();
  Action execute(const std::string& line, bool inCall, std::string& number);
  void result(const char* words, int code);
  bool waitAborted(int ms);
  bool dial(const std::string& number);
  void resetSettings();
  std::string connectText() const;

  Wire& wire_;
  const Options& options_;
  HostRunner runHost_;
  std::mt19937& rng_;
  bool echo_ = true;
  bool verbose_ = true;
  bool quiet_ = false;
  std::string lastLine_;
  std::deque<uint8_t> pending_;   // typed but not yet read
  int dials_ = 0;
  int calls_ = 0;
};

}  // namespace hostsim
