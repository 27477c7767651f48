// simulated_session.cpp: the processes and folders of one end-to-end session.
#include "simulated_session.h"

#include "child_process.h"
#include "temp_dir.h"
#include "zephyn/profile/profile.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace zephyn::e2e {

namespace {

using testing::readText;
using testing::waitForExit;

std::string bin(const char* name) { return std::string(ZEPHYN_BINARY_DIR) + "/bin/" + name; }

}  // namespace

// Matches do not overlap, since the search resumes after the whole needle: "aa" occurs twice in
// "aaaa". The needle must not be empty, because the search would then resume at the same place and
// never end.
int occurrences(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

// The folder left by an earlier run goes first, so no old record or capture can satisfy a check.
// Two sessions alive at once need different names, or the second would delete the first one's
// files.
SimulatedSession::SimulatedSession(const std::string& name) {
  scratch = testing::scratchRoot() + "e2e-" + name;
  fs::remove_all(scratch);
  home = scratch + "/home";
  records = scratch + "/records";
  config = scratch + "/config";
  // This also creates the scratch folder itself, which has to exist before the copy below can make
  // home inside it.
  fs::create_directories(config);
  fs::copy(std::string(ZEPHYN_SOURCE_DIR) + "/demo", home, fs::copy_options::recursive);
}

// Stops the host even when a failed ASSERT leaves the test early.
SimulatedSession::~SimulatedSession() { stopHost(); }

bool SimulatedSession::startHost(const std::vector<std::string>& flags) {
  std::vector<std::string> argv;
  // The line is either a TCP port named by the caller or, by default, a pseudo-terminal at ttySIM
  // in home. Passing --tcp therefore leaves out --pty.
  bool tcp = std::find(flags.begin(), flags.end(), "--tcp") != flags.end();
  if (!tcp) argv.insert(argv.end(), {"--pty", home + "/ttySIM"});
  argv.insert(argv.end(), {"--world", testing::simulatedServiceWorld(), "--record", records,
                           "--transcript", scratch + "/host-transcript.txt"});
  argv.insert(argv.end(), flags.begin(), flags.end());
  return host_.start(argv, scratch + "/host.out", scratch + "/host.err");
}

void SimulatedSession::stopHost() { host_.stop(); }

CommandResult SimulatedSession::runZephyn(const std::vector<std::string>& arguments, int timeoutSeconds,
                                          const std::vector<std::string>& wrapper) {
  // The wrapper's words come first, so the wrapper is the process started and zephyn's command
  // line becomes its arguments.
  std::vector<std::string> argv = wrapper;
  argv.insert(argv.end(), {bin("zephyn"), "--home", home});
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  CommandResult r;
  // XDG_CONFIG_HOME points into the scratch folder, which keeps the user's own configuration out
  // of the run.
  int pid = testing::startProcess(argv, scratch + "/zephyn.out", scratch + "/zephyn.err", {"XDG_CONFIG_HOME=" + config});
  // A program that did not start gives exit code -1 and empty texts, so a test expecting 0 fails
  // here too.
  if (pid < 0) return r;
  r.exitCode = waitForExit(pid, timeoutSeconds);
  // Read only after the wait, when the program has had its time to write.
  r.out = readText(scratch + "/zephyn.out");
  r.err = readText(scratch + "/zephyn.err");
  return r;
}

CommandResult SimulatedSession::runCapture(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{bin("zephyn-capture")};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  CommandResult r;
  int pid = testing::startProcess(argv, scratch + "/capture.out", scratch + "/capture.err", {});
  if (pid < 0) return r;
  r.exitCode = waitForExit(pid, 30);
  r.out = readText(scratch + "/capture.out");
  r.err = readText(scratch + "/capture.err");
  return r;
}

// The profile's write reports failure as true, hence the negation: callers get true when the key
// was stored.
bool SimulatedSession::setProgramOption(const std::string& key, const std::string& value) {
  // Written as the program writes its settings: a key set twice holds the later value.
  return !profile::ProfileFile(home + "/Zephyn.INI").write("Pgm Options", key, value);
}

// A data file replaces a demo file of the same name. A missing source throws, so a mistyped name
// ends the test instead of passing unnoticed.
void SimulatedSession::copyData(const std::string& file) {
  fs::copy_file(std::string(ZEPHYN_TEST_DATA) + "/" + file, home + "/" + file, fs::copy_options::overwrite_existing);
}

void SimulatedSession::writeFile(const std::string& name, const std::string& bytes) {
  testing::writeText(home + "/" + name, bytes);
}

std::string SimulatedSession::read(const std::string& pathInHome) const { return readText(home + "/" + pathInHome); }
std::string SimulatedSession::readRecord(const std::string& name) const { return readText(records + "/" + name); }
std::string SimulatedSession::hostTranscript() const { return readText(scratch + "/host-transcript.txt"); }
std::string SimulatedSession::hostOutput() const { return readText(scratch + "/host.out"); }
std::string SimulatedSession::sessionTrace() const {
  std::string trace;
  // The names found are relative to home, which is the form read() expects.
  for (const std::string& log : filesMatching("ZPHN", ".LOG")) trace += "--- " + log + "\n" + read(log);
  return trace + "--- host transcript\n" + hostTranscript();
}

bool SimulatedSession::exists(const std::string& pathInHome) const { return fs::exists(home + "/" + pathInHome); }

// Prefix and suffix are tested against the file name alone, while the results are paths relative
// to home. Their order is whatever the directory walk yields, so a caller taking the first one
// should expect a single match.
std::vector<std::string> SimulatedSession::filesMatching(const std::string& prefix, const std::string& suffix) const {
  std::vector<std::string> found;
  // Every file below the program directory (its pictures live in a folder of their own).
  for (auto& e : fs::recursive_directory_iterator(home)) {
    if (!e.is_regular_file()) continue;
    std::string n = e.path().filename().string();
    // The length test must come before the subtraction, which would wrap round for a name shorter
    // than the suffix. For ZPHN1.LOG and .LOG the comparison starts at 9 - 4 = 5.
    if (n.rfind(prefix, 0) == 0 && n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
      found.push_back(fs::relative(e.path(), home).string());
  }
  return found;
}

}  // namespace zephyn::e2e
