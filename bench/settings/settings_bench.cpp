// settings_bench.cpp: reading every key of a profile file one at a time (100, 1,000 and 10,000 keys) and
// building the automated script of the actions button for 100 and 1,000 forums; each step ten times
// larger may take at most twelve times as long (the smaller size is the baseline, measured in the same run).
#include "baseline_report.h"

#include "zephyn/builder/automated_script.h"
#include "zephyn/profile/profile.h"
#include "zephyn/shell/prompter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path scratch() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "zephyn-settings-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return dir;
}

std::string keyName(int i) { return "Key" + std::to_string(i); }

// A settings file of `keys` keys in one section, between two other sections, with a comment per 100 keys.
std::string keysFile(int keys) {
  fs::path path = scratch() / ("keys-" + std::to_string(keys) + ".ini");
  std::string text = "[Before]\r\nx=1\r\n\r\n[Keys]\r\n";
  for (int i = 0; i < keys; ++i) {
    if (i % 100 == 0) text += "; block " + std::to_string(i / 100) + "\r\n";
    text += keyName(i) + "=value of key " + std::to_string(i) + "\r\n";
  }
  text += "\r\n[After]\r\ny=2\r\n";
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

// A copy of the demo program directory whose FORUMS.INI defines `forums` forums, each with actions.
std::string programDirectory(int forums) {
  fs::path dir = scratch() / ("forums-" + std::to_string(forums));
  fs::copy(ZEPHYN_DEMO_DIR, dir, fs::copy_options::recursive);
  std::string text;
  for (int i = 0; i < forums; ++i) {
    std::string name = "F" + std::to_string(10000 + i);
    text += "[" + name + "]\r\nTitle=Forum number " + std::to_string(i) +
            "\r\nReadNewSections=1,2,3\r\nQuickScanSections=ALL\r\nActions=ReadNew,ScanHeaders\r\n\r\n";
  }
  std::ofstream(dir / "FORUMS.INI", std::ios::binary) << text;
  zephyn::profile::ProfileFile((dir / "Zephyn.INI").string()).write("Pgm Options", "MaxNumberOfForums", "1092");
  return dir.string();
}

const std::vector<int> kKeyCounts = {100, 1000, 10000};
const std::vector<int> kForumCounts = {100, 1000};
std::vector<std::string> keyFiles, programDirectories;

void keysReadOneAtATime(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  const std::string& path = keyFiles[state.range(1)];
  std::vector<std::string> names;
  for (int i = 0; i < keys; ++i) names.push_back(keyName(i));
  for (auto _ : state) {
    size_t total = 0;
    for (const std::string& name : names) total += zephyn::profile::ProfileFile(path).readString("Keys", name).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(keysReadOneAtATime)->Args({100, 0})->Args({1000, 1})->Args({10000, 2})->Unit(benchmark::kMillisecond);

struct Yes final : zephyn::shell::Prompter {
  int ask(std::string_view, std::string_view, std::string_view, zephyn::shell::PromptIcon) override { return 1; }
  std::optional<zephyn::shell::FileAnswer> chooseFile(const zephyn::shell::FileRequest&) override {
    return std::nullopt;
  }
};

void buildScriptActions(benchmark::State& state) {
  const std::string& dir = programDirectories[state.range(1)];
  zephyn::builder::SessionRequest request;
  request.button = zephyn::builder::SessionButton::Actions;
  request.scope = "VIEW";
  request.view = "[Forums...ALL]";
  Yes prompter;
  for (auto _ : state) {
    zephyn::builder::SessionBuild build = zephyn::builder::buildAutomatedScript(dir, request, prompter);
    if (!build.built || build.scope.size() != static_cast<size_t>(state.range(0))) {
      state.SkipWithError(("the script was not built for every forum: " + build.error).c_str());
      break;
    }
  }
}
BENCHMARK(buildScriptActions)->Args({100, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (int keys : kKeyCounts) keyFiles.push_back(keysFile(keys));
  for (int forums : kForumCounts) programDirectories.push_back(programDirectory(forums));
  // The files are read as the program meets a user's settings: written earlier, not in the instant
  // before (a file changed within the last 2 s is compared byte by byte on every read).
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  int result = zephyn::bench::runWithBaselines(
      argc, argv,
      {{"keysReadOneAtATime/1000/1", "keysReadOneAtATime/100/0", 12.0},
       {"keysReadOneAtATime/10000/2", "keysReadOneAtATime/1000/1", 12.0},
       {"buildScriptActions/1000/1", "buildScriptActions/100/0", 12.0}});
  std::error_code ignored;
  fs::remove_all(scratch(), ignored);
  return result;
}
