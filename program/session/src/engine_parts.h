// engine_parts.h: an engine and everything it runs on (settings, configuration, line, transfer,
// interpreter), made the one way the launcher and the terminal window's own sessions share.
#pragma once

#include "zephyn/events/clock.h"
#include "zephyn/events/event_pump.h"
#include "zephyn/online/engine_view.h"
#include "zephyn/online/script_interpreter.h"
#include "zephyn/online/session_engine.h"
#include "zephyn/serial/serial_port.h"
#include "zephyn/shell/configuration.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/secret_memory.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace zephyn::session {

struct EngineWiring {
  online::EngineView* view = nullptr;
  prompt::Prompter* enginePrompter = nullptr;
  events::EventPump* pump = nullptr;
  events::Clock* clock = nullptr;
  serial::SerialLine* line = nullptr;               // none: the serial port the configuration names
  const std::atomic<bool>* stopRequest = nullptr;
  std::function<void(const std::string& text)> notice;
  std::string configurationFile;                    // native path of the user's configuration
  bool automated = true;
};

// The wiring from a caller's setup: the launcher's and the terminal window's both hand in the view, the
// engine's prompter, the pump, the line and the notice. The launcher adds its clock and stop request.
template <typename Setup>
EngineWiring wiringFrom(const Setup& setup, std::string configurationFile, bool automated) {
  EngineWiring wiring;
  wiring.view = setup.view;
  wiring.enginePrompter = setup.enginePrompter;
  wiring.pump = setup.pump;
  wiring.line = setup.line;
  wiring.notice = setup.notice;
  wiring.configurationFile = std::move(configurationFile);
  wiring.automated = automated;
  return wiring;
}

struct EngineParts {
  explicit EngineParts(const std::string& programDirectory) : settings(programDirectory) {}
  // The opened password is overwritten once the session's parts go.
  ~EngineParts() {
    if (engine) engine->wipeSecrets();
    if (configuration) shell::wipeSecret(configuration->user.password);
  }
  shell::ProgramSettings settings;
  std::optional<shell::Configuration> configuration;
  serial::SerialPort port;
  std::unique_ptr<online::TransferRunner> transfer;
  std::unique_ptr<online::SessionEngine> engine;
  std::unique_ptr<online::ScriptInterpreter> interpreter;
};

std::unique_ptr<EngineParts> makeEngineParts(const std::string& programDirectory, const EngineWiring& wiring);

}  // namespace zephyn::session
