// catalog_entries_bench.cpp: reading the marked entries of a large catalog capture through one reader, against opening the capture for each entry.
#include "baseline_report.h"
#include "catalog_capture.h"

#include "zephyn/store/catalog_entry.h"

#include <cstdio>

namespace {

using namespace zephyn;

// 200,000 entries, every tenth marked: what printing a large selection or a build's downloads read.
const bench::Capture& capture() {
  static const bench::Capture c = bench::writeCatalogCapture("catalog-entries-bench", 200000, 40, 1);
  return c;
}

// The way each caller read before: the capture opened, sought and closed for every entry.
void BM_OneOpenPerEntry(benchmark::State& state) {
  const bench::Capture& c = capture();
  for (auto _ : state) {
    size_t read = 0;
    for (uint32_t p : c.marks) read += store::readCatalogEntry(c.path, p, store::kCatalogDepthAll).has_value();
    if (read != c.marks.size()) state.SkipWithError("an entry did not read back");
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.marks.size()));
}

void BM_OneReader(benchmark::State& state) {
  const bench::Capture& c = capture();
  for (auto _ : state) {
    store::CatalogEntryReader reader(c.path);
    size_t read = 0;
    for (uint32_t p : c.marks) read += reader.read(p, store::kCatalogDepthAll).has_value();
    if (read != c.marks.size()) state.SkipWithError("an entry did not read back");
    benchmark::DoNotOptimize(read);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * c.marks.size()));
}

BENCHMARK(BM_OneOpenPerEntry)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneReader)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  int result = bench::runWithBaselines(argc, argv, {{"BM_OneReader", "BM_OneOpenPerEntry", 1.0}});
  std::remove(capture().path.c_str());
  return result;
}
