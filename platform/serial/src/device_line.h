// device_line.h: opening the two kinds of line underneath the serial port.
#pragma once

#include "line_backend.h"

#include <memory>
#include <string>

namespace zephyn::serial {

// A termios device (serial port or pseudo-terminal); nullptr and a code when it cannot be opened.
std::unique_ptr<LineBackend> openDeviceLine(const std::string& path, int& code);
// A TCP connection to HOST:PORT (a modem emulator or a host on the network).
std::unique_ptr<LineBackend> openTcpLine(const std::string& host, int port, int& code);

}  // namespace zephyn::serial
