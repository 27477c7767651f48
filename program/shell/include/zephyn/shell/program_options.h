// program_options.h: ProgramOptions, the numeric and text options read once at start-up from "Pgm Options".
#pragma once

#include <string>

namespace zephyn::shell {

class ProgramSettings;

struct ProgramOptions {
  int shading3D = 0;             // "3DShading": 0 none, 1 raised light, 2 raised heavy, 3 inset light, 4 inset heavy
  int msgMaxTitleLength = 0;     // forum messages
  int msgMaxLine = 40;
  int msgSplitAtLine = 10;
  int msgSplitAtChar = 10;
  std::string msgSplitChars;
  int mailMaxTitleLength = 0;    // e-mail
  int mailMaxLine = 40;
  int mailSplitAtLine = 10;
  int mailSplitAtChar = 10;
  std::string mailSplitChars;
  long terminalXmitBufferSize = 128;
  long terminalReceiveBufferSize = 128;
  long transferXmitBufferSize = 128;
  long transferReceiveBufferSize = 128;
  bool autoRedraw = false;
  bool forumDirectories = false;  // "ForumDirectorys": per-forum directories in use
};

// One read of the settings file; every number clamped into its range.
ProgramOptions readProgramOptions(const ProgramSettings& settings);

// The main window's table limits ("MaxNumberOfForums", "MaxNumberOfViews"; 0 or missing gives 64, 32).
struct ProgramLimits {
  int maxForums = 64;
  int maxViews = 32;
};
ProgramLimits readProgramLimits(const ProgramSettings& settings);

}  // namespace zephyn::shell
