// engine_parts.cpp: loading the configuration and wiring an engine, its line, transfer and interpreter.
#include "engine_parts.h"

#include "zephyn/files/native_path.h"
#include "zephyn/online/bplus_runner.h"
#include "zephyn/session/engine_settings.h"
#include "zephyn/shell/file_names.h"
#include "zephyn/shell/paths.h"
#include "zephyn/shell/settings_keys.h"

namespace zephyn::session {

std::string configurationFile(const shell::ProgramSettings& settings, const std::optional<std::string>& given) {
  std::string name = given ? *given : settings.get(shell::settings::kConfiguration);
  if (name.find_first_not_of(" \t") == std::string::npos)
    name = shell::joinPath(settings.programDirectory(), std::string(shell::kDefaultConfigBaseName) +
                                                             std::string(shell::extension(shell::Extension::Configuration)));
  return files::nativePath(name, settings.programDirectory());
}

std::unique_ptr<EngineParts> makeEngineParts(const std::string& programDirectory, const EngineWiring& wiring) {
  auto parts = std::make_unique<EngineParts>(programDirectory);
  shell::ProgramSettings& settings = parts->settings;
  std::error_code keyError;
  std::optional<shell::PasswordKey> key = shell::PasswordKey::loadOrCreate(shell::PasswordKey::defaultPath(), &keyError);
  if (!key && wiring.notice) wiring.notice(shell::passwordKeyErrorText(shell::PasswordKey::defaultPath(), keyError));
  parts->configuration.emplace(settings, key);
  const std::string file = configurationFile(settings, wiring.configurationFile);
  parts->configuration->loadAll(file);
  if (parts->configuration->passwordUnreadable() && wiring.notice) wiring.notice(shell::passwordUnreadableText(file));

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
  setup.writeProgramOption = [&settings](const std::string& k, const std::string& v) {
    settings.writeProgramOption(k, v);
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
