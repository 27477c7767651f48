// terminal_options.h: the terminal window's Options menu as settings: read when it opens, written when it closes.
#pragma once

#include "zephyn/shell/program_settings.h"

#include <system_error>

namespace zephyn::shell {

struct TerminalOptions {
  bool showStatusBars = false;      // "ShowStatusBars"
  bool statusBarsAtTop = true;      // "PositionStatusBars": 0 top, 1 bottom
  bool showElapsedSeconds = false;  // "ShowElapsedSeconds"
  bool showTransferRate = false;    // "ShowRealTimeRate"
  bool showTransferPercent = false; // "ShowXferPct": the caption shows the percentage while minimized
  bool operator==(const TerminalOptions&) const = default;
};

TerminalOptions readTerminalOptions(const ProgramSettings& settings);
std::error_code writeTerminalOptions(const ProgramSettings& settings, const TerminalOptions& options);

}  // namespace zephyn::shell
