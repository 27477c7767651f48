// render_bench.cpp: the terminal window's screen showing a recorded 16 MB ANSI stream, against libvterm alone
// consuming the same stream (the display must never be what limits a line).
#include "baseline_report.h"
#include "zephyn/gui/CommText.h"
#include "zephyn/terminal/screen.h"

#include <QApplication>

#include <vterm.h>

#include <cstdio>
#include <string>

namespace {

constexpr size_t kStreamSize = 16u << 20;
// What the engine hands the screen at once: one read of the line, up to the receive buffer's size.
constexpr size_t kPiece = 16384;

// A host's ANSI output as a session records it: coloured and bold text, lines that scroll, cursor moves,
// clears of the screen and of lines. The same bytes every run.
const std::string& recordedStream() {
  static const std::string stream = [] {
    std::string s;
    s.reserve(kStreamSize + 256);
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    const char* words[] = {"forum", "message", "library", "download", "section", "Writers'", "Workshop", "reply",
                           "CompuServe", "thread", "#: 1206", "S3/Contests", "Sb: Re: Your lighthouse story"};
    int line = 0;
    while (s.size() < kStreamSize) {
      unsigned r = next() >> 8;
      if (line % 500 == 499) s += "\x1b[2J\x1b[H";
      if (r % 7 == 0) s += "\x1b[" + std::to_string(31 + r % 7) + "m";
      if (r % 11 == 0) s += "\x1b[1m";
      if (r % 13 == 0) s += "\x1b[" + std::to_string(1 + r % 24) + ";" + std::to_string(1 + r % 70) + "H";
      int length = 20 + static_cast<int>(r % 55);
      std::string text;
      while (static_cast<int>(text.size()) < length) text += std::string(words[next() % 13]) + " ";
      s += text.substr(0, length);
      if (r % 5 == 0) s += "\x1b[K";
      s += "\x1b[0m\r\n";
      ++line;
    }
    s.resize(kStreamSize);
    return s;
  }();
  return stream;
}

void BM_LibvtermAlone(benchmark::State& state) {
  const std::string& stream = recordedStream();
  for (auto _ : state) {
    VTerm* vt = vterm_new(25, 80);
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    for (size_t at = 0; at < stream.size(); at += kPiece)
      vterm_input_write(vt, stream.data() + at, std::min(kPiece, stream.size() - at));
    vterm_free(vt);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

// Through the program's ANSI screen into the window's widget, which repaints the rows each piece changed
// once the window's events run, as they do between two reads of the line.
void BM_ScreenRenderedInWindow(benchmark::State& state) {
  const std::string& stream = recordedStream();
  for (auto _ : state) {
    std::unique_ptr<zephyn::terminal::Screen> screen = zephyn::terminal::makeScreen(zephyn::terminal::Emulation::Ansi);
    zephyn::gui::CommText widget;
    widget.resize(800, 500);
    screen->onChange([&widget](zephyn::terminal::RowRange rows) { widget.rowsChanged(rows.first, rows.last); });
    widget.setScreen(screen.get());
    widget.show();
    QCoreApplication::processEvents();
    widget.resetPaintedRowCount();
    for (size_t at = 0; at < stream.size(); at += kPiece) {
      screen->write(std::string_view(stream).substr(at, kPiece));
      QCoreApplication::processEvents();
    }
    state.counters["rows_painted"] = widget.paintedRowCount();
    widget.setScreen(nullptr);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

BENCHMARK(BM_LibvtermAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ScreenRenderedInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  // At least half as fast as libvterm alone: the rendered time at most twice libvterm's.
  return zephyn::bench::runWithBaselines(argc, argv, {{"BM_ScreenRenderedInWindow/iterations:3/real_time", "BM_LibvtermAlone/iterations:3/real_time", 2.0}});
}
