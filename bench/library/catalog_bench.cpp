// catalog_bench.cpp: W20LOADCATALOG over a generated catalog capture into list box models, against reading the file line by line.
#include "baseline_report.h"
#include "catalog_capture.h"
#include "catalog_controls.h"

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"
#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zephyn;

constexpr uint16_t kLibraries = 10;
constexpr int kEntries = 60000;

using bench::Capture;

const Capture& capture() {
  static Capture c = bench::writeCatalogCapture("catalog-bench", kEntries, kLibraries);
  return c;
}

struct CatalogControls : testing::CatalogControls {
  CatalogControls() : testing::CatalogControls(kLibraries) {}
};

void BM_LoadCatalog(benchmark::State& state) {
  const Capture& c = capture();
  const host::LibraryApi& api = host::lib();
  int32_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto controls = std::make_unique<CatalogControls>();
    state.ResumeTiming();
    loaded = api.W20LOADCATALOG(c.path.c_str(), kLibraries, controls->table.data(), controls->flags.data(),
                                static_cast<uint16_t>(c.marks.size()), c.marks.data());
    state.PauseTiming();
    controls.reset();
    state.ResumeTiming();
  }
  if (loaded != c.entries) state.SkipWithError("the loader did not list every entry");
  state.SetItemsProcessed(state.iterations() * loaded);
  state.counters["entries"] = loaded;
}

// The baseline: the same file read line by line with the C library, every line looked at once.
void BM_ReadLinesBaseline(benchmark::State& state) {
  const Capture& c = capture();
  size_t lines = 0;
  for (auto _ : state) {
    lines = 0;
    std::FILE* f = std::fopen(c.path.c_str(), "r");
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
      benchmark::DoNotOptimize(line[0]);
      ++lines;
    }
    std::fclose(f);
  }
  state.SetItemsProcessed(state.iterations() * capture().entries);
  state.counters["lines"] = static_cast<double>(lines);
}

// Where the time goes, for whoever tunes the loader: the loader with no controls to fill
// (every message answers an error at once) ...
void BM_LoadCatalogWithoutControls(benchmark::State& state) {
  const Capture& c = capture();
  const host::LibraryApi& api = host::lib();
  std::vector<HostControl> table(kLibraries + 2, 0);
  int16_t flags[kLibraries] = {};
  for (auto _ : state)
    benchmark::DoNotOptimize(api.W20LOADCATALOG(c.path.c_str(), kLibraries, table.data(), flags,
                                                static_cast<uint16_t>(c.marks.size()), c.marks.data()));
}

// ... and the list boxes alone: as many lines of the same size added with their item values.
void BM_FillListBoxesOnly(benchmark::State& state) {
  const Capture& c = capture();
  const host::LibraryApi& api = host::lib();
  std::vector<std::string> lines;
  for (int i = 0; i < c.entries; ++i)
    lines.push_back("FILE" + std::to_string(i) + ".ZIP\t12K\t07-Feb-92\t" + bench::catalogTitle(i) + "\t");
  for (auto _ : state) {
    state.PauseTiming();
    auto controls = std::make_unique<CatalogControls>();
    state.ResumeTiming();
    for (int i = 0; i < c.entries; ++i) {
      HostControl list = controls->table[static_cast<size_t>(i % kLibraries)];
      ZphnResult index = api.SENDCONTROLMSG(list, ZPHN_LB_ADDSTRING, 0, reinterpret_cast<ZphnParam>(lines[i].c_str()));
      api.SENDCONTROLMSG(list, ZPHN_LB_SETITEMDATA, static_cast<uint32_t>(index), i);
    }
    state.PauseTiming();
    controls.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * c.entries);
}

BENCHMARK(BM_ReadLinesBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalogWithoutControls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillListBoxesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int result = zephyn::bench::runWithBaselines(argc, argv, {{"BM_LoadCatalog", "BM_ReadLinesBaseline", 3.0}});
  std::remove(capture().path.c_str());
  return result;
}
