// messages_bench.cpp: W43SCANMSGS over a 256 MB forum capture against grep -c -F of the same file, and W43LOADIDX of 200,000 messages.
#include "baseline_report.h"
#include "forum_capture.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace zephyn;

constexpr size_t kCaptureBytes = 256u * 1024 * 1024;
constexpr size_t kIndexedMessages = 200000;
constexpr const char* kForumScan = "\r\n#:";  // the review window's search text for forum messages
constexpr const char* kGrepText = "#:";       // the same text within one line, for grep

const bench::ForumCapture& capture() {
  static bench::ForumCapture c(kCaptureBytes, "messages-bench");
  return c;
}

std::vector<uint32_t> scan() {
  std::vector<uint32_t> positions(capture().messages + 16);
  int32_t n = host::lib().W43SCANMSGS(capture().path.c_str(), kForumScan, positions.data(),
                                      static_cast<int32_t>(positions.size()), 1, 0xFFFFFFFFu);
  positions.resize(static_cast<size_t>(n));
  return positions;
}

void BM_ScanMessages(benchmark::State& state) {
  size_t found = 0;
  for (auto _ : state) found = scan().size();
  if (found != capture().messages) state.SkipWithError("the scan missed messages");
  state.counters["messages"] = static_cast<double>(found);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * capture().bytes));
}

// The count goes to a file: GNU grep stops at the first match when its output is /dev/null.
void grepCount(benchmark::State& state, const char* options) {
  std::string command = std::string("grep -c ") + options + " -- '" + kGrepText + "' '" + capture().path + "' >'" +
                        capture().path + ".count'";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("grep failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * capture().bytes));
  std::remove((capture().path + ".count").c_str());
}

void BM_GrepFixed(benchmark::State& state) { grepCount(state, "-F"); }
void BM_GrepFixedNoCase(benchmark::State& state) { grepCount(state, "-F -i"); }

// The index is loaded in slices of 65535 positions (the export counts in 16 bits), one
// after another as the review window does for a large file.
void BM_LoadIndex(benchmark::State& state) {
  std::vector<uint32_t> positions = scan();
  positions.resize(std::min(positions.size(), kIndexedMessages));
  std::vector<MessageIndexEntry> entries(positions.size() + 1);
  int64_t kept = 0;
  for (auto _ : state) {
    kept = 0;
    for (size_t at = 0; at < positions.size(); at += 65535) {
      size_t n = std::min<size_t>(65535, positions.size() - at);
      kept += host::lib().W43LOADIDX(capture().path.c_str(), positions.data() + at, static_cast<uint16_t>(n), 0,
                                     entries.data() + kept, "");
    }
    state.PauseTiming();
    for (const MessageIndexEntry& e : entries) host::runtime().strings.release(e.subject);
    std::fill(entries.begin(), entries.end(), MessageIndexEntry{});
    state.ResumeTiming();
  }
  if (static_cast<size_t>(kept) != positions.size()) state.SkipWithError("the index missed messages");
  state.SetItemsProcessed(state.iterations() * kept);
}

BENCHMARK(BM_ScanMessages)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_GrepFixed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_GrepFixedNoCase)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  const bench::ForumCapture& c = capture();
  std::printf("forum capture: %.1f MB, %zu messages, in %s\n", c.bytes / 1048576.0, c.messages, c.path.c_str());
  int result = bench::runWithBaselines(argc, argv,
                                       {{"BM_ScanMessages/min_time:2.000/real_time", "BM_GrepFixed/min_time:2.000/real_time", 1.0},
                                        {"BM_ScanMessages/min_time:2.000/real_time", "BM_GrepFixedNoCase/min_time:2.000/real_time", 1.0},
                                        // the index reads a few lines at every message start the scan found
                                        {"BM_LoadIndex/min_time:2.000/real_time", "BM_ScanMessages/min_time:2.000/real_time", 10.0}});
  return result;
}
