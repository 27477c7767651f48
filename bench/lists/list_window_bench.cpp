// list_window_bench.cpp: the list window opened on 100,000 catalog entries against the catalog load alone, and a column sort from its menu against LBSORT alone.
#include "baseline_report.h"
#include "catalog_capture.h"
#include "catalog_controls.h"

#include "zephyn/controls/combo_box.h"
#include "zephyn/controls/list_box.h"
#include "zephyn/gui/W2XForm.h"
#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/scripted_prompter.h"
#include "zephyn/store/download_marks.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace zephyn;

constexpr int kEntries = 100000;
constexpr int kLibraries = 10;
// Libraries 1 to 10, as a service numbers them: the entries of a library 0 could not be read back
// for the description, and the window would skip that work.
constexpr int kFirstLibrary = 1;
constexpr uint16_t kLibraryCount = kFirstLibrary + kLibraries;  // the loader's table: a list box per number

// A program directory with the catalog, its marks and its library names.
struct Forum {
  bench::Capture capture = bench::writeCatalogCapture("list-window-bench", kEntries, kLibraries, kFirstLibrary);
  std::string directory = capture.path + ".d";
  lists::ListFiles files;
  Forum() {
    std::filesystem::create_directories(directory);
    files.forumName = "BENCH";
    files.catalog = capture.path;
    files.downloadMarks = directory + "/BENCH.LXR";
    files.sectionNames = directory + "/BENCH.SEC";
    store::writeDownloadMarks(files.downloadMarks, capture.marks);
    std::string names = "LIB:\r\n";
    for (int i = kFirstLibrary; i < kLibraryCount; ++i)
      names += (i < 10 ? "0" : "") + std::to_string(i) + " Library number " + std::to_string(i) + "\r\n";
    std::ofstream(files.sectionNames, std::ios::binary) << names;
  }
  ~Forum() {
    std::filesystem::remove_all(directory);
    std::filesystem::remove(capture.path);
  }
};

Forum& forum() {
  static Forum f;  // removed with its files at exit
  return f;
}

// The catalog load alone: W20LOADCATALOG into a list box per library, with the marks.
void BM_CatalogLoad(benchmark::State& state) {
  const Forum& f = forum();
  for (auto _ : state) {
    state.PauseTiming();
    auto controls = std::make_unique<testing::CatalogControls>(kLibraryCount);
    state.ResumeTiming();
    int32_t n = host::lib().W20LOADCATALOG(f.capture.path.c_str(), kLibraryCount, controls->table.data(),
                                           controls->flags.data(),
                                           static_cast<uint16_t>(f.capture.marks.size()), f.capture.marks.data());
    if (n != kEntries) state.SkipWithError("the loader did not list every entry");
    state.PauseTiming();
    controls.reset();
    state.ResumeTiming();
  }
}

// The window opened and shown: marks read, library names, the load, the sort by the saved
// column, the item model and the first paint.
void BM_OpenWindow(benchmark::State& state) {
  Forum& f = forum();
  shell::ProgramSettings settings(f.directory);
  shell::ScriptedPrompter prompter;
  for (auto _ : state) {
    auto window = gui::W2XForm::open(lists::ListMode::Catalog, f.files, settings, prompter);
    if (!window) return state.SkipWithError("the window did not open");
    window->show();
    QApplication::processEvents();
    state.PauseTiming();
    if (window->findChild<QLabel*>("DescriptionHeading")->text().isEmpty())
      return state.SkipWithError("the current entry's description was not shown");
    window.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

// LBSORT alone: one list box of every entry, sorted by size after it was sorted by name.
void BM_LbSortAlone(benchmark::State& state) {
  const Forum& f = forum();
  controls::ListBoxModel list(controls::ListBoxModel::Selection::Multiple);
  host::ScopedControl handle(host::runtime().controls, list);
  std::vector<HostControl> table(kLibraryCount + 2, handle);
  controls::ComboBoxModel combo;
  host::ScopedControl comboHandle(host::runtime().controls, combo);
  table[kLibraryCount + 1] = comboHandle;
  std::vector<int16_t> flags(kLibraryCount, 0);
  host::lib().W20LOADCATALOG(f.capture.path.c_str(), kLibraryCount, table.data(), flags.data(), 0, nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    host::lib().LBSORT(handle, 0, 0, 256);
    state.ResumeTiming();
    host::lib().LBSORT(handle, 1, 4, 256);
  }
}

// The same sort chosen from the window's menu: every library's run sorted, the view refreshed.
void BM_MenuSort(benchmark::State& state) {
  Forum& f = forum();
  shell::ProgramSettings settings(f.directory);
  shell::ScriptedPrompter prompter;
  auto window = gui::W2XForm::open(lists::ListMode::Catalog, f.files, settings, prompter);
  if (!window) return state.SkipWithError("the window did not open");
  window->show();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    window->menuAction("actionSortBy0")->trigger();
    QApplication::processEvents();
    state.ResumeTiming();
    window->menuAction("actionSortBy1")->trigger();
    QApplication::processEvents();
  }
  settings.writeProgramOption("W20SortBy", std::nullopt);
}

BENCHMARK(BM_CatalogLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LbSortAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuSort)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
  QApplication app(argc, argv);
  int result = zephyn::bench::runWithBaselines(
      argc, argv, {{"BM_OpenWindow", "BM_CatalogLoad", 1.5}, {"BM_MenuSort", "BM_LbSortAlone", 1.2}});
  return result;
}
