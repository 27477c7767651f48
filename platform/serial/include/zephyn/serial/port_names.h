// port_names.h: what a configured port name stands for: a COMn port, a device path or "tcp:HOST:PORT".
#pragma once

#include <string>

namespace zephyn::serial {

struct PortTarget {
  enum class Kind { Invalid, Device, Tcp } kind = Kind::Invalid;
  std::string path;   // Device: the device file
  std::string host;   // Tcp
  int tcpPort = 0;
  int comNumber = 0;  // the digit shown as "COMn"; 0 for a path or a socket
};

// The port number of a COMn name: the numeric value of its last two characters ("COM1:" gives 1); 0 if none.
int comPortNumber(const std::string& name);

// Maps a name: a leading "/" is a device path taken as it is; "tcp:HOST:PORT" a socket; "COMn" (any case,
// an optional ":") the n-th serial device: /dev/ttyS(n-1) when present, else /dev/ttyUSB(n-1).
// `deviceRoot` lets tests stand in for /dev.
PortTarget resolvePortName(const std::string& name, const std::string& deviceRoot = "/dev");

}  // namespace zephyn::serial
