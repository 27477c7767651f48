// port_record.h: the stored communications record (port, speed, parity, bits, carrier detect) as texts.
// The shell reads and writes it ("PORT"); the engine derives its line parameters and port label from it.
#pragma once

#include <string>

namespace zephyn::serial {

struct PortRecord {
  std::string port = "COM1:";   // "COMn:", a device path ("/...") or a network address ("tcp:...")
  std::string baudRate = "2400";
  std::string parity = "None";
  std::string dataBits = "8";
  std::string stopBits = "1";
  std::string carrierDetect = "Ignore";   // "Check" or "Ignore"
};

}  // namespace zephyn::serial
