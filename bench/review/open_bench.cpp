// open_bench.cpp: the review window opening a 256 MB forum capture to its first message and to its reply-chain threads, against the library's own scan, index and sort of it.
#include "baseline_report.h"
#include "forum_capture.h"

#include "zephyn/gui/W43Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"
#include "zephyn/review/index_loader.h"
#include "zephyn/review/message_threads.h"
#include "zephyn/review/reply_numbers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zephyn;

constexpr size_t kCaptureBytes = 256u << 20;
// Reading every message's numbers is one more pass over the file's headers: it may cost up to
// twice what the library's own scan, index and sort of the file take.
constexpr double kReplyChainLimit = 2.0;

const bench::ForumCapture& capture() {
  static bench::ForumCapture c(kCaptureBytes, "open-bench");
  return c;
}

// The figures of the last window runs, for the summary lines.
qint64 lastStallMs = -1, lastThreadStallMs = -1;
double lastAddedMb = 0;

long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// What the library itself does for the window: every start, the index in slices of 65,535
// (its count is 16 bits), each slice sorted.
void BM_LibraryScanIndexSort(benchmark::State& state) {
  const auto& lib = host::lib();
  size_t kept = 0;
  for (auto _ : state) {
    std::vector<uint32_t> positions(capture().messages + 16);
    int32_t n = lib.W43SCANMSGS(capture().path.c_str(), "\r\n#:", positions.data(), static_cast<int32_t>(positions.size()),
                                1, 0xFFFFFFFFu);
    positions.resize(static_cast<size_t>(std::max(n, 0)));
    std::vector<MessageIndexEntry> entries(65536);
    kept = 0;
    for (size_t at = 0; at < positions.size(); at += 65535) {
      size_t count = std::min<size_t>(65535, positions.size() - at);
      int32_t got = lib.W43LOADIDX(capture().path.c_str(), positions.data() + at, static_cast<uint16_t>(count), 0,
                                   entries.data(), "");
      lib.SORTMSGIDX(entries.data(), static_cast<uint16_t>(got));
      kept += static_cast<size_t>(got);
      for (MessageIndexEntry& e : entries) host::runtime().strings.release(e.subject);
      std::fill(entries.begin(), entries.end(), MessageIndexEntry{});
    }
  }
  if (kept != capture().messages) state.SkipWithError("the library missed messages");
}

// A program directory of its own for the window runs, removed afterwards.
struct BenchHome {
  std::string path = std::filesystem::path(capture().path).parent_path() / ("zephyn-open-bench-home-" + std::to_string(getpid()));
  BenchHome() { std::filesystem::create_directories(path); }
  ~BenchHome() { std::filesystem::remove_all(path); }
};

// Opens the window on the capture and runs the event loop until it emits `until`; the longest
// time the window kept the loop from running is kept in `longestStall` (a timer that should
// fire every millisecond measures the gaps between its ticks). `after` sees the window then.
template <typename Signal, typename After>
void openWindowUntil(gui::DesktopContext& context, Signal until, qint64& longestStall, After after) {
  gui::W43Form window(context, capture().path, review::MessageKind::Forum);
  QEventLoop loop;
  QObject::connect(&window, until, &loop, &QEventLoop::quit);
  QElapsedTimer sinceTick;
  QTimer ticks;
  ticks.setInterval(1);
  QObject::connect(&ticks, &QTimer::timeout, [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
  window.show();
  sinceTick.start();
  ticks.start();
  window.open();
  loop.exec();
  ticks.stop();
  after(window);
}

void BM_WindowToFirstMessage(benchmark::State& state) {
  BenchHome home;
  gui::DesktopContext context(home.path);
  qint64 longestStall = 0;
  double addedMb = 0;
  for (auto _ : state) {
    long before = residentKb();
    openWindowUntil(context, &gui::W43Form::firstMessageShown, longestStall, [&](gui::W43Form& window) {
      long after = residentKb();
      double indexMb = window.core() ? window.core()->index().bytesHeld() / 1048576.0 : 0;
      addedMb = (after - before) / 1024.0 - indexMb;
      state.counters["index_MB"] = indexMb;
    });
  }
  lastStallMs = longestStall;
  lastAddedMb = addedMb;
  state.counters["longest_stall_ms"] = static_cast<double>(longestStall);
  state.counters["resident_added_beyond_index_MB"] = addedMb;
}

// The reply chains of the whole capture: every message's numbers read (up to its subject line,
// in file order) and the threads built, on the index the window holds.
void BM_ReplyChainThreads(benchmark::State& state) {
  review::IndexLoader loader(capture().path, review::MessageKind::Forum);
  loader.run();
  const review::MessageIndex& index = loader.index();
  size_t replies = 0;
  for (auto _ : state) {
    review::ReplyNumberReader reader(capture().path, review::MessageKind::Forum, index);
    reader.run();
    std::vector<review::ThreadRow> rows =
        review::threadsByReplies(index, [&reader](size_t i) { return reader.numbers()[i]; });
    replies = 0;
    for (const review::ThreadRow& r : rows) replies += r.depth > 0 && reader.numbers()[r.entry].repliesTo != 0;
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["messages"] = static_cast<double>(index.size());
  state.counters["replies_threaded"] = static_cast<double>(replies);
  if (replies < index.size() / 4) state.SkipWithError("the replies were not threaded");
}

// The window from open() until its list follows the reply chains, with the longest stall of
// the event loop on the way.
void BM_WindowToReplyThreads(benchmark::State& state) {
  BenchHome home;
  gui::DesktopContext context(home.path);
  qint64 longestStall = 0;
  for (auto _ : state) openWindowUntil(context, &gui::W43Form::threadsByReplies, longestStall, [](gui::W43Form&) {});
  lastThreadStallMs = longestStall;
  state.counters["longest_stall_ms"] = static_cast<double>(longestStall);
}

BENCHMARK(BM_LibraryScanIndexSort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_WindowToFirstMessage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ReplyChainThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_WindowToReplyThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const bench::ForumCapture& c = capture();
  std::printf("forum capture: %.1f MB, %zu messages, in %s\n", c.bytes / 1048576.0, c.messages, c.path.c_str());
  const char* suffix = "/iterations:1/repeats:3/real_time";
  auto name = [suffix](const char* bm) { return std::string(bm) + suffix; };
  int result = bench::runWithBaselines(argc, argv,
                                       {{name("BM_WindowToFirstMessage"), name("BM_LibraryScanIndexSort"), 1.3},
                                        {name("BM_ReplyChainThreads"), name("BM_LibraryScanIndexSort"), kReplyChainLimit},
                                        {name("BM_WindowToReplyThreads"), name("BM_LibraryScanIndexSort"), 0}});
  if (lastStallMs >= 0) {
    bool stallMet = lastStallMs < 50, memoryMet = lastAddedMb < 64;
    std::printf("longest event-loop stall while opening: %lld ms (target < 50 ms): %s\n", static_cast<long long>(lastStallMs),
                stallMet ? "met" : "MISSED");
    std::printf("resident memory added beyond the index: %.1f MB (target < 64 MB): %s\n", lastAddedMb,
                memoryMet ? "met" : "MISSED");
    if (!stallMet || !memoryMet) result = 1;
  }
  if (lastThreadStallMs >= 0) {
    bool met = lastThreadStallMs < 50;
    std::printf("longest event-loop stall until the list follows the reply chains: %lld ms (target < 50 ms): %s\n",
                static_cast<long long>(lastThreadStallMs), met ? "met" : "MISSED");
    if (!met) result = 1;
  }
  return result;
}
