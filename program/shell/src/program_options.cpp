// program_options.cpp: reading the start-up options and table limits through the settings facade.
#include "zephyn/shell/program_options.h"

#include "zephyn/shell/program_settings.h"

namespace zephyn::shell {

// Collects the start-up options and the table limits from the settings file into plain structs.
// Each function loads the document once and takes its values from that copy, so they belong to the
// same state of the file and it is not read again for every key. Numbers go through numberIn,
// which holds them to the range of their setting.
ProgramOptions readProgramOptions(const ProgramSettings& settings) {
  using namespace settings;
  const profile::ProfileDocument doc = settings.file().load();
  // Captures doc by reference, so it works on the one loaded copy; the range in each NumberSetting
  // must fit an int for the cast to keep the value.
  auto n = [&](const NumberSetting& s) { return static_cast<int>(ProgramSettings::numberIn(doc, s)); };
  ProgramOptions o;
  o.shading3D = n(k3DShading);
  o.msgMaxTitleLength = n(kMsgMaxTtlLen);
  o.msgMaxLine = n(kMsgMaxLine);
  o.msgSplitAtLine = n(kMsgSplitAtLine);
  o.msgSplitAtChar = n(kMsgSplitAtChar);
  o.msgSplitChars = settings.textIn(doc, kMsgSplitChars);
  o.mailMaxTitleLength = n(kMailMaxTtlLen);
  o.mailMaxLine = n(kMailMaxLine);
  o.mailSplitAtLine = n(kMailSplitAtLine);
  o.mailSplitAtChar = n(kMailSplitAtChar);
  o.mailSplitChars = settings.textIn(doc, kMailSplitChars);
  o.terminalXmitBufferSize = n(kTerminalXmitBufferSize);
  o.terminalReceiveBufferSize = n(kTerminalReceiveBufferSize);
  o.transferXmitBufferSize = n(kTransferXmitBufferSize);
  o.transferReceiveBufferSize = n(kTransferReceiveBufferSize);
  o.autoRedraw = ProgramSettings::flagIn(doc, kAutoRedraw);
  o.forumDirectories = ProgramSettings::flagIn(doc, kForumDirectorys);
  return o;
}

ProgramLimits readProgramLimits(const ProgramSettings& settings) {
  const profile::ProfileDocument doc = settings.file().load();
  return ProgramLimits{static_cast<int>(ProgramSettings::numberIn(doc, settings::kMaxNumberOfForums)),
                       static_cast<int>(ProgramSettings::numberIn(doc, settings::kMaxNumberOfViews))};
}

}  // namespace zephyn::shell
