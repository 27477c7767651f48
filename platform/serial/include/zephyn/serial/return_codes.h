// return_codes.h: the communications pack's return codes that the serial layer keeps (0 success, negative errors).
#pragma once

namespace zephyn::serial {

inline constexpr int kOk = 0;
inline constexpr int kInvalidPort = -1;
inline constexpr int kInvalidBaud = -2;
inline constexpr int kInvalidParity = -3;
inline constexpr int kInvalidStopBits = -4;
inline constexpr int kInvalidDataBits = -5;
inline constexpr int kPortNotOpen = -7;
inline constexpr int kTooLongForBuffer = -8;
inline constexpr int kUartNotFound = -9;
inline constexpr int kPortNotCorrect = -10;
inline constexpr int kDtrBeforeOpen = -13;
inline constexpr int kBufferTooSmall = -19;
inline constexpr int kTooManyPorts = -26;
inline constexpr int kInvalidRequest = -27;

// A short name for a code, for diagnostics of the layer itself (the engine has the user's texts).
const char* returnCodeName(int code);

}  // namespace zephyn::serial
