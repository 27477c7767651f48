// desktop_program.h: the desktop program: start-up in its order, the main window, the run loop and exit.
#pragma once

#include <string>
#include <vector>

namespace zephyn::gui {

// Runs the program with its windows; returns the process's exit status. `arguments` is the
// command line (CONFIG=, SCRIPT=, VIEW=, SCOPE=, SENDKEYS=) without the program directory.
int runDesktopProgram(int argc, char** argv, const std::string& programDirectory,
                      const std::vector<std::string>& arguments);

// The lock that keeps a second copy from running over the same program directory.
std::string instanceLockPath(const std::string& programDirectory);

}  // namespace zephyn::gui
