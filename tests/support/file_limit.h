// file_limit.h: running a piece of a test in a child process whose files cannot grow past a size (a full disk).
#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zephyn::testing {

// The exit status of `body` run in a child where no file may grow beyond `bytes` (writes past it
// fail with EFBIG instead of ending the process); -1 when the child did not exit normally.
inline int exitStatusWithFileLimit(rlim_t bytes, const std::function<int()>& body) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zephyn::testing
