// session_bench.cpp: the same automated sessions against the simulated service at full speed, headless and
// in the terminal window on the offscreen platform: the ratio of their durations, and the longest time the
// window's events waited while the engine, which shares their thread, ran the session.
#include "baseline_report.h"
#include "simulated_service.h"
#include "zephyn/events/event_pump.h"
#include "zephyn/gui/TerminalWindow.h"
#include "zephyn/online/engine_view.h"
#include "zephyn/session/session_launcher.h"
#include "zephyn/shell/prompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The demo's actions (mail, four forums, the marked thread, the binary mail, a reply and a mail sent), and
// a script of the user's own that captures a 5,000-line message and downloads a 4 MB file.
enum class Kind { DemoActions, BigCaptureAndDownload };

struct Bench {
  std::string root, world;
  zephyn::testing::SimulatedService host;
  int runs = 0;

  Bench() {
    root = (fs::temp_directory_path() / ("zephyn-session-bench-" + std::to_string(::getpid()))).string();
    fs::remove_all(root);
    fs::create_directories(root);
    world = root + "/world";
    fs::copy(zephyn::testing::simulatedServiceWorld(), world, fs::copy_options::recursive);
    std::ofstream library(world + "/forums/WRITERS/library.txt", std::ios::app);
    library << "\nName: BENCH.BIN\nLibrary: 1\nOwner: 76701,250\nType: Bin\nDate: 02-Jan-95\nChanged: 15-Mar-95\n"
               "Count: 1\nTitle: Benchmark file\nKeywords: BENCH\nContent: random 4194304 7\n\nRandom bytes.\n.\n";
    std::ofstream messages(world + "/forums/WRITERS/messages.txt", std::ios::app);
    messages << "\nNumber: 1290\nSection: 1\nDate: 27-Mar-95  09:00:00\nFrom: Jane Writer 70000,111\nTo: All\n"
                "Subject: The whole manuscript\nParent: 0\n\n";
    for (int i = 1; i <= 5000; ++i) messages << "Line " << i << " of the manuscript, as long as a line of prose.\n";
    messages << ".\n";
  }
  ~Bench() {
    host.stop();
    fs::remove_all(root);
  }

  // A fresh copy of the demo for one session (a session changes its forums' marks and outboxes).
  std::string freshHome(Kind kind) {
    std::string home = root + "/home" + std::to_string(++runs);
    fs::copy(std::string(ZEPHYN_SOURCE_DIR) + "/demo", home, fs::copy_options::recursive);
    for (const char* data : {"MAIL.SND", "WRITERS.SND"}) {
      std::string from = std::string(ZEPHYN_SOURCE_DIR) + "/tests/e2e/data/" + data;
      if (fs::exists(from)) fs::copy_file(from, home + "/" + data, fs::copy_options::overwrite_existing);
    }
    if (kind == Kind::BigCaptureAndDownload)
      std::ofstream(home + "/BIG.SCR") << "GO CIS:WRITERS\n@READ &MESSAGEPATH\\WRITERS.MSG REA NEW\n@LIB 1\n"
                                          "@@DOWNLOAD BENCH.BIN &DOWNLOADPATH\\\nLOGOFF\n";
    host.stop();
    fs::remove(home + "/ttySIM");
    if (!host.start({"--pty", home + "/ttySIM", "--world", world, "--dial-ms", "10", "--guard-ms", "100"},
                    root + "/host.out", root + "/host.err"))
      std::abort();
    return home;
  }
};

Bench& bench() {
  static Bench b;
  return b;
}

zephyn::session::LaunchRequest requestFor(Kind kind, const std::string& home) {
  zephyn::session::LaunchRequest request;
  request.session.button = zephyn::builder::SessionButton::Actions;
  if (kind == Kind::BigCaptureAndDownload) request.script = home + "/BIG.SCR";
  return request;
}

// The view and the builder's prompter: the first button for the builder's questions, no error shown.
class Silent : public zephyn::online::EngineView, public zephyn::shell::Prompter {
 public:
  int ask(std::string_view, std::string_view, std::string_view, zephyn::shell::PromptIcon) override { return 1; }
  std::optional<zephyn::shell::FileAnswer> chooseFile(const zephyn::shell::FileRequest&) override { return std::nullopt; }
  void errorBox(const std::string&, const std::string&) override {}
};
// The engine's questions are refused (no button, no file).
class Refuse : public zephyn::prompt::Prompter {
 public:
  int ask(std::string_view, std::string_view, std::string_view, zephyn::prompt::PromptIcon) override { return 0; }
  std::optional<zephyn::prompt::FileAnswer> chooseFile(const zephyn::prompt::FileRequest&) override { return std::nullopt; }
};

void checkCompleted(benchmark::State& state, const zephyn::session::LaunchResult& r, Kind kind,
                    const std::string& home) {
  if (!r.outcome.completed) state.SkipWithError(("the session did not complete: " + r.outcome.errorMessage).c_str());
  std::error_code e;
  if (kind == Kind::BigCaptureAndDownload && fs::file_size(home + "/BENCH.BIN", e) != (4u << 20))
    state.SkipWithError("the 4 MB file was not downloaded whole");
}

void BM_SessionHeadless(benchmark::State& state) {
  Kind kind = static_cast<Kind>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::string home = bench().freshHome(kind);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    Silent silent;
    Refuse refuse;
    zephyn::events::HeadlessPump pump;
    zephyn::session::LaunchSetup setup;
    setup.view = &silent;
    setup.enginePrompter = &refuse;
    setup.prompter = &silent;
    setup.pump = &pump;
    zephyn::session::SessionLauncher launcher(home, setup);
    state.ResumeTiming();
    checkCompleted(state, launcher.run(requestFor(kind, home)), kind, home);
  }
}

void BM_SessionInTerminalWindow(benchmark::State& state) {
  Kind kind = static_cast<Kind>(state.range(0));
  double longestStallMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string home = bench().freshHome(kind);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    Silent silent;
    zephyn::gui::TerminalWindow window(home);
    // A timer of the window's thread: how late it fires is how long the window's events waited.
    QElapsedTimer sinceLast;
    qint64 longest = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
      if (sinceLast.isValid()) longest = std::max(longest, sinceLast.elapsed());
      sinceLast.restart();
    });
    probe.start(1);
    state.ResumeTiming();
    checkCompleted(state, window.runAutomated(requestFor(kind, home), silent), kind, home);
    state.PauseTiming();
    probe.stop();
    longestStallMs = std::max(longestStallMs, static_cast<double>(longest));
    window.close();
    state.ResumeTiming();
  }
  state.counters["longest_stall_ms"] = longestStallMs;
}

BENCHMARK(BM_SessionHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SessionInTerminalWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return zephyn::bench::runWithBaselines(argc, argv,
                                         {{"BM_SessionInTerminalWindow/0/iterations:3/real_time",
                                           "BM_SessionHeadless/0/iterations:3/real_time", 1.1},
                                          {"BM_SessionInTerminalWindow/1/iterations:3/real_time",
                                           "BM_SessionHeadless/1/iterations:3/real_time", 1.1}});
}
