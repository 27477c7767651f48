// child_process.cpp: the tests' programs started, waited for and stopped.
#include "child_process.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

// Starts programs with fork and execve and polls them with waitpid. The pid from startProcess goes
// to the other functions, and whichever first sees the end reaps the process, so a later wait for
// that pid gets no status.
extern char** environ;

namespace zephyn::testing {

int startProcess(const std::vector<std::string>& argv, const std::string& outFile, const std::string& errFile,
                 const std::vector<std::string>& environment) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.insert(env.end(), environment.begin(), environment.end());
  // Pointers are taken only once env is complete, since growing the vector could move the strings.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Read before the fork so the child can tell whether its parent died before the death signal was
  // set; in that case no signal would come.
  pid_t parent = ::getpid();
  pid_t pid = (in < 0 || out < 0 || err < 0) ? -1 : ::fork();
  // Taken by the parent and also when an open or the fork failed; only the child goes on below.
  if (pid != 0) {
    for (int fd : {in, out, err})
      if (fd >= 0) ::close(fd);
    return pid;
  }
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent) ::_exit(127);
  // (A test run without standard input may have been given descriptor 0 for /dev/null itself.)
  for (auto [fd, target] : {std::pair{in, 0}, std::pair{out, 1}, std::pair{err, 2}})
    fd == target ? ::fcntl(fd, F_SETFD, 0) : ::dup2(fd, target);
  ::execve(args[0], args.data(), envp.data());
  ::_exit(127);
}

int waitForExit(int pid, int timeoutSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    // A process ended by SIGKILL (9) gives 137.
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void stopProcess(int pid, int graceSeconds) {
  // kill treats 0 and negative pids as groups or as every process it may signal, so a -1 from
  // startProcess must stop here.
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // The timeout branch of waitForExit supplies the SIGKILL and the final reaping.
  waitForExit(pid, graceSeconds);
}

bool hasExited(int pid) {
  int status = 0;
  // A process still running gives 0 and an error gives -1, so both count as not exited.
  return ::waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace zephyn::testing
