// control_registry.h: the table from HostControl handles to the program's control models.
#pragma once

#include "zephyn/controls/control.h"
#include "zphnprj.h"

#include <vector>

namespace zephyn::host {

// A control's handle is its slot number + 1 and its window is the same number:
// both stay 16-bit friendly and never point into memory.
class ControlRegistry {
 public:
  HostControl add(controls::Control* control);
  void remove(HostControl handle);
  controls::Control* find(HostControl handle) const;
  controls::Control* findWindow(HostWindow window) const;
  HostWindow windowOf(HostControl handle) const;
  size_t size() const;

 private:
  std::vector<controls::Control*> slots_;
};

// Registers a control for as long as the object lives.
class ScopedControl {
 public:
  ScopedControl(ControlRegistry& registry, controls::Control& control)
      : registry_(registry), handle_(registry.add(&control)) {}
  ~ScopedControl() { registry_.remove(handle_); }
  ScopedControl(const ScopedControl&) = delete;
  ScopedControl& operator=(const ScopedControl&) = delete;
  HostControl handle() const { return handle_; }
  operator HostControl() const { return handle_; }

 private:
  ControlRegistry& registry_;
  HostControl handle_;
};

}  // namespace zephyn::host
