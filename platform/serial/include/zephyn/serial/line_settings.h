// line_settings.h: the framing of a serial line (baud rate, parity, data and stop bits) and its checks.
#pragma once

namespace zephyn::serial {

enum class Parity { None = 0, Odd = 1, Even = 2, Mark = 3, Space = 4 };

struct LineSettings {
  long baudRate = 2400;
  int parity = 0;      // index in "NOEMS": 0 none, 1 odd, 2 even, 3 mark, 4 space
  int dataBits = 8;
  int stopBits = 1;
};

// 0 when the settings can be applied, else the code of the first bad field (baud, parity, stop, data).
int checkLineSettings(const LineSettings& settings);

// True for the rates a line accepts (110 up to 115200).
bool isSupportedBaudRate(long baudRate);

}  // namespace zephyn::serial
