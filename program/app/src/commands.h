// commands.h: the headless commands of the zephyn executable, one file each; main.cpp only dispatches.
#pragma once

#include <string>
#include <vector>

namespace zephyn::app {

// Each command gets the program directory and the arguments after its own name; it returns
// the process's exit status.
int buildScriptCommand(const std::string& programDirectory, const std::vector<std::string>& arguments);
int sessionCommand(const std::string& programDirectory, const std::vector<std::string>& arguments);

}  // namespace zephyn::app
