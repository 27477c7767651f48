// modem.cpp: the modem's command state (AT commands with their OK/ERROR results), dialing with the
// BUSY / no-answer faults, CONNECT, and what happens to the modem when a call ends.
#include "modem.h"

#include "zephyn/text/ascii.h"

#include <cctype>
#include <thread>

namespace hostsim {

Modem::Modem(Wire& wire, const Options& options, HostRunner runHost, std::mt19937& rng)
    : wire_(wire), options_(options), runHost_(std::move(runHost)), rng_(rng) {}

// Each new program starts from these settings, and ATZ and AT&F return to them.
void Modem::resetSettings() {
  echo_ = true;
  verbose_ = true;
  quiet_ = false;
}

// With verbose on, success reads "\r\nOK\r\n"; after ATV0 it is "0\r"; ATQ1 silences both forms.
void Modem::result(const char* words, int code) {
  if (quiet_) return;
  if (verbose_) wire_.write(std::string("\r\n") + words + "\r\n");
  else wire_.write(std::to_string(code) + "\r");
}

std::string Modem::connectText() const {
  long rate = options_.connectRate ? options_.connectRate : (options_.lineRate ? options_.lineRate : 9600);
  return "CONNECT " + std::to_string(rate);
}

// Bytes after the carriage return stay in pending_ for the next command, or for the call after
// ATO.
std::string Modem::readCommandLine() {
  std::string line;
  for (;;) {
    if (pending_.empty()) {
      uint8_t buffer[256];
      int n = wire_.read(buffer, sizeof buffer, 200);
      if (g_stopping) throw CallEnded{CallEnded::PeerGone};
      pending_.insert(pending_.end(), buffer, buffer + n);
      continue;
    }
    uint8_t c = pending_.front();
    pending_.pop_front();
    if (c == '\r') {
      if (echo_) wire_.write("\r");
      return line;
    }
    if (c == '\n') continue;
    if (c == 8 || c == 127) {
      if (!line.empty()) line.pop_back();
      if (echo_) wire_.write("\b \b");
      continue;
    }
    if (c < 0x20) continue;
    line.push_back(static_cast<char>(c));
    if (echo_) wire_.write(std::string(1, static_cast<char>(c)));
    // "A/" repeats the last command at once, without a carriage return.
    if (line.size() == 2 && (line == "A/" || line == "a/")) return lastLine_;
    if (line.size() > 255) line.clear();
  }
}

// Executes one command line: "AT" then commands; D takes the rest of the line as the number.
Modem::Action Modem::execute(const std::string& raw, bool inCall, std::string& number) {
  size_t at = 0;
  while (at < raw.size() && raw[at] == ' ') ++at;
  if (raw.size() < at + 2 || zephyn::text::asciiUpper(raw[at]) != 'A' ||
      zephyn::text::asciiUpper(raw[at + 1]) != 'T')
    return Action::None;   // not a command: a modem ignores it
  // Stored before the commands run, so "A/" also repeats a line that ended in ERROR.
  lastLine_ = raw;
  Action action = Action::None;
  bool error = false;
  size_t i = at + 2;
  // A missing number reads as 0, so "ATE" means "ATE0".
  auto digits = [&](size_t& j) {
    std::string d;
    while (j < raw.size() && std::isdigit(static_cast<unsigned char>(raw[j]))) d.push_back(raw[j++]);
    return d.empty() ? 0 : std::stoi(d);
  };
  // Commands run left to right and keep their effect when a later one fails: "ATE0?" turns echo
  // off and then answers ERROR.
  while (i < raw.size() && !error) {
    char c = zephyn::text::asciiUpper(raw[i++]);
    switch (c) {
      case ' ':
        break;
      case 'D': {
        if (inCall) {
          error = true;
          break;
        }
        std::string rest = raw.substr(i);
        if (!rest.empty() && (zephyn::text::asciiUpper(rest[0]) == 'T' ||
                              zephyn::text::asciiUpper(rest[0]) == 'P'))
          rest.erase(0, 1);
        number = rest;
        i = raw.size();
        action = Action::Dial;
        break;
      }
      case 'H':
        digits(i);
        action = Action::HangUp;
        break;
      case 'Z':
        digits(i);
        resetSettings();
        if (inCall) action = Action::HangUp;
        break;
      case 'O':
        digits(i);
        if (inCall) action = Action::Online;
        else error = true;
        break;
      case 'E':
        echo_ = digits(i) != 0;
        break;
      case 'V':
        verbose_ = digits(i) != 0;
        break;
      case 'Q':
        quiet_ = digits(i) != 0;
        break;
      // Registers are parsed but not stored: "S0=1" changes nothing, and "S0?" is answered with
      // 000.
      case 'S': {
        digits(i);
        if (i < raw.size() && raw[i] == '=') {
          ++i;
          digits(i);
        } else if (i < raw.size() && raw[i] == '?') {
          ++i;
          wire_.write("\r\n000");
        }
        break;
      }
      case 'I':
        digits(i);
        wire_.write("\r\nZEPHYN SIMULATED MODEM");
        break;
      case '&':
      case '\\':
      case '%':
        // The letter after the prefix is skipped here; otherwise the D in "&D2" would be taken as
        // a dial. When the prefix ends the line, raw[i - 1] is the prefix itself.
        if (i < raw.size()) ++i;
        if (raw[i - 1] == 'F' || raw[i - 1] == 'f') resetSettings();
        digits(i);
        break;
      default:
        if (std::isalpha(static_cast<unsigned char>(c))) digits(i);   // X4, M1, L2, ... are accepted as they come
        else error = true;
    }
  }
  // An error also cancels the action, so "ATH?" leaves a call up.
  if (error) {
    result("ERROR", 4);
    return Action::None;
  }
  // dial() reports its own result, so no OK goes out here.
  if (action == Action::Dial) return action;
  if (action == Action::Online) {
    if (!quiet_) wire_.write("\r\n" + connectText() + "\r\n");
    return action;
  }
  result("OK", 0);
  return action;
}

// Waits ms; a byte from the program cancels the dial (as on any modem) and is used up; what follows it
// is read as the next command.
bool Modem::waitAborted(int ms) {
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (!pending_.empty()) {
      pending_.pop_front();
      return true;
    }
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    if (left <= 0) return false;
    uint8_t b[256];
    // Reading in slices of at most 100 ms keeps a stop request from waiting for the whole dial
    // time.
    int n = wire_.read(b, sizeof b, std::max(1, std::min(left, 100)));
    pending_.insert(pending_.end(), b, b + n);
    if (g_stopping) throw CallEnded{CallEnded::PeerGone};
  }
}

static std::string digitsOf(const std::string& s) {
  std::string d;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) d.push_back(c);
  return d;
}

// Returns true when the call was answered.
bool Modem::dial(const std::string& number) {
  // Every attempt counts, even a cancelled one or one without digits. With busyDials 2 and
  // noAnswerDials 1, dials 1 and 2 get BUSY, dial 3 gets no answer and dial 4 can connect.
  ++dials_;
  wire_.transcript().note("modem: dial " + std::to_string(dials_) + " to " + number);
  if (digitsOf(number).empty()) {
    result("NO DIALTONE", 6);
    return false;
  }
  if (waitAborted(options_.dialMs)) {
    result("NO CARRIER", 3);
    return false;
  }
  if (dials_ <= options_.busyDials) {
    result("BUSY", 7);
    return false;
  }
  // Only digits are compared, so "555-1234" matches "5551234"; with no number configured, any dial
  // is right.
  bool rightNumber = options_.number.empty() || digitsOf(options_.number) == digitsOf(number);
  if (dials_ <= options_.busyDials + options_.noAnswerDials || !rightNumber) {
    waitAborted(options_.noAnswerSeconds * 1000);
    result("NO CARRIER", 3);
    return false;
  }
  if (!quiet_) wire_.write("\r\n" + connectText() + "\r\n");
  return true;
}

// Serves one program until it leaves, through any number of calls. True asks the caller to drop
// the line; false means the program left or the simulator is stopping.
bool Modem::serve() {
  resetSettings();
  pending_.clear();
  wire_.transcript().note("modem: the program is on the line");
  try {
    for (;;) {
      std::string number;
      Action action = execute(readCommandLine(), false, number);
      if (action != Action::Dial || !dial(number)) continue;
      Call call(wire_, *this, options_, rng_);
      call.preload(pending_);
      pending_.clear();
      wire_.startCall();
      wire_.transcript().note("modem: connected");
      CallEnded::Reason reason = CallEnded::LoggedOff;
      // A CallEnded caught here ends only the call, and unless it is rethrown below or the cable
      // is cut, the modem goes back to reading commands. The outer handler ends the service of
      // this program.
      try {
        runHost_(call);
      } catch (const CallEnded& ended) {
        reason = ended.reason;
      }
      wire_.endCall();
      // Counted before the rethrow below, so a call that ends because the program left still
      // counts as completed.
      ++calls_;
      wire_.transcript().flush();
      if (reason == CallEnded::PeerGone) throw CallEnded{reason};
      if (reason == CallEnded::CarrierDropped && options_.dropStyle == "close") {
        wire_.transcript().note("modem: the cable is cut");
        return true;
      }
      // After a hang-up by command, execute() has already given its own result.
      if (reason != CallEnded::HungUp) result("NO CARRIER", 3);
      wire_.transcript().note("modem: call ended");
    }
  } catch (const CallEnded&) {
    wire_.endCall();
    wire_.transcript().note("modem: the program left the line");
    wire_.transcript().flush();
  }
  return false;
}

// Command state inside a call, which stays up meanwhile. ATO is the only way to return; ATH or ATZ
// leaves by CallEnded, which unwinds the host's code back to serve(). Any other line, even one
// with an error, keeps the loop going.
void Modem::escapeFromCall(Call& call) {
  result("OK", 0);
  for (;;) {
    std::string number;
    Action action = execute(readCommandLine(), true, number);
    if (action == Action::Online) {
      wire_.transcript().note("modem: back on line");
      // Bytes sent after the ATO line belong to the host, so the call gets them.
      call.preload(pending_);
      pending_.clear();
      return;
    }
    if (action == Action::HangUp) {
      wire_.transcript().note("modem: hung up by command");
      throw CallEnded{CallEnded::HungUp};
    }
  }
}

}  // namespace hostsim
