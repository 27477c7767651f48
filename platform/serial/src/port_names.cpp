// port_names.cpp: resolves configured port names to devices and sockets.
#include "zephyn/serial/port_names.h"

#include "zephyn/text/ascii.h"

#include <cctype>
#include <cstdlib>
#include <sys/stat.h>

namespace zephyn::serial {

namespace {

// Turns a configured port name into a device path or a host and port, without opening either.
// resolvePortName trims the name and tests its prefix, handing socket names to tcpTarget. A target
// starts as Invalid and gets its kind only after the checks of its form pass, so a refused name
// comes back Invalid.
bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

PortTarget tcpTarget(const std::string& rest) {
  PortTarget t;
  // Splitting at the last colon leaves the colons of an IPv6 address in the host: "[::1]:23" gives
  // host "::1" and port 23.
  auto colon = rest.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size()) return t;
  std::string host = rest.substr(0, colon), port = rest.substr(colon + 1);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  // strtol would also accept a sign or leading spaces, so anything but digits is refused first.
  for (char c : port)
    if (!std::isdigit(static_cast<unsigned char>(c))) return t;
  long n = std::strtol(port.c_str(), nullptr, 10);
  if (n < 1 || n > 65535) return t;
  t.kind = PortTarget::Kind::Tcp;
  t.host = host;
  t.tcpPort = static_cast<int>(n);
  return t;
}

}  // namespace

int comPortNumber(const std::string& name) {
  std::string s = text::trim(name);
  std::string tail = s.size() >= 2 ? s.substr(s.size() - 2) : s;
  // The value of the last two characters: digits read from the first digit on ("1:" is 1, "12" is 12).
  size_t i = 0;
  while (i < tail.size() && !std::isdigit(static_cast<unsigned char>(tail[i]))) ++i;
  int n = 0;
  for (; i < tail.size() && std::isdigit(static_cast<unsigned char>(tail[i])); ++i) n = n * 10 + (tail[i] - '0');
  return n;
}

PortTarget resolvePortName(const std::string& name, const std::string& deviceRoot) {
  std::string s = text::trim(name);
  PortTarget t;
  if (s.empty()) return t;
  if (s[0] == '/') {
    t.kind = PortTarget::Kind::Device;
    t.path = s;
    return t;
  }
  if (text::startsWithNoCase(s, "TCP:")) return tcpTarget(s.substr(4));
  if (!text::startsWithNoCase(s, "COM")) return t;
  std::string digits = s.substr(3);
  if (!digits.empty() && digits.back() == ':') digits.pop_back();
  // Two digits at most limit the names to COM1 through COM99 and keep atoi far from overflow.
  if (digits.empty() || digits.size() > 2) return t;
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return t;
  int n = std::atoi(digits.c_str());
  if (n < 1) return t;
  t.kind = PortTarget::Kind::Device;
  t.comNumber = n;
  std::string ttyS = deviceRoot + "/ttyS" + std::to_string(n - 1);
  std::string ttyUSB = deviceRoot + "/ttyUSB" + std::to_string(n - 1);
  // ttyS wins when both devices exist and also when neither does, so a missing COM3 still gives
  // ttyS2 and the failure shows only on opening.
  t.path = exists(ttyS) || !exists(ttyUSB) ? ttyS : ttyUSB;
  return t;
}

}  // namespace zephyn::serial
