// controls.cpp: the exports that reach a control and its scroll bars through the host.
#include "frame.h"

namespace {
// The control's window is asked for on every call: the host may have re-created it.
HostWindow windowOf(HostControl control) {
  const HostServices* h = zphn::host();
  return (h && h->ControlWindow) ? h->ControlWindow(control) : 0;
}
}  // namespace

ZPHN_API ZphnResult SENDCONTROLMSG(HostControl control, uint16_t message, uint32_t wParam, ZphnParam lParam) {
  return zphn::sendToControl(control, message, wParam, lParam);
}

ZPHN_API int16_t GETCNTRLID(HostControl control) {
  const HostServices* h = zphn::host();
  return (h && h->WindowControlId) ? h->WindowControlId(windowOf(control)) : 0;
}

ZPHN_API int16_t GETLISTINDEX(HostControl control, int16_t bar) {
  const HostServices* h = zphn::host();
  return (h && h->GetScrollPos) ? h->GetScrollPos(windowOf(control), bar) : 0;
}

ZPHN_API int16_t SETLISTINDEX(HostControl control, int16_t bar, int16_t position, int16_t redraw) {
  const HostServices* h = zphn::host();
  return (h && h->SetScrollPos) ? h->SetScrollPos(windowOf(control), bar, position, redraw) : 0;
}

ZPHN_API void GETLISTRANGE(HostControl control, int16_t bar, int16_t* minimum, int16_t* maximum) {
  const HostServices* h = zphn::host();
  if (h && h->GetScrollRange) h->GetScrollRange(windowOf(control), bar, minimum, maximum);
}

ZPHN_API void SETLISTRANGE(HostControl control, int16_t bar, int16_t minimum, int16_t maximum, int16_t redraw) {
  const HostServices* h = zphn::host();
  if (h && h->SetScrollRange) h->SetScrollRange(windowOf(control), bar, minimum, maximum, redraw);
}
