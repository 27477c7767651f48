// search_index_bench.cpp: the search index over generated captures: building it against the library's scan of the
// same file, queries over 1 GB against grep -c -F of the same word, the update after a session against a full build.
#include "baseline_report.h"

#include "zephyn/host/library_binding.h"
#include "zephyn/search/capture_sources.h"
#include "zephyn/search/search_index.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zephyn;

// Generates a directory of forum and mail captures, then measures scanning, indexing, updating and
// searching them, and turns the times into pass or fail ratios. Everything works on the one World
// that world() builds on first use: its files, source list and database path. The benchmarks
// depend on their registration order, since the full build leaves the database that the update
// extends and the queries open. main then looks up each time by its full benchmark name, prints
// the ratios, sets the exit code and deletes the directory.
constexpr uint64_t kMB = 1024 * 1024;
constexpr uint64_t kForumBytes = 240 * kMB;  // four forums and the mail make about 1 GB
constexpr uint64_t kMailBytes = 64 * kMB;
constexpr uint64_t kAppendedBytes = 1 * kMB;
const char* const kForums[] = {"WRITERS", "GARDEN", "PCTECH", "ASTRO"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A vocabulary of made-up words with a long tail, as real text has: word k of 6,000 comes up about
// in proportion to 1/(k+1).
class Words {
 public:
  // Spells i in base 20, lowest digit first, with one syllable per digit and 2 to 4 syllables by i
  // % 3. For i = 21 there are two parts, digits 1 and 1, giving "lolo"; i = 1 has three, giving
  // "lokaka". No randomness is involved, so a rank names the same word in every run.
  Words() {
    const char* const syllables[] = {"ka", "lo", "mi", "ne", "ru", "ta", "vo", "pe", "si", "do",
                                     "gra", "ster", "pli", "mon", "dex", "ful", "tor", "bin", "cal", "zen"};
    for (int i = 0; words_.size() < 6000; ++i) {
      std::string w;
      for (int n = i, parts = 2 + i % 3; parts-- > 0; n /= 20) w += syllables[n % 20];
      words_.push_back(w);
    }
  }
  const std::string& pick(uint64_t& seed) const {
    // Advances the caller's seed, so equal starting seeds give equal text. The top 53 bits are
    // used because the low bits of such a generator repeat after short periods.
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    double u = static_cast<double>((seed >> 11) & ((1ull << 53) - 1)) / static_cast<double>(1ull << 53);
    // With u in [0, 1), 6000^u spreads the ranks evenly on a logarithmic scale: u = 0 gives rank 0
    // and u = 0.5 gives 77.4 - 1, rank 76. The clamp below covers a power that rounds up to the
    // size.
    size_t k = static_cast<size_t>(std::pow(static_cast<double>(words_.size()), u)) - 1;
    return words_[std::min(k, words_.size() - 1)];
  }
  const std::string& at(size_t k) const { return words_[k]; }

 private:
  std::vector<std::string> words_;
};

const Words& words() {
  static Words w;
  return w;
}

std::string sentence(uint64_t& seed, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += (i ? " " : "") + words().pick(seed);
  return s;
}

// Everything but the words follows from i. For i = 5 the header is "#: 100005 S5/Section 5" dated
// 06-Jun-91 05:05:35, with a four-word subject from Member 5 71005,5. The message starts with "#:"
// and ends in an empty line, so the "\r\n#:" that BM_ScanForum searches for occurs at each
// message.
std::string forumMessage(unsigned i, uint64_t& seed) {
  char head[160];
  std::snprintf(head, sizeof head, "#: %u S%u/Section %u\r\n%02u-%s-9%u  %02u:%02u:%02u\r\n", 100000 + i, i % 12, i % 12,
                1 + i % 28, kMonths[i % 12], i % 4, i % 24, i % 60, (i * 7) % 60);
  std::string m = head;
  m += "Sb: " + sentence(seed, 3 + i % 4) + "\r\nFm: Member " + std::to_string(i % 977) + " 7" +
       std::to_string(1000 + i % 9000) + "," + std::to_string(i % 999) + "\r\nTo: All\r\n\r\n";
  for (unsigned line = 0; line < 6 + i % 20; ++line) m += sentence(seed, 8 + (i + line) % 6) + "\r\n";
  return m + "\r\n";
}

std::string mailMessage(unsigned i, uint64_t& seed) {
  char head[120];
  std::snprintf(head, sizeof head, "Date: %02u-%s-92  %02u:%02u EST\r\nFrom: Member %u 7%u,%u\r\n", 1 + i % 28,
                kMonths[i % 12], i % 24, i % 60, i % 977, 1000 + i % 9000, i % 999);
  std::string m = head;
  m += "Subj: " + sentence(seed, 4) + "\r\n\r\n";
  for (unsigned line = 0; line < 4 + i % 12; ++line) m += sentence(seed, 9) + "\r\n";
  return m + "\r\n";
}

// Appends messages to the file until it has grown by `bytes`.
template <typename Message>
void appendMessages(const std::string& path, uint64_t bytes, const std::string& forum, Message message, uint64_t seed) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  std::string text = "\r\n<1BOF;ZPHN100;Read Messages;07-Feb-92;14:05:38;" + forum + ">\r\n\r\n";
  uint64_t written = 0;
  // The seed also picks the first message number: 1000010 starts at i = 10. The test counts text
  // not yet written, so the file overshoots the wanted size by less than one message.
  for (unsigned i = static_cast<unsigned>(seed % 100000); written + text.size() < bytes; ++i) {
    text += message(i, seed);
    // Writing out in pieces of about 1 MB keeps memory small however large the capture is.
    if (text.size() > kMB) {
      out << text;
      written += text.size();
      text.clear();
    }
  }
  out << text;
}

struct World {
  std::string home, database;
  std::vector<search::CaptureSource> sources;
  uint64_t captureBytes = 0;
};

World makeWorld() {
  World w;
  // A TMPDIR that is set but empty falls back to /tmp as well. The process id keeps runs at the
  // same time in separate directories.
  const char* tmp = std::getenv("TMPDIR");
  w.home = std::string(tmp && *tmp ? tmp : "/tmp") + "/zephyn-search-bench-" + std::to_string(getpid());
  std::filesystem::create_directories(w.home);
  std::ofstream(w.home + "/Zephyn.INI") << "[User Profile]\nFLAGS=YYYYYY\n";
  std::ofstream forums(w.home + "/FORUMS.INI");
  uint64_t seed = 7;
  for (const char* f : kForums) {
    forums << "[" << f << "]\nTitle=" << f << "\n";
    appendMessages(w.home + "/" + f + ".MSG", kForumBytes, f, forumMessage, seed += 1000003);
  }
  // Must come before captureSources reads the directory, or buffered forum entries might not be in
  // the file yet.
  forums.close();
  appendMessages(w.home + "/MAIL.MSG", kMailBytes, "Mail", mailMessage, 99);
  w.sources = search::captureSources(w.home);
  for (const auto& s : w.sources) {
    std::error_code e;
    uint64_t n = std::filesystem::file_size(s.path, e);
    // On an error file_size returns the largest integer, so a source without a file must be left
    // out of the sum.
    if (!e) w.captureBytes += n;
  }
  w.database = w.home + "/SEARCH.DB";
  return w;
}

World& world() {
  static World w = makeWorld();
  return w;
}

const std::string& firstForum() { return world().sources.front().path; }

// Also removes the two companion files SQLite keeps in write-ahead mode, so the next build starts
// from nothing. A file that is not there is no problem, as the result of remove is ignored.
void removeDatabase(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
}

void BM_ScanForum(benchmark::State& state) {
  // Room for one message per 63 bytes of a 240 MB capture, while the generated messages are all
  // longer than that.
  std::vector<uint32_t> positions(4000000);
  for (auto _ : state)
    benchmark::DoNotOptimize(host::lib().W43SCANMSGS(firstForum().c_str(), "\r\n#:", positions.data(),
                                                     static_cast<int32_t>(positions.size()), 1, 0xFFFFFFFFu));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kForumBytes));
}

void BM_IndexForum(benchmark::State& state) {
  std::string db = world().home + "/ONE.DB";
  for (auto _ : state) {
    state.PauseTiming();
    removeDatabase(db);
    state.ResumeTiming();
    // The index is destroyed at the end of the loop body, before the next pause, so opening and
    // closing the database are timed along with the update.
    search::SearchIndex index(db);
    index.update({world().sources.front()});
  }
  removeDatabase(db);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kForumBytes));
}

void BM_BuildAll(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    // Only the deletion before the build is untimed. The finished database stays on disk for the
    // benchmarks registered after this one.
    removeDatabase(world().database);
    state.ResumeTiming();
    search::SearchIndex index(world().database);
    index.update(world().sources);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * world().captureBytes));
}

// What a session leaves: 1 MB more in one forum's capture.
void BM_UpdateAfterSession(benchmark::State& state) {
  search::SearchIndex index(world().database);
  // Brings the index level with the captures before timing, so that each iteration pays only for
  // what it appended itself.
  index.update(world().sources);
  uint64_t seed = 4242;
  for (auto _ : state) {
    state.PauseTiming();
    appendMessages(world().sources[2].path, kAppendedBytes, "GARDEN", forumMessage, seed += 17);
    state.ResumeTiming();
    search::UpdateReport r = index.update(world().sources);
    // Confirms that the unchanged captures were skipped; otherwise the time would not be that of
    // an incremental update.
    if (r.filesRead != 1) state.SkipWithError("the update read more than the grown file");
  }
}

// Twenty typical queries: what people look for is the words that tell messages apart (ranks 300 to
// 5,000 of the vocabulary, not its few hundred commonest), phrases, prefixes, a sender, and those with
// operators and filters. BM_CommonWord measures one of the commonest words on its own.
std::vector<std::string> typicalQueries() {
  const Words& w = words();
  // The position in this list is the argument of BM_Query, so its length has to agree with
  // DenseRange(0, 19) and with the loop in main. The sender "Member 12 71012" is the one
  // forumMessage writes for i = 12.
  return {w.at(300),  w.at(600),  w.at(1000), w.at(1800), w.at(2600), w.at(3400), w.at(4200), w.at(5000),
          "\"" + w.at(310) + " " + w.at(320) + "\"", "\"" + w.at(700) + " " + w.at(900) + "\"",
          w.at(1500).substr(0, w.at(1500).size() - 1) + "*", w.at(3000).substr(0, w.at(3000).size() - 1) + "*",
          "from:\"Member 12 71012\"", "from:\"Member 500\" " + w.at(400), w.at(450) + " " + w.at(800),
          w.at(1100) + " OR " + w.at(1200), w.at(650) + " NOT " + w.at(3), "subject:" + w.at(350),
          w.at(550) + " forum:GARDEN", "NEAR(" + w.at(320) + " " + w.at(440) + ", 5)"};
}

void BM_CommonWord(benchmark::State& state) {
  static search::SearchIndex index(world().database);
  search::SearchRequest r;
  r.query = words().at(40);
  r.limit = 50;
  for (auto _ : state) benchmark::DoNotOptimize(index.search(r).size());
}
void BM_Query(benchmark::State& state) {
  // Static because the library calls this function several times, for each argument and while it
  // settles the iteration count; the database is opened once, outside the timed loop.
  static search::SearchIndex index(world().database);
  search::SearchRequest r;
  r.query = typicalQueries()[static_cast<size_t>(state.range(0))];
  r.limit = 50;
  size_t hits = 0;
  for (auto _ : state) hits = index.search(r).size();
  state.counters["hits"] = static_cast<double>(hits);
}

void BM_GrepWord(benchmark::State& state) {
  std::string files;
  for (const auto& s : world().sources)
    if (std::filesystem::exists(s.path)) files += " '" + s.path + "'";
  std::string command = "grep -c -F -- '" + words().at(900) + "'" + files + " > '" + world().home + "/grep.count'";
  for (auto _ : state)
    if (std::system(command.c_str()) > 256) state.SkipWithError("grep failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * world().captureBytes));
}

// Benchmarks run in the order they are registered, so BM_BuildAll has to stay ahead of the update
// and the queries. Iterations and MinTime become part of the reported names that main looks up.
BENCHMARK(BM_ScanForum)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_IndexForum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_BuildAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_UpdateAfterSession)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GrepWord)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_Query)->DenseRange(0, 19)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(0.2);
BENCHMARK(BM_CommonWord)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// A missing file counts as 0 bytes, so the size sum in main works with or without a -wal file.
uint64_t fileBytes(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Generates the captures here, before any benchmark starts, so that their cost falls into no
  // measurement.
  World& w = world();
  std::printf("captures: %.0f MB in %zu files, in %s\n", w.captureBytes / double(kMB), w.sources.size(), w.home.c_str());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // Gives 0 for a benchmark that did not run, for instance when a filter left it out. The checks
  // below skip their comparison on a 0 and so never divide by it.
  auto seconds = [&](const std::string& name) { const double* s = reporter.seconds(name); return s ? *s : 0.0; };
  std::vector<double> queries;
  for (int i = 0; i < 20; ++i)
    if (double s = seconds("BM_Query/" + std::to_string(i) + "/min_time:0.200/real_time")) queries.push_back(s);
  std::sort(queries.begin(), queries.end());
  double scan = seconds("BM_ScanForum/min_time:1.000/real_time"), index = seconds("BM_IndexForum/iterations:1/real_time");
  double build = seconds("BM_BuildAll/iterations:1/real_time"), update = seconds("BM_UpdateAfterSession/iterations:3/real_time");
  double grep = seconds("BM_GrepWord/min_time:1.000/real_time");
  int result = 0;
  if (scan > 0 && index > 0) {
    // Both times cover the same capture, so their ratio is the relative speed: a scan of 0.5 s
    // against indexing in 1.25 s gives 0.4 and passes, while 2 s gives 0.25 and fails.
    double share = scan / index;
    std::printf("indexing 240 MB: %.1f MB/s, %.3f of the scan's speed (target at least 0.333)\n", kForumBytes / kMB / index, share);
    result |= share < 1.0 / 3;
  }
  if (!queries.empty() && grep > 0) {
    // With all 20 queries this is element 10, the upper of the two middle times.
    double median = queries[queries.size() / 2];
    std::printf("query median of %zu: %.3f ms (fastest %.3f, slowest %.3f); grep -c -F of one word over the same files: "
                "%.0f ms; %.0f times faster (target at least 100)\n", queries.size(), median * 1e3, queries.front() * 1e3,
                queries.back() * 1e3, grep * 1e3, grep / median);
    if (double common = seconds("BM_CommonWord/min_time:0.500/real_time"))
      std::printf("one of the commonest words: %.1f ms, %.0f times faster than grep\n", common * 1e3, grep / common);
    // For a grep of 0.5 s a median of 4 ms gives 125 and passes; 8 ms gives 62.5 and sets the exit
    // code to 1.
    result |= grep / median < 100;
  }
  if (build > 0 && update > 0) {
    std::printf("update after 1 MB appended: %.1f ms; full build %.1f s; ratio %.4f (target under 0.01)\n", update * 1e3,
                build, update / build);
    // A full build of 60 s leaves the update less than 0.6 s.
    result |= update / build >= 0.01;
  }
  // The static indexes of the query benchmarks are still open here, so part of the data may still
  // be in the write-ahead file.
  uint64_t db = fileBytes(w.database) + fileBytes(w.database + "-wal");
  if (db) std::printf("index size: %.0f MB, %.2f of the captures' size\n", db / double(kMB), db / double(w.captureBytes));
  // Comes last because the size figures above still read files in this directory.
  std::filesystem::remove_all(w.home);
  return result;
}
