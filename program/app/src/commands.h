// commands.h: the headless commands of the zephyn executable, one file each; main.cpp only dispatches.
#pragma once

#include <string>
#include <vector>

namespace zephyn::shell {
class ProgramDirectoryLock;
}

namespace zephyn::app {

// Takes the program directory's lock for the command; when another program holds it, prints who
// and what to do, and returns false.
bool lockProgramDirectory(shell::ProgramDirectoryLock& lock, const std::string& programDirectory, const char* command);

// Each command gets the program directory and the arguments after its own name; it returns
// the process's exit status.
int buildScriptCommand(const std::string& programDirectory, const std::vector<std::string>& arguments);
int sessionCommand(const std::string& programDirectory, const std::vector<std::string>& arguments);

}  // namespace zephyn::app
