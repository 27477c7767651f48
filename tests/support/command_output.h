// command_output.h: a shell command line run for a test: what it printed on standard output and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace zephyn::testing {

struct CommandOutput {
  int status = -1;   // the exit status; -1 when it could not start or did not exit by itself (a signal)
  std::string out;
};

// Runs `commandLine` through /bin/sh (redirections such as "2>&1" are the caller's) and waits for it.
inline CommandOutput runCommand(const std::string& commandLine) {
  CommandOutput run;
  std::FILE* p = ::popen(commandLine.c_str(), "r");
  if (!p) return run;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) run.out.append(buffer, n);
  const int status = ::pclose(p);
  run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace zephyn::testing
