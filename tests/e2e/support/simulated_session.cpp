// simulated_session.cpp: the processes and folders of one end-to-end session.
#include "simulated_session.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace fs = std::filesystem;

namespace zephyn::e2e {

namespace {

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string scratchRoot() {
  const char* t = std::getenv("TEST_TMPDIR");
  return t && *t ? t : fs::temp_directory_path().string() + "/";
}

// Starts a program with stdout and stderr in files; returns its pid, or -1. The program gets SIGTERM when the
// test process dies, so that a crashed test leaves no service running (nor holding ctest's output).
int spawn(const std::vector<std::string>& argv, const std::string& outFile, const std::string& errFile,
          const std::vector<std::string>& env) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.push_back(*e);
  environment.insert(environment.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  // The files are emptied before this returns, so that nothing of an earlier run's output is taken for this one's.
  int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  pid_t parent = ::getpid();
  pid_t pid = (in < 0 || out < 0 || err < 0) ? -1 : ::fork();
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

int waitFor(int pid, int timeoutSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0) return -1;
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -2;   // timed out
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string bin(const char* name) { return std::string(ZEPHYN_BINARY_DIR) + "/bin/" + name; }

}  // namespace

int occurrences(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

SimulatedSession::SimulatedSession(const std::string& name) {
  scratch = scratchRoot() + "e2e-" + name;
  fs::remove_all(scratch);
  home = scratch + "/home";
  records = scratch + "/records";
  config = scratch + "/config";
  fs::create_directories(config);
  fs::copy(std::string(ZEPHYN_SOURCE_DIR) + "/demo", home, fs::copy_options::recursive);
}

SimulatedSession::~SimulatedSession() { stopHost(); }

bool SimulatedSession::startHost(const std::vector<std::string>& flags) {
  std::vector<std::string> argv{bin("zephyn-hostsim")};
  bool tcp = std::find(flags.begin(), flags.end(), "--tcp") != flags.end();
  if (!tcp) argv.insert(argv.end(), {"--pty", home + "/ttySIM"});
  argv.insert(argv.end(), {"--world", std::string(ZEPHYN_SOURCE_DIR) + "/tools/hostsim/world", "--record", records,
                           "--transcript", scratch + "/host-transcript.txt"});
  argv.insert(argv.end(), flags.begin(), flags.end());
  hostPid_ = spawn(argv, scratch + "/host.out", scratch + "/host.err", {});
  if (hostPid_ < 0) return false;
  // Up to 30 s for the "ready" line (a loaded machine can be slow to start a process); a service that
  // exited on a bad flag is not waited for.
  for (int i = 0; i < 1500; ++i) {
    if (readFile(scratch + "/host.out").find("ready") != std::string::npos) return true;
    int status = 0;
    if (::waitpid(hostPid_, &status, WNOHANG) == hostPid_) {
      hostPid_ = -1;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void SimulatedSession::stopHost() {
  if (hostPid_ < 0) return;
  ::kill(hostPid_, SIGTERM);
  if (waitFor(hostPid_, 5) == -2) ::kill(hostPid_, SIGKILL);
  hostPid_ = -1;
}

CommandResult SimulatedSession::runZephyn(const std::vector<std::string>& arguments, int timeoutSeconds) {
  std::vector<std::string> argv{bin("zephyn"), "--home", home};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  CommandResult r;
  int pid = spawn(argv, scratch + "/zephyn.out", scratch + "/zephyn.err", {"XDG_CONFIG_HOME=" + config});
  if (pid < 0) return r;
  r.exitCode = waitFor(pid, timeoutSeconds);
  r.out = readFile(scratch + "/zephyn.out");
  r.err = readFile(scratch + "/zephyn.err");
  return r;
}

CommandResult SimulatedSession::runCapture(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{bin("zephyn-capture")};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  CommandResult r;
  int pid = spawn(argv, scratch + "/capture.out", scratch + "/capture.err", {});
  if (pid < 0) return r;
  r.exitCode = waitFor(pid, 30);
  r.out = readFile(scratch + "/capture.out");
  r.err = readFile(scratch + "/capture.err");
  return r;
}

void SimulatedSession::setProgramOption(const std::string& key, const std::string& value) {
  std::string ini = readFile(home + "/Zephyn.INI");
  size_t at = ini.find("[Pgm Options]");
  size_t eol = ini.find('\n', at);
  ini.insert(eol + 1, key + "=" + value + "\r\n");
  writeFile("Zephyn.INI", ini);
}

void SimulatedSession::copyData(const std::string& file) {
  fs::copy_file(std::string(ZEPHYN_TEST_DATA) + "/" + file, home + "/" + file, fs::copy_options::overwrite_existing);
}

void SimulatedSession::writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(home + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}

std::string SimulatedSession::read(const std::string& pathInHome) const { return readFile(home + "/" + pathInHome); }
std::string SimulatedSession::readRecord(const std::string& name) const { return readFile(records + "/" + name); }
std::string SimulatedSession::hostTranscript() const { return readFile(scratch + "/host-transcript.txt"); }
std::string SimulatedSession::hostOutput() const { return readFile(scratch + "/host.out"); }
bool SimulatedSession::exists(const std::string& pathInHome) const { return fs::exists(home + "/" + pathInHome); }

std::vector<std::string> SimulatedSession::filesMatching(const std::string& prefix, const std::string& suffix) const {
  std::vector<std::string> found;
  // Every file below the program directory (its pictures live in a folder of their own).
  for (auto& e : fs::recursive_directory_iterator(home)) {
    if (!e.is_regular_file()) continue;
    std::string n = e.path().filename().string();
    if (n.rfind(prefix, 0) == 0 && n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
      found.push_back(fs::relative(e.path(), home).string());
  }
  return found;
}

}  // namespace zephyn::e2e
