// host_services.h: the one HostServices table of the program, over its string space and control registry.
#pragma once

#include "zephyn/host/control_registry.h"
#include "zephyn/host/string_space.h"

namespace zephyn::host {

// The program runs one user-interface thread, so the library's host is one object.
struct HostRuntime {
  StringSpace strings;
  ControlRegistry controls;
};

HostRuntime& runtime();
const HostServices* services();

// The text of a string the library made, which goes back to the host (taken by value: the
// fields of the packed records may lie at any address).
std::string takeString(HostString handle);

}  // namespace zephyn::host
