// engine_parts.cpp: loading the configuration and wiring an engine, its line, transfer and interpreter.
#include "engine_parts.h"

#include "zephyn/online/bplus_runner.h"
#include "zephyn/session/engine_settings.h"
#include "zephyn/shell/secret_memory.h"
#include "zephyn/shell/settings_keys.h"

namespace zephyn::session {

std::unique_ptr<EngineParts> makeEngineParts(const std::string& programDirectory, const EngineWiring& wiring) {
  // The password is opened below and stays in memory for the session: no core dump may carry it.
  shell::keepSecretsOutOfCoreDumps();
  auto parts = std::make_unique<EngineParts>(programDirectory);
  shell::ProgramSettings& settings = parts->settings;
  std::error_code keyError;
  std::optional<shell::PasswordKey> key = shell::PasswordKey::loadOrCreate(shell::PasswordKey::defaultPath(), &keyError);
  if (!key && wiring.notice) wiring.notice(shell::passwordKeyErrorText(shell::PasswordKey::defaultPath(), keyError));
  parts->configuration.emplace(settings, key);
  // The stored password is opened; what cannot be read is told, not fatal.
  parts->configuration->loadAll(wiring.configurationFile);
  if (parts->configuration->passwordUnreadable() && wiring.notice)
    wiring.notice(shell::passwordUnreadableText(wiring.configurationFile));

  online::EngineSetup setup;
  setup.config = engineConfig(settings, *parts->configuration);
  parts->transfer = std::make_unique<online::BPlusRunner>(transferSettings(settings, setup.config));
  setup.line = wiring.line ? wiring.line : &parts->port;
  setup.clock = wiring.clock;
  setup.pump = wiring.pump;
  setup.view = wiring.view;
  setup.prompter = wiring.enginePrompter;
  setup.transfer = parts->transfer.get();
  setup.stopRequest = wiring.stopRequest;
  setup.forumDirectories = [&settings](const std::string& forum) { return forumDirectories(settings, forum); };
  setup.saveLineOptions = [&settings](int terminalType, int transferPriority) {
    settings.set(shell::settings::kTerminalType, terminalType);
    settings.set(shell::settings::kFileTransferPriority, transferPriority);
  };
  setup.automated = wiring.automated;
  parts->engine = std::make_unique<online::SessionEngine>(std::move(setup));
  parts->interpreter = std::make_unique<online::ScriptInterpreter>(*parts->engine);
  // A logon script runs in the interpreter that sits above the engine.
  online::ScriptInterpreter* interpreter = parts->interpreter.get();
  parts->engine->setLogonScriptRunner([interpreter](const std::string& s) { return interpreter->runScriptFile(s); });
  return parts;
}

}  // namespace zephyn::session
