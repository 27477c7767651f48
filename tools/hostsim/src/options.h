// options.h: the simulator's command-line settings: cable, world, account, modem, faults and B Plus offer.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace hostsim {

struct Options {
  // The cable.
  std::string pty;
  std::string tcp;
  std::string world;
  std::string record;
  std::string transcript;
  long lineRate = 0;          // bits per second; 0 = as fast as the cable goes
  long connectRate = 0;       // the rate named in CONNECT; 0 = the line rate, else 9600
  bool once = false;
  uint32_t seed = 1;

  // The account and the logon.
  std::string user;           // empty: the world's user
  std::string password;       // empty: the world's password
  std::string userName;
  std::string hostName = "CIS";
  std::string wrongPasswordPrompt = "password";   // "password", "userid" or "drop"
  int logonAttempts = 4;

  // The modem.
  int guardMs = 1000;
  int dialMs = 300;
  int noAnswerSeconds = 45;
  std::string number;         // when set, only this number answers

  // The host.
  int pageLines = 0;
  int slowMs = 0;

  // Faults.
  int busyDials = 0;
  int noAnswerDials = 0;
  int rejectLogons = 0;
  long silentAfter = -1;      // commands after logon before the host goes quiet; -1 never
  bool silentWake = false;
  long dropAfterBytes = -1;
  double dropInTransfer = -1; // fraction of a transfer after which the carrier drops
  int dropAfterConfirm = 0;   // the carrier drops once the Nth post or mail is stored, before the answer; 0 never
  double corruptRate = 0;
  double loseRate = 0;
  std::string dropStyle = "close";   // "close" (the cable goes) or "message" (NO CARRIER, modem stays)

  // The host's B Plus offer.
  int bplusWindow = 1;
  int bplusBlock = 1024;
  int bplusCheck = 1;
  std::string bplusQuote = "1400D40200005000";
  int bplusResume = 2;
  int bplusUploadResume = 0;
  int bplusFileInfo = 0;
  bool bplusSizeInT = true;
  int bplusTimeoutMs = 10000;

  // Wordings and dialogues of other hosts of the service (--dialect), by name.
  std::set<std::string> dialects;
  bool dialect(const std::string& name) const { return dialects.count(name) > 0; }
};

// A variant of the service's wording that --dialect turns on.
struct Dialect {
  const char* name;
  const char* help;
  bool inAll;   // part of "--dialect all": a sound program ends with the same files as without it
};
const std::vector<Dialect>& knownDialects();

enum class ParseResult { Run, Help, Error };

ParseResult parseOptions(int argc, char** argv, Options& options, std::string& message);
std::string helpText();

}  // namespace hostsim
