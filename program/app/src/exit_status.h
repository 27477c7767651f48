// exit_status.h: the exit statuses that --session and --build-script share (the README's table).
#pragma once

namespace zephyn::app {

enum ExitStatus : int {
  kExitDone = 0,                  // the script was written / the session ran every step
  kExitNothingToDo = 1,           // no forum or mail had anything to do: no script, no call
  kExitUsage = 2,                 // the command line was not understood
  kExitCompletedWithErrors = 3,   // the session logged off normally, but some steps failed
  kExitFailed = 4,                // nothing useful was done: a refused file, a lost line, no logon, cancelled
};

}  // namespace zephyn::app
