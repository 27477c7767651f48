// engine_config.cpp: conversions of stored settings into the engine's values.
#include "zephyn/online/engine_config.h"

#include "text_util.h"

#include <cmath>
#include <cstdlib>

namespace zephyn::online {

// Turns the stored settings, which are mostly text, into the numbers, flags and strings the engine
// works with. Timings and the transfer priority are brought into range here and no error is
// reported, so callers get a usable value from bad input. The functions keep no state between
// calls. The port label takes its numbers from line parameters derived earlier, so both arguments
// should come from the same settings.
LineParameters deriveLineParameters(const CommunicationsSettings& comm) {
  LineParameters p;
  std::string name = trim(comm.port);
  std::string tail = name.size() >= 2 ? name.substr(name.size() - 2) : name;
  p.port = static_cast<int>(numericValue(tail));
  p.baudRate = numericValue(comm.baudRate);
  p.dataBits = static_cast<int>(numericValue(comm.dataBits));
  p.stopBits = static_cast<int>(numericValue(comm.stopBits));
  std::string parity = trim(comm.parity);
  if (!parity.empty()) {
    static const std::string letters = "NOEMS";
    // The position in "NOEMS" is the parity number: "Even" gives 2, and an unknown letter counts
    // as 0, like "N". portLabel indexes the same letters to turn the number back.
    auto at = letters.find(upper(parity.substr(0, 1)));
    p.parity = at == std::string::npos ? 0 : static_cast<int>(at);
  }
  p.checkCarrier = comm.carrierDetect.find("Check") != std::string::npos;
  return p;
}

std::string portLabel(const CommunicationsSettings& comm, const LineParameters& line) {
  static const char letters[] = "NOEMS";
  std::string name = trim(comm.port);
  std::string head = startsWithNoCase(name, "COM") ? "COM" + std::to_string(line.port) + ":" : name;
  return head + " " + std::to_string(line.baudRate) + "," + std::to_string(line.dataBits) +
         letters[line.parity >= 0 && line.parity < 5 ? line.parity : 0] + std::to_string(line.stopBits);
}

bool ModemSettings::noModem() const {
  return trim(typeOfModem).empty() || upper(typeOfModem.substr(0, 6)) == ">NONE<";
}

// "2.5" gives 2500. Empty, negative, non-finite or over 86400 seconds counts as 0 and is then
// raised to the minimum.
long timingFromSeconds(const std::string& stored, long minimumMs) {
  std::string s = trim(stored);
  char* end = nullptr;
  double seconds = s.empty() ? 0 : std::strtod(s.c_str(), &end);
  if (!std::isfinite(seconds) || seconds < 0 || seconds > 86400) seconds = 0;
  long ms = std::lround(seconds * 1000);
  return ms < minimumMs ? minimumMs : ms;
}

long hostResponseTimeFromSeconds(const std::string& stored) {
  long ms = timingFromSeconds(stored, 0);
  // Zero means no usable setting and gives 30 seconds, while a small positive one such as "0.4" is
  // raised to 1000.
  if (ms <= 0) return 30000;
  return ms < 1000 ? 1000 : ms;
}

std::string logonTypeSuffix(const std::string& stored) {
  std::string s = trim(stored);
  if (s.empty()) return ";TTY";
  if (s[0] != ';') s = ";" + s;
  if (upper(s) == ";[NONE]") return "";
  return s;
}

int clampTransferPriority(long stored) {
  return stored < 0 ? 0 : stored > 5000 ? 5000 : static_cast<int>(stored);
}

bool logActivityFrom(const std::string& option) {
  std::string s = upper(trim(option));
  return !(s.empty() || s == "NEVER" || s == "NO" || s == "NONE" || s == "N" || s == "OFF");
}

}  // namespace zephyn::online
