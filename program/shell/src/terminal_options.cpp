// terminal_options.cpp: the terminal window's options through the settings keys.
#include "zephyn/shell/terminal_options.h"

#include "zephyn/shell/settings_keys.h"

namespace zephyn::shell {

// Moves the terminal window's options between the settings file and a TerminalOptions struct.
// Reading and writing use the same five keys, so an option added to one function must be added to
// the other.
TerminalOptions readTerminalOptions(const ProgramSettings& settings) {
  TerminalOptions o;
  o.showStatusBars = settings.get(settings::kShowStatusBars);
  // The setting is a number: 0 puts the bars at the top and other values do not.
  // writeTerminalOptions stores 0 or 1 to match.
  o.statusBarsAtTop = settings.get(settings::kPositionStatusBars) == 0;
  o.showElapsedSeconds = settings.get(settings::kShowElapsedSeconds);
  o.showTransferRate = settings.get(settings::kShowRealTimeRate);
  o.showTransferPercent = settings.get(settings::kShowXferPct);
  return o;
}

std::error_code writeTerminalOptions(const ProgramSettings& settings, const TerminalOptions& o) {
  // The braces make all five set calls, in this order, before the loop looks at a result. A failed
  // write therefore does not hold back the later ones, and the first error is the one returned.
  for (std::error_code e : {settings.set(settings::kShowStatusBars, o.showStatusBars),
                            settings.set(settings::kPositionStatusBars, o.statusBarsAtTop ? 0 : 1),
                            settings.set(settings::kShowElapsedSeconds, o.showElapsedSeconds),
                            settings.set(settings::kShowRealTimeRate, o.showTransferRate),
                            settings.set(settings::kShowXferPct, o.showTransferPercent)})
    if (e) return e;
  return {};
}

}  // namespace zephyn::shell
