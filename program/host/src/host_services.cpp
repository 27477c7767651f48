// host_services.cpp: the C entry points of the HostServices table, forwarding to the host runtime.
#include "zephyn/host/host_services.h"

#include "zephyn/controls/messages.h"

#include <cstddef>

namespace zephyn::host {
namespace {

// The library and the list box models speak the in-place sort messages with the same
// numbers and the same visitor record.
static_assert(int{ZPHN_LB_VISITTEXTS} == int{controls::LB_VISITTEXTS} && int{ZPHN_LB_REORDER} == int{controls::LB_REORDER});
// sendMessage passes lParam on untouched, so a visitor record filled in by the library is read
// through the model's own type. Equal sizes and member offsets make the two layouts agree; a
// change to only one side stops the build here.
static_assert(sizeof(ZphnTextVisit) == sizeof(controls::TextVisit) &&
              offsetof(ZphnTextVisit, visit) == offsetof(controls::TextVisit, visit) &&
              offsetof(ZphnTextVisit, context) == offsetof(controls::TextVisit, context));
static_assert(int{ZPHN_LB_VISITRUNS} == int{controls::LB_VISITRUNS});
static_assert(sizeof(ZphnText) == sizeof(controls::TextSpan) && offsetof(ZphnText, text) == offsetof(controls::TextSpan, text) &&
              offsetof(ZphnText, length) == offsetof(controls::TextSpan, length));
static_assert(sizeof(ZphnTextRunVisit) == sizeof(controls::TextRunVisit) &&
              offsetof(ZphnTextRunVisit, visit) == offsetof(controls::TextRunVisit, visit) &&
              offsetof(ZphnTextRunVisit, context) == offsetof(controls::TextRunVisit, context));

HostWindow controlWindow(HostControl control) { return runtime().controls.windowOf(control); }

// The handle is looked up on each call, so a message to a control that has been removed returns
// kErr instead of reaching a dead object.
ZphnResult sendMessage(HostControl control, uint16_t message, uint32_t wParam, ZphnParam lParam) {
  controls::Control* c = runtime().controls.find(control);
  return c ? c->send(message, wParam, lParam) : controls::kErr;
}

HostString newString(const char* text, uint16_t length) { return runtime().strings.create(text, length); }

void assignString(HostString* variable, const char* text, uint16_t length) {
  runtime().strings.assign(variable, text, length);
}

const char* stringText(HostString s) { return runtime().strings.text(s); }
uint16_t stringLength(HostString s) { return runtime().strings.length(s); }

// Null when the window has no registered control; the window functions below then answer 0 or do
// nothing.
controls::Control* window(HostWindow w) { return runtime().controls.findWindow(w); }

int16_t windowControlId(HostWindow w) { return window(w) ? window(w)->id() : 0; }

int16_t getScrollPos(HostWindow w, int16_t bar) { return window(w) ? window(w)->scrollPosition(bar) : 0; }

// The last argument is accepted to fit the table's signature and is ignored.
int16_t setScrollPos(HostWindow w, int16_t bar, int16_t position, int16_t) {
  return window(w) ? window(w)->setScrollPosition(bar, position) : 0;
}

// For an unknown window both limits are still set to 0, so the caller does not read unset
// variables; on this path either pointer may be null.
void getScrollRange(HostWindow w, int16_t bar, int16_t* minimum, int16_t* maximum) {
  if (window(w)) {
    window(w)->scrollRange(bar, minimum, maximum);
  } else {
    if (minimum) *minimum = 0;
    if (maximum) *maximum = 0;
  }
}

void setScrollRange(HostWindow w, int16_t bar, int16_t minimum, int16_t maximum, int16_t) {
  if (window(w)) window(w)->setScrollRange(bar, minimum, maximum);
}

// Entries are matched to the members of HostServices by position, so the order here must follow
// that struct.
const HostServices kServices = {controlWindow, sendMessage,     newString,    assignString,
                                stringText,    stringLength,    windowControlId, getScrollPos,
                                setScrollPos,  getScrollRange, setScrollRange};

}  // namespace

// The runtime is built on the first call, so it is ready even for code that runs during static
// initialisation, and every caller shares the same strings and controls.
HostRuntime& runtime() {
  static HostRuntime instance;
  return instance;
}

const HostServices* services() { return &kServices; }

// The text is copied before the release, since the handle may not be used for it afterwards. An
// unknown handle gives an empty string.
std::string takeString(HostString handle) {
  std::string text = runtime().strings.str(handle);
  runtime().strings.release(handle);
  return text;
}

}  // namespace zephyn::host
