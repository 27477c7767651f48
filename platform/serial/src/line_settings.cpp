// line_settings.cpp: validation of line framing in the order the pack checks it.
#include "zephyn/serial/line_settings.h"

#include "zephyn/serial/return_codes.h"

namespace zephyn::serial {

bool isSupportedBaudRate(long baudRate) {
  static const long rates[] = {110, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
  for (long r : rates)
    if (r == baudRate) return true;
  return false;
}

int checkLineSettings(const LineSettings& s) {
  if (!isSupportedBaudRate(s.baudRate)) return kInvalidBaud;
  if (s.parity < 0 || s.parity > 4) return kInvalidParity;
  if (s.stopBits != 1 && s.stopBits != 2) return kInvalidStopBits;
  if (s.dataBits < 5 || s.dataBits > 8) return kInvalidDataBits;
  return kOk;
}

}  // namespace zephyn::serial
