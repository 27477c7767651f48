// control_registry.cpp: handles and windows of the registered control models.
#include "zephyn/host/control_registry.h"

namespace zephyn::host {

// The lowest empty slot is reused before the table grows: with slots 1 and 3 taken and 2 removed,
// the next control gets handle 2.
HostControl ControlRegistry::add(controls::Control* control) {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]) {
      slots_[i] = control;
      return static_cast<HostControl>(i + 1);
    }
  }
  slots_.push_back(control);
  return static_cast<HostControl>(slots_.size());
}

void ControlRegistry::remove(HostControl handle) {
  // The slot is emptied, not erased, because erasing would shift later controls and change their
  // handles.
  if (handle >= 1 && handle <= slots_.size()) slots_[handle - 1] = nullptr;
}

controls::Control* ControlRegistry::find(HostControl handle) const {
  return (handle >= 1 && handle <= slots_.size()) ? slots_[handle - 1] : nullptr;
}

controls::Control* ControlRegistry::findWindow(HostWindow window) const { return find(window); }

// An empty slot or a handle above 65535 gives 0, which no registered control has.
HostWindow ControlRegistry::windowOf(HostControl handle) const {
  return (find(handle) && handle <= 0xFFFF) ? static_cast<HostWindow>(handle) : 0;
}

size_t ControlRegistry::size() const {
  size_t n = 0;
  for (auto* c : slots_) n += c ? 1 : 0;
  return n;
}

}  // namespace zephyn::host
