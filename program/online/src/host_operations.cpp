// host_operations.cpp: the host operations' construction and the paths they name.
#include "zephyn/online/host_operations.h"

#include "zephyn/files/native_path.h"

namespace zephyn::online {

// Ties the host operations to the line, prompt driver, configuration and services they work
// through, and resolves stored paths against the program directory.
HostOperations::HostOperations(EngineLine& line, PromptDriver& driver, const EngineConfig& config,
                               events::EventLoop& loop, Services& services, Setup setup)
    : line_(line), driver_(driver), config_(config), loop_(loop), services_(services), setup_(std::move(setup)) {
  // A setup without its own analysis gets the library's, so the hook is never empty afterwards.
  if (!setup_.analyzeOutgoing) setup_.analyzeOutgoing = analyzeWithLibrary;
}

std::string HostOperations::nativePath(const std::string& stored) const {
  return files::nativePath(stored, config_.programDirectory);
}

}  // namespace zephyn::online
