// sorting_bench.cpp: LBSORT of a 100,000-file catalog by size, date and file type and of ten libraries by name, against std::sort of the same keys taken out beforehand, and the star-heavy wildcard case.
#include "baseline_report.h"
#include "standard_messages_only.h"

#include "zephyn/controls/list_box.h"
#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using zephyn::controls::ListBoxModel;
namespace host = zephyn::host;

constexpr int kFiles = 100000;
const char* const kExtensions[] = {"ZIP", "ARC", "TXT", "EXE", "DOC", "GIF", "LZH", "PAK", "COM", "BAS"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct CatalogEntry {
  std::string line;
  uint16_t sizeKey;      // the size column's value
  uint16_t dateKey;      // the date column's DateWord
  std::string typeKey;   // extension then name, upper case, cut as LBSORT cuts it
};

// Catalog lines as the catalog loader writes them: name, size, date, title, each
// followed by a TAB.
std::vector<CatalogEntry> makeCatalog() {
  std::mt19937 random(1992);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<CatalogEntry> catalog;
  catalog.reserve(kFiles);
  for (int i = 0; i < kFiles; ++i) {
    std::string name;
    for (int k = 0, n = 3 + pick(6); k < n; ++k) name += static_cast<char>('A' + pick(26));
    const char* extension = kExtensions[pick(10)];
    int size = 1 + pick(2000), day = 1 + pick(28), month = 1 + pick(12), year = 88 + pick(8);
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%s-%02d", day, kMonths[month - 1], year);
    std::string title = "Utility number " + std::to_string(pick(100000)) + " for the PC";
    CatalogEntry e;
    e.line = name + "." + extension + "\t" + std::to_string(size) + "K\t" + date + "\t" + title + "\t";
    e.sizeKey = static_cast<uint16_t>(size);
    e.dateKey = static_cast<uint16_t>((year << 9) | (month << 5) | day);
    e.typeKey = (std::string(extension) + name).substr(0, 9);  // width 13
    catalog.push_back(std::move(e));
  }
  return catalog;
}

const std::vector<CatalogEntry>& catalog() {
  static const std::vector<CatalogEntry> c = makeCatalog();
  return c;
}

void fillList(ListBoxModel& list) {
  list.clear();
  for (int i = 0; i < kFiles; ++i) list.setData(list.add(catalog()[i].line), static_cast<uint32_t>(i));
}

// LBSORT as the list window calls it; the list is filled again, untimed, before each sort.
// The model sorts itself, or (throughMessages) is reached only by the standard messages.
void sortList(benchmark::State& state, int16_t column, int16_t type, int16_t width, bool throughMessages = false) {
  const host::LibraryApi& api = host::lib();
  ListBoxModel list(ListBoxModel::Selection::Multiple);
  zephyn::testing::StandardMessagesOnly plain(list);
  host::ScopedControl handle(host::runtime().controls, throughMessages ? static_cast<zephyn::controls::Control&>(plain)
                                                                       : static_cast<zephyn::controls::Control&>(list));
  for (auto _ : state) {
    state.PauseTiming();
    fillList(list);
    state.ResumeTiming();
    api.LBSORT(handle, column, type, width);
  }
  if (throughMessages ? list.redrawOffCount() == 0 : list.redrawOffCount() != 0)
    state.SkipWithError("the sort did not take the path it was meant to");
  state.SetItemsProcessed(state.iterations() * kFiles);
}

template <typename Key>
void sortKeys(benchmark::State& state, Key CatalogEntry::*key) {
  std::vector<Key> keys;
  for (auto _ : state) {
    state.PauseTiming();
    keys.clear();
    for (const CatalogEntry& e : catalog()) keys.push_back(e.*key);
    state.ResumeTiming();
    std::sort(keys.begin(), keys.end());
    benchmark::DoNotOptimize(keys.data());
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_LbSortBySize(benchmark::State& state) { sortList(state, 1, 3, 2); }
void BM_StdSortSizeKeys(benchmark::State& state) { sortKeys(state, &CatalogEntry::sizeKey); }
void BM_LbSortByDate(benchmark::State& state) { sortList(state, 2, 6, 2); }
void BM_StdSortDateKeys(benchmark::State& state) { sortKeys(state, &CatalogEntry::dateKey); }
void BM_LbSortByFileType(benchmark::State& state) { sortList(state, 0, 10, 13); }
void BM_StdSortFileTypeKeys(benchmark::State& state) { sortKeys(state, &CatalogEntry::typeKey); }

// Type 8 reads and refills without sorting: what reaching the items costs by itself, in
// place and through the messages.
void BM_LbSortReadAndRefillOnly(benchmark::State& state) { sortList(state, 1, 8, 2); }
void BM_LbSortReadAndRefillThroughMessages(benchmark::State& state) { sortList(state, 1, 8, 2, true); }
// The same sorts through the standard messages, for a control that is not our model.
void BM_LbSortBySizeThroughMessages(benchmark::State& state) { sortList(state, 1, 3, 2, true); }
void BM_LbSortByDateThroughMessages(benchmark::State& state) { sortList(state, 2, 6, 2, true); }
BENCHMARK(BM_LbSortReadAndRefillOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LbSortReadAndRefillThroughMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LbSortBySizeThroughMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LbSortByDateThroughMessages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LbSortBySize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortSizeKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LbSortByDate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortDateKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LbSortByFileType)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortFileTypeKeys)->Unit(benchmark::kMillisecond);

// The sort the list window makes at its open: ten libraries of 10,000 entries each, every one
// sorted by its name (column 0, text, width 256) from the order the catalog listed them in.
// The names are the catalog's file-name form, as the window benchmark's generated catalog has them.
constexpr int kLibraries = 10;
constexpr int kPerLibrary = 10000;

std::string libraryLine(int i) {
  return "FILE" + std::to_string(i) + (i % 2 ? ".ZIP" : ".TXT") + "\t" + std::to_string(1 + i % 900) + "K\t" +
         std::to_string(1 + i % 28) + "-" + kMonths[i % 12] + "-" + std::to_string(88 + i % 8) + "\tUtility number " +
         std::to_string(i) + "\t";
}

const std::vector<std::string>& libraryLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> l;
    for (int i = 0; i < kLibraries * kPerLibrary; ++i) l.push_back(libraryLine(i));
    return l;
  }();
  return lines;
}

void BM_LbSortByNameOfTenLibraries(benchmark::State& state) {
  const host::LibraryApi& api = host::lib();
  const std::vector<std::string>& lines = libraryLines();
  std::vector<std::unique_ptr<ListBoxModel>> lists;
  std::vector<std::unique_ptr<host::ScopedControl>> handles;
  for (int l = 0; l < kLibraries; ++l) {
    lists.push_back(std::make_unique<ListBoxModel>(ListBoxModel::Selection::Multiple));
    handles.push_back(std::make_unique<host::ScopedControl>(host::runtime().controls, *lists.back()));
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& list : lists) list->clear();
    for (int i = 0; i < kLibraries * kPerLibrary; ++i) {
      ListBoxModel& list = *lists[static_cast<size_t>(i % kLibraries)];
      list.setData(list.add(lines[static_cast<size_t>(i)]), static_cast<uint32_t>(i));
    }
    state.ResumeTiming();
    for (auto& handle : handles) api.LBSORT(*handle, 0, 0, 256);
  }
  if (lists[0]->redrawOffCount() != 0) state.SkipWithError("the sort did not take the path it was meant to");
  state.SetItemsProcessed(state.iterations() * kLibraries * kPerLibrary);
}

// The same names taken out beforehand (already upper case, as keys are) and each library's std::sort of them.
void BM_StdSortNameKeysOfTenLibraries(benchmark::State& state) {
  std::vector<std::vector<std::string>> names(kLibraries);
  std::vector<std::vector<std::string>> keys(kLibraries);
  for (int i = 0; i < kLibraries * kPerLibrary; ++i) {
    const std::string& line = libraryLines()[static_cast<size_t>(i)];
    names[static_cast<size_t>(i % kLibraries)].push_back(line.substr(0, line.find('\t')));
  }
  for (auto _ : state) {
    state.PauseTiming();
    keys = names;
    state.ResumeTiming();
    for (std::vector<std::string>& k : keys) std::sort(k.begin(), k.end());
    benchmark::DoNotOptimize(keys.data());
  }
  state.SetItemsProcessed(state.iterations() * kLibraries * kPerLibrary);
}
BENCHMARK(BM_LbSortByNameOfTenLibraries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSortNameKeysOfTenLibraries)->Unit(benchmark::kMillisecond);

// 30 "*a" against 10,000 characters, matching and not: the recursive rule would not finish.
void BM_StarHeavyWildcard(benchmark::State& state) {
  std::string pattern;
  for (int i = 0; i < 30; ++i) pattern += "*a";
  std::string subject(10000, 'a');
  if (state.range(0) == 0) subject += "b";
  const host::LibraryApi& api = host::lib();
  for (auto _ : state) benchmark::DoNotOptimize(api.WCARD(pattern.c_str(), subject.c_str()));
}
BENCHMARK(BM_StarHeavyWildcard)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return zephyn::bench::runWithBaselines(argc, argv,
                                         {{"BM_LbSortBySize", "BM_StdSortSizeKeys", 3.0},
                                          {"BM_LbSortByDate", "BM_StdSortDateKeys", 3.0},
                                          {"BM_LbSortByFileType", "BM_StdSortFileTypeKeys", 3.0},
                                          {"BM_LbSortByNameOfTenLibraries", "BM_StdSortNameKeysOfTenLibraries", 0},
                                          {"BM_LbSortBySizeThroughMessages", "BM_StdSortSizeKeys", 0},
                                          {"BM_LbSortByDateThroughMessages", "BM_StdSortDateKeys", 0}});
}
