// frame.h: the library's access to the host's services, shared by every export.
#pragma once

#include "zphnprj.h"

#include <cstring>

namespace zphn {

// The table handed over by ZPHNSETHOST; null until then.
const HostServices* host();

// True when the host has handed over its services.
inline bool hostReady() { return host() != nullptr; }

// Sends a message to a control through the host.
ZphnResult sendToControl(HostControl control, uint16_t message, uint32_t wParam, ZphnParam lParam);

// Sends a message whose lParam is a text.
inline ZphnResult sendText(HostControl control, uint16_t message, const char* text) {
  return sendToControl(control, message, 0, reinterpret_cast<ZphnParam>(text));
}

// A new host string holding a copy of the bytes (cut at 65535 bytes); 0 without a host.
HostString newHostString(const char* text, size_t length);
inline HostString newHostString(const char* text) { return newHostString(text, std::strlen(text)); }

// Sets an output string: a non-empty text is assigned; an empty one empties a variable
// that holds text and leaves alone one that holds nothing or the empty string.
void assignOutput(HostString* variable, const char* text, size_t length);
inline void assignOutput(HostString* variable, const char* text) {
  assignOutput(variable, text, std::strlen(text));
}

}  // namespace zphn
