// program_directory_in_use.cpp: the headless commands take the program directory's lock, or say who holds it.
#include "commands.h"
#include "zephyn/shell/program_directory_lock.h"

#include <cstdio>

namespace zephyn::app {

bool lockProgramDirectory(shell::ProgramDirectoryLock& lock, const std::string& programDirectory, const char* command) {
  if (lock.acquire(programDirectory, std::string("zephyn ") + command)) return true;
  if (!lock.holder().empty())
    std::fprintf(stderr, "zephyn: the program directory %s is in use by %s; try again when it has finished\n",
                 programDirectory.c_str(), lock.holder().c_str());
  else
    std::fprintf(stderr, "zephyn: %s\n", lock.error().c_str());
  return false;
}

}  // namespace zephyn::app
