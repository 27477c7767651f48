// main_window_bench.cpp: the main window with 1,092 forums and 32 views, from start to shown and on a view
// switch, against the cores' own load of the same files (forum table, view list, the view's members).
#include "baseline_report.h"

#include "zephyn/gui/W11Form.h"
#include "zephyn/gui/desktop_context.h"
#include "zephyn/shell/forum_definition.h"
#include "zephyn/shell/forum_state.h"
#include "zephyn/shell/forum_table.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/settings_keys.h"
#include "zephyn/shell/views.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace zephyn;

// Times the main window's start and its view switches beside the same forum and view work done by
// the cores without a window. The benchmarks share one generated program directory, made on the
// first call of home() and deleted at exit. main prepares the Qt environment and the QApplication
// first, because the window benchmarks cannot run without them, and then names the window and core
// benchmarks to be compared.
constexpr int kForums = 1092;
constexpr int kUserViews = 28;  // with the four built-in ones, 32

// A program directory made from the demo with the largest table and the most views.
struct BigHome {
  std::string path;
  BigHome() {
    namespace fs = std::filesystem;
    const char* tmp = std::getenv("TMPDIR");
    // The process id keeps runs that go on at the same time in separate directories.
    path = std::string(tmp && *tmp ? tmp : "/tmp") + "/zephyn-main-window-bench-" + std::to_string(getpid());
    fs::remove_all(path);
    fs::copy(fs::path(ZEPHYN_SOURCE_DIR) / "demo", path, fs::copy_options::recursive);
    std::ofstream forums(path + "/FORUMS.INI", std::ios::binary);
    // Both multipliers share no factor with 1092, so the remainders take each value from 0 to 1091
    // once, in scattered order, and the file is not already sorted by title. For i = 1 the section
    // is F10275X1 and the title has number 823.
    for (int i = 0; i < kForums; ++i)
      forums << "[F" << 10000 + (i * 7919) % kForums << "X" << i << "]\nTitle=Forum number " << (i * 4099) % kForums
             << " of the big table\nReadNewSections=1,2\nActions=JOIN\n\n";
    std::ofstream views(path + "/VIEWS.INI", std::ios::binary);
    for (int v = 0; v < kUserViews; ++v) {
      views << "[View " << v << "]\nCreatedOn=01-01-2026\n";
      // The key repeats the section name formula used for FORUMS.INI, so the two must change
      // together. The step is 2, 3 or 4 depending on the view: view 0 takes every second forum
      // (546 of them), view 1 every third from forum 1 (364).
      for (int i = v; i < kForums; i += 2 + v % 3) views << "F" << 10000 + (i * 7919) % kForums << "X" << i << "=\n";
    }
    shell::ProgramSettings settings(path);
    settings.write(settings.settingsPath(), "Pgm Options", "MaxNumberOfForums", std::to_string(kForums));
    settings.write(settings.settingsPath(), "Pgm Options", "MaxNumberOfViews", "32");
    // BM_WindowStartToShown expects a row for every forum, so the start view must be the one that
    // holds them all.
    settings.write(settings.settingsPath(), "Pgm Options", "CurrentView", "@Forums...ALL");
    settings.write(settings.settingsPath(), "User Buttons", "W11ShowGrid", "0");
  }
  ~BigHome() { std::filesystem::remove_all(path); }
};

// main makes the first call before the benchmarks run, so building the directory is not part of a
// measured time.
const BigHome& home() {
  static BigHome h;
  return h;
}

// The cores alone: the forum table from FORUMS.INI with each forum's files probed, the view list,
// and the members of the view shown.
void BM_CoreLoad(benchmark::State& state) {
  gui::DesktopContext context(home().path);
  context.configuration.loadAll(home().path + "/ZPHNUSER.CFG");
  size_t shown = 0;
  for (auto _ : state) {
    // The stores and the table are made anew in each round, so no round begins with a table that
    // is already filled.
    shell::ForumStore store(context.settings);
    const shell::Configuration& c = context.configuration;
    shell::ForumFilesOnDisk files(home().path,
                                  {c.directories.controlFiles, c.directories.messageFiles, c.directories.downloadFiles},
                                  store.forumDirectoriesOn());
    shell::ForumTable table;
    table.load(store, files, kForums, shell::ForumOrder::ByTitle);
    shell::ViewStore views(context.settings);
    std::vector<std::string> list = views.viewList(32);
    shown = shell::viewMembers(shell::views::kAll, table, views).size();
    benchmark::DoNotOptimize(list);
  }
  if (shown != static_cast<size_t>(kForums)) state.SkipWithError("the core did not load every forum");
}

// The context and the configuration are made inside the loop, so their cost counts as part of the
// start.
void BM_WindowStartToShown(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) {
    gui::DesktopContext context(home().path);
    context.configuration.loadAll(home().path + "/ZPHNUSER.CFG");
    gui::W11Form window(context);
    window.load();
    window.show();
    // show() leaves layout and painting to the event loop; this turn brings them into the measured
    // time.
    QApplication::processEvents();
    // The list is found by its object name, so a rename in the window has to be followed here.
    rows = window.findChild<QListView*>("IconTable")->model()->rowCount();
  }
  if (rows != kForums) state.SkipWithError("the window did not show every forum");
}

// Only the member lookup is timed; the table is loaded once before the loop. The names run from
// View 0 to View 27 and then start again, matching the sections BigHome wrote.
void BM_CoreViewSwitch(benchmark::State& state) {
  gui::DesktopContext context(home().path);
  shell::ForumStore store(context.settings);
  shell::ForumFilesOnDisk files(home().path, {}, false);
  shell::ForumTable table;
  table.load(store, files, kForums, shell::ForumOrder::ByTitle);
  shell::ViewStore views(context.settings);
  int v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(shell::viewMembers("View " + std::to_string(v % kUserViews), table, views));
    ++v;
  }
}

// The switch in both table styles: titles only (0), icons with titles (1). With `painted` the
// event turn that lays out and paints the new rows is part of it; without, the window's own
// work alone (the members, the model's rows, the selection), to tell the two apart.
void switchViews(benchmark::State& state, bool icons, bool painted) {
  gui::DesktopContext context(home().path);
  context.configuration.loadAll(home().path + "/ZPHNUSER.CFG");
  // The style is set before the window is made, so the window loads with it.
  context.settings.set(shell::settings::kDisplayIcons, icons);
  gui::W11Form window(context);
  window.load();
  window.show();
  QApplication::processEvents();
  auto* list = window.findChild<QComboBox*>("ViewList");
  int v = 0;
  for (auto _ : state) {
    // The first four entries are the built-in views, so v = 0 picks entry 4, v = 27 entry 31, and
    // v = 28 entry 4 again.
    const int index = 4 + v % kUserViews;
    list->setCurrentIndex(index);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand.
    emit list->activated(index);
    if (painted) QApplication::processEvents();
    ++v;
  }
  // Events still pending from the unpainted variant are handled here, outside the timed loop.
  QApplication::processEvents();
  if (window.shownForums().empty()) state.SkipWithError("the views showed no forum");
}

void BM_WindowViewSwitch(benchmark::State& state) { switchViews(state, state.range(0) != 0, true); }
void BM_WindowViewSwitchBeforePaint(benchmark::State& state) { switchViews(state, state.range(0) != 0, false); }

BENCHMARK(BM_CoreLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_WindowStartToShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_CoreViewSwitch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_WindowViewSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_WindowViewSwitchBeforePaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the QApplication is constructed, so this must come first. Offscreen
  // lets the benchmark run without a display, and a value already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Points the configuration directory into the temporary home, away from the user's own settings.
  if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")) qputenv("XDG_CONFIG_HOME", QByteArray(home().path.c_str()) + "/config");
  QApplication app(argc, argv);
  std::printf("main window bench: %d forums, %d views, in %s\n", kForums, kUserViews + 4, home().path.c_str());
  // The library adds these parts to the names of benchmarks registered with Repetitions(3) and
  // UseRealTime(), after any argument, as in BM_WindowViewSwitch/0/repeats:3/real_time. A change
  // to the registrations must be made here too.
  const char* suffix = "/repeats:3/real_time";
  auto name = [suffix](const char* bm) { return std::string(bm) + suffix; };
  return bench::runWithBaselines(argc, argv, {{name("BM_WindowStartToShown"), name("BM_CoreLoad"), 2.0},
                                              {name("BM_WindowViewSwitch/0"), name("BM_CoreViewSwitch"), 2.0},
                                              {name("BM_WindowViewSwitch/1"), name("BM_CoreViewSwitch"), 2.0},
                                              {name("BM_WindowViewSwitchBeforePaint/0"), name("BM_CoreViewSwitch"), 2.0},
                                              {name("BM_WindowViewSwitchBeforePaint/1"), name("BM_CoreViewSwitch"), 2.0}});
}
