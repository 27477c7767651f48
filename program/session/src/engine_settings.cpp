// engine_settings.cpp: "Pgm Options" timing, logon and buffer keys and the six configuration records, for the engine.
#include "zephyn/session/engine_settings.h"

#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/modems.h"
#include "zephyn/shell/program_options.h"
#include "zephyn/shell/settings_keys.h"
#include "zephyn/text/ascii.h"

#include <cstdlib>

namespace zephyn::session {

namespace {

// Turns the stored program settings and one loaded configuration into the plain values the online
// engine runs on. engineConfig reads both sources into one EngineConfig and uses limits twice, so
// forum and mail messages are bounded in the same way. transferSettings takes such a config back,
// because the baud rate it looks up comes from config.comm; the factor fits the configured line
// only once engineConfig has filled it. forumDirectories stands apart and looks up a single forum
// in the forum store.
online::MessageLimits limits(int title, int line, int atLine, int atChar, const std::string& chars) {
  online::MessageLimits m;
  m.maxTitle = title;
  m.maxLine = line;
  m.splitAtLine = atLine;
  m.splitAtChar = atChar;
  m.splitChars = chars;
  return m;
}

}  // namespace

online::EngineConfig engineConfig(const shell::ProgramSettings& settings, const shell::Configuration& c) {
  online::EngineConfig e;
  e.programDirectory = settings.programDirectory();
  e.comm = c.communications;
  e.dialing.number = c.dialing.number;
  e.dialing.maxWaitSeconds = c.dialing.maxWaitSeconds();
  e.dialing.redials = c.dialing.redialCount();
  e.dialing.redialWaitSeconds = c.dialing.redialWaitSeconds();
  e.dialing.logonScript = c.dialing.logonScript;
  e.modem = {c.modem.commands, c.modem.typeOfModem};
  e.user = {c.user.name, c.user.userId, c.user.password};
  e.directories = {c.directories.controlFiles, c.directories.scriptFiles, c.directories.messageFiles,
                   c.directories.downloadFiles};
  namespace keys = shell::settings;
  // The keys hold seconds and the engine counts in milliseconds. The second argument is a floor:
  // with 150, a value of 0.5 gives 500 and an empty key gives 150, while an error delay of 1 is
  // raised to 3000.
  auto timing = [&](const shell::TextSetting& key, long minimum) {
    return online::timingFromSeconds(settings.get(key), minimum);
  };
  e.timing.commandRecognitionMs = timing(keys::kCommandRecognitionTime, 150);
  // The host's answer time has its own conversion, because its empty value is not its floor: empty
  // gives 30000, but 0.2 is raised to 1000.
  e.timing.maxCisResponseMs = online::hostResponseTimeFromSeconds(settings.get(keys::kMaximumCisResponseTime));
  e.timing.minModemCharDelayMs = timing(keys::kMinimumModemCharDelay, 150);
  e.timing.maxModemResponseMs = timing(keys::kMaximumModemResponseTime, 5000);
  e.timing.errorMessageDelayMs = timing(keys::kErrorMessageDelay, 3000);
  e.timing.animateDelayMs = timing(keys::kAnnimateDelay, 250);
  shell::ProgramOptions o = shell::readProgramOptions(settings);
  e.options.logonCisType = online::logonTypeSuffix(settings.get(keys::kLogonCisType));
  e.options.transferPriority = online::clampTransferPriority(settings.get(keys::kFileTransferPriority));
  // Just two terminal types get through: whatever is not exactly 1 becomes 0.
  e.options.terminalType = settings.get(keys::kTerminalType) == 1 ? 1 : 0;
  e.options.logActivity = online::logActivityFrom(c.processing.logActivity);
  e.options.forumLimits = limits(o.msgMaxTitleLength, o.msgMaxLine, o.msgSplitAtLine, o.msgSplitAtChar, o.msgSplitChars);
  e.options.mailLimits =
      limits(o.mailMaxTitleLength, o.mailMaxLine, o.mailSplitAtLine, o.mailSplitAtChar, o.mailSplitChars);
  e.options.receiveBufferSize = static_cast<size_t>(o.terminalReceiveBufferSize);
  e.options.transmitBufferSize = static_cast<size_t>(o.terminalXmitBufferSize);
  e.options.transferReceiveBufferSize = static_cast<size_t>(o.transferReceiveBufferSize);
  e.options.transferTransmitBufferSize = static_cast<size_t>(o.transferXmitBufferSize);
  return e;
}

std::optional<online::ForumDirectories> forumDirectories(const shell::ProgramSettings& settings,
                                                         const std::string& forum) {
  shell::ForumStore store(settings);
  // An undefined forum gives nullopt, so a caller can tell it from a defined forum whose
  // directories are blank.
  if (!store.isDefined(forum)) return std::nullopt;
  shell::ForumDefinition d = store.loadForum(forum);
  return online::ForumDirectories{d.directories.control, d.directories.message, d.directories.download, ""};
}

online::BPlusSettings transferSettings(const shell::ProgramSettings& settings, const online::EngineConfig& config) {
  online::BPlusSettings b;
  // strtol gives 0 for text that does not begin with a number, so a blank rate is looked up as 0
  // and nothing is thrown.
  long baud = std::strtol(config.comm.baudRate.c_str(), nullptr, 10);
  // A rate for which the lookup yields nothing is passed on as factor 0.
  b.baudRateFactor = static_cast<int>(shell::baudRateFactor(settings, baud).value_or(0));
  b.rateOverLastInterval = settings.get(shell::settings::kShowRealTimeRate);
  // Where the host offers it, a download broken off resumes from its kept partial file next time.
  b.resume = true;
  return b;
}

}  // namespace zephyn::session
