// comm_error_text.h: the engine's result codes and the message of each (CommErrorText).
#pragma once

#include <string>

namespace zephyn::online {

// Engine results (positive); negative codes are the serial layer's.
inline constexpr int kLostConnection = 1;
inline constexpr int kBadLogon = 2;
inline constexpr int kHostNotResponding = 3;
inline constexpr int kHostNotCorrect = 4;
inline constexpr int kCancelled = 5;
inline constexpr int kModemNotResponding = 6;
inline constexpr int kNoContact = 7;
inline constexpr int kCaptureNotStored = 8;   // a capture file could not be written (a full disk)

// The message for a code; "" for 0.
std::string CommErrorText(int code);

}  // namespace zephyn::online
