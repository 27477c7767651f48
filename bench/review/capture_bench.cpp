// capture_bench.cpp: zephyn-capture index and export-mbox on a 1 GB forum capture, against grep -c -F and cat of the same file.
#include "baseline_report.h"
#include "forum_capture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

// Times external programs as child processes over one generated capture and sets two
// zephyn-capture commands against grep and cat. main builds the capture first, outside all timing.
// Each benchmark then hands a command line to timeProgram, which runs it through runToFile with
// the output going to a file beside the capture. The children's peak memory comes back through a
// shared variable that timeProgram resets before its loop.
extern char** environ;

namespace {

using namespace zephyn;

constexpr size_t kCaptureBytes = size_t{1} << 30;

const bench::ForumCapture& capture() {
  static bench::ForumCapture c(kCaptureBytes, "capture-bench");
  return c;
}

std::string programBeside(const char* name) {
  char self[PATH_MAX] = {};
  // readlink adds no terminator, so its return value gives the length. If it fails, dir is empty,
  // npos + 1 wraps to 0 and the bare name is left, which posix_spawnp looks up on PATH.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
  return dir.substr(0, dir.rfind('/') + 1) + name;
}

std::string output() { return capture().path + ".out"; }

long largestResidentKb = 0;

// Runs a program with its standard output in a file; its peak resident memory is kept.
bool runToFile(const std::vector<std::string>& argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  struct rusage usage {};
  // wait4 gives the usage of this child alone; getrusage with RUSAGE_CHILDREN would carry over the
  // largest earlier child.
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  largestResidentKb = std::max(largestResidentKb, usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void timeProgram(benchmark::State& state, const std::vector<std::string>& argv) {
  largestResidentKb = 0;
  for (auto _ : state)
    if (!runToFile(argv)) state.SkipWithError(("failed: " + argv[0]).c_str());
  // Linux reports ru_maxrss in kilobytes, so 51200 becomes 50 MB.
  state.counters["peak_MB"] = static_cast<double>(largestResidentKb) / 1024.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * capture().bytes));
  std::remove(output().c_str());
}

void BM_GrepFixed(benchmark::State& state) { timeProgram(state, {"grep", "-c", "-F", "--", "#:", capture().path}); }
void BM_Cat(benchmark::State& state) { timeProgram(state, {"cat", capture().path}); }
void BM_CaptureIndex(benchmark::State& state) {
  timeProgram(state, {programBeside("zephyn-capture"), "index", capture().path, "--kind", "forum"});
}
void BM_CaptureExportMbox(benchmark::State& state) {
  timeProgram(state, {programBeside("zephyn-capture"), "export-mbox", capture().path, "--kind", "forum"});
}

// Real time is needed because the work happens in a child, whose CPU time is not the benchmark's
// own.
BENCHMARK(BM_GrepFixed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CaptureIndex)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_CaptureExportMbox)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  const bench::ForumCapture& c = capture();
  std::printf("forum capture: %.1f MB, %zu messages, in %s\n", c.bytes / 1048576.0, c.messages, c.path.c_str());
  // Spells out what the library appends for Iterations(1), Repetitions(3) and UseRealTime; change
  // those registrations and this must follow, or the pairs below name no benchmark.
  const char* suffix = "/iterations:1/repeats:3/real_time";
  auto name = [suffix](const char* bm) { return std::string(bm) + suffix; };
  return bench::runWithBaselines(argc, argv,
                                 {{name("BM_CaptureIndex"), name("BM_GrepFixed"), 10.0},
                                  // a quarter of cat's throughput at least
                                  {name("BM_CaptureExportMbox"), name("BM_Cat"), 4.0}});
}
