// engine_settings.h: the online engine's values read from the program settings and the user's configuration.
#pragma once

#include "zephyn/online/bplus_runner.h"
#include "zephyn/online/engine_config.h"
#include "zephyn/shell/configuration.h"
#include "zephyn/shell/program_settings.h"

#include <optional>
#include <string>

namespace zephyn::session {

online::EngineConfig engineConfig(const shell::ProgramSettings& settings, const shell::Configuration& configuration);

// A forum's own directories from FORUMS.INI (when per-forum directories are on), else nothing.
std::optional<online::ForumDirectories> forumDirectories(const shell::ProgramSettings& settings,
                                                         const std::string& forum);

// The file transfer's settings: the "BaudRate Factor" of the line's rate and "ShowRealTimeRate".
online::BPlusSettings transferSettings(const shell::ProgramSettings& settings, const online::EngineConfig& config);

}  // namespace zephyn::session
