// return_codes.cpp: short names of the serial layer's return codes.
#include "zephyn/serial/return_codes.h"

namespace zephyn::serial {

// Translates a return code of the serial layer into a short fixed text. Each returned pointer
// refers to a string literal, so a caller neither frees it nor worries about its lifetime. A
// number outside the listed codes yields "unknown" and never a null pointer.
const char* returnCodeName(int code) {
  switch (code) {
    case kOk: return "ok";
    case kInvalidPort: return "invalid port";
    case kInvalidBaud: return "invalid baud rate";
    case kInvalidParity: return "invalid parity";
    case kInvalidStopBits: return "invalid stop bits";
    case kInvalidDataBits: return "invalid data bits";
    case kPortNotOpen: return "port not open";
    case kTooLongForBuffer: return "too long for the transmit buffer";
    case kUartNotFound: return "device not found";
    case kPortNotCorrect: return "device not usable";
    case kDtrBeforeOpen: return "DTR request before open";
    case kBufferTooSmall: return "buffer too small";
    case kTooManyPorts: return "too many ports";
    case kInvalidRequest: return "invalid request";
    default: return "unknown";
  }
}

}  // namespace zephyn::serial
