// frame.cpp: the host hand-over, the library's unload and version, and the output-string rule.
#include "frame.h"

#include <algorithm>
#include <string>

namespace zphn {
namespace {
const HostServices* g_host = nullptr;
constexpr size_t kMaxHostLength = 0xFFFF;
}  // namespace

const HostServices* host() { return g_host; }

ZphnResult sendToControl(HostControl control, uint16_t message, uint32_t wParam, ZphnParam lParam) {
  if (!g_host || !g_host->SendMessage) return ZPHN_LB_ERR;
  return g_host->SendMessage(control, message, wParam, lParam);
}

HostString newHostString(const char* text, size_t length) {
  if (!g_host || !g_host->NewString) return 0;
  return g_host->NewString(text, static_cast<uint16_t>(std::min(length, kMaxHostLength)));
}

void assignOutput(HostString* variable, const char* text, size_t length) {
  if (!g_host || !variable) return;
  if (length != 0) {
    g_host->AssignString(variable, text, static_cast<uint16_t>(std::min(length, kMaxHostLength)));
    return;
  }
  // Emptying: only a variable that holds a non-empty string changes. The variable may
  // be a field of a packed record, so it is read bytewise.
  HostString held;
  std::memcpy(&held, variable, sizeof held);
  if (held == 0 || g_host->StringLength(held) == 0) return;
  g_host->AssignString(variable, "", 0);
}

}  // namespace zphn

ZPHN_API void ZPHNSETHOST(const HostServices* services) { zphn::g_host = services; }

// Nothing is held between calls, so unloading has nothing to close; it reports success.
ZPHN_API int16_t WEP(int16_t) { return 1; }

ZPHN_API HostString DLLVERSION(void) {
  static const char kVersion[] =
      "ZPHNPRJ.DLL Version 0.92, Copyright (c) 2026 the Zephyn developers";
  return zphn::newHostString(kVersion, sizeof kVersion - 1);
}
