// child_process.h: starting a program for a test with its output in files, waiting for it, and stopping it.
#pragma once

#include <string>
#include <vector>

namespace zephyn::testing {

// Starts argv[0] (a path) with standard input from /dev/null and standard output and error in the files
// (emptied first, so nothing of an earlier run is taken for this one's); `environment` entries
// ("NAME=value") are added to the test's own. The program gets SIGTERM when the test process dies, so a
// crashed test leaves nothing running. Returns the pid, or -1.
int startProcess(const std::vector<std::string>& argv, const std::string& outFile, const std::string& errFile,
                 const std::vector<std::string>& environment = {});

// The exit status (128 + signal for a killed one); -2 after timeoutSeconds, when it is killed; -1 on error.
int waitForExit(int pid, int timeoutSeconds);

// SIGTERM, then SIGKILL if it has not ended within graceSeconds; reaps it.
void stopProcess(int pid, int graceSeconds = 5);

// Whether the process has ended (it is reaped then).
bool hasExited(int pid);

}  // namespace zephyn::testing
