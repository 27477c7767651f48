// messages_bench.cpp: W43SCANMSGS over a 256 MB forum capture against grep -c -F of the same file, and W43LOADIDX of 200,000 messages.
#include "baseline_report.h"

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

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWords[] = {"printer", "modem", "the", "garden", "setup", "with", "notes", "and", "a", "cable",
                              "works", "now", "thanks", "for", "tip", "driver", "board", "disk", "file", "#3"};

std::string words(unsigned seed, int count) {
  std::string t;
  for (int w = 0; w < count; ++w) {
    if (w) t += ' ';
    t += kWords[(seed * 7 + static_cast<unsigned>(w) * 13) % 20];
  }
  return t;
}

// A forum capture as the session writes it: begin markers, then messages of a header, a
// date line, subject, sender and recipient lines, a blank line and a body of 8 to 31 lines;
// every third message a reply with a thread reference.
struct Capture {
  std::string path;
  size_t bytes = 0;
  size_t messages = 0;
};

Capture writeCapture() {
  Capture c;
  const char* dir = std::getenv("TMPDIR");
  c.path = std::string(dir && *dir ? dir : "/tmp") + "/zephyn-messages-bench-" + std::to_string(getpid()) + ".cap";
  std::FILE* f = std::fopen(c.path.c_str(), "wb");
  if (!f) std::abort();
  std::string text;
  text.reserve(1 << 20);
  for (unsigned i = 0; c.bytes + text.size() < kCaptureBytes; ++i) {
    if (i % 5000 == 0)
      text += "\r\n<1BOF;ZPHN100;Read Forum Messages;0" + std::to_string(1 + i % 9) + "-Feb-92;14:05:38;WRITERS>\r\n";
    char head[200];
    std::snprintf(head, sizeof head, "\r\n#: %u S%u/Section %u\r\n%02u-%s-92  %02u:%02u:%02u\r\n", 100000 + i,
                  i % 12, i % 12, 1 + i % 28, kMonths[i % 12], i % 24, i % 60, (i * 7) % 60);
    text += head;
    text += "Sb: " + std::string(i % 3 ? "" : "#" + std::to_string(99000 + i) + "-") + words(i, 3 + i % 5) + "\r\n";
    text += "Fm: Member " + std::to_string(i % 977) + " 7" + std::to_string(1000 + i % 9000) + "," + std::to_string(i % 999) +
            "\r\nTo: All\r\n\r\n";
    for (unsigned line = 0; line < 8 + i % 24; ++line) text += words(i + line, 6 + (i + line) % 9) + "\r\n";
    ++c.messages;
    if (text.size() > (1 << 20)) {
      std::fwrite(text.data(), 1, text.size(), f);
      c.bytes += text.size();
      text.clear();
    }
  }
  std::fwrite(text.data(), 1, text.size(), f);
  c.bytes += text.size();
  std::fclose(f);
  return c;
}

const Capture& capture() {
  static Capture c = writeCapture();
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
  const Capture& c = capture();
  std::printf("forum capture: %.1f MB, %zu messages, in %s\n", c.bytes / 1048576.0, c.messages, c.path.c_str());
  int result = bench::runWithBaselines(argc, argv,
                                       {{"BM_ScanMessages/min_time:2.000/real_time", "BM_GrepFixed/min_time:2.000/real_time", 1.0},
                                        {"BM_ScanMessages/min_time:2.000/real_time", "BM_GrepFixedNoCase/min_time:2.000/real_time", 1.0},
                                        // the index reads a few lines at every message start the scan found
                                        {"BM_LoadIndex/min_time:2.000/real_time", "BM_ScanMessages/min_time:2.000/real_time", 10.0}});
  std::remove(c.path.c_str());
  return result;
}
