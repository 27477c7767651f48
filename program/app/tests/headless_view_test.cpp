// headless_view_test.cpp: what a headless session prints of the host's texts: control characters and escape
// sequences in caret form, so that nothing the host sent acts on the terminal or the cron mail showing it.
#include "headless_view.h"
#include "terminal_safe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace zephyn::app {
namespace {

TEST(TerminalSafe, ControlCharactersBecomeCaretsAndTextStays) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain text, Umlaut \xe4 and 8-bit \x9b kept", "plain text, Umlaut \xe4 and 8-bit \x9b kept"},
      {"\x1b[2J\x1b]0;owned\x07", "^[[2J^[]0;owned^G"},
      {"over\rwrite", "over^Mwrite"},
      {"two\nlines\tand a tab", "two\nlines\tand a tab"},
      {std::string("nul\0del\x7f", 8), "nul^@del^?"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(terminalSafe(c.in), c.out) << c.in;
}

TEST(HeadlessView, EveryPrintedTextIsMadeHarmless) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  HeadlessView view(out);
  view.stateWord("FORUM\x1b[1m");
  view.status("ERROR: \x1b[2JX is unrecognized!");
  view.errorBox("Title\r", "Line one\nLine \x1b]2;two\x07");
  view.ask("Question\x1b", "Text\x08", "&Ok");
  std::rewind(out);
  std::string printed;
  char buffer[512];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) printed.append(buffer, n);
  std::fclose(out);
  EXPECT_EQ(printed.find('\x1b'), std::string::npos) << printed;
  EXPECT_EQ(printed.find('\r'), std::string::npos) << printed;
  EXPECT_NE(printed.find("[FORUM^[[1m]\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("  ERROR: ^[[2JX is unrecognized!\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Title^M:\nLine one\nLine ^[]2;two^G\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Question^[: Text^H"), std::string::npos) << printed;
}

std::string printedBy(const std::function<void(HeadlessView&)>& show) {
  std::FILE* out = std::tmpfile();
  HeadlessView view(out);
  show(view);
  std::rewind(out);
  std::string printed;
  char buffer[512];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) printed.append(buffer, n);
  std::fclose(out);
  return printed;
}

// A line per tenth of each file, and its end once, though the transfer reports the end twice; nothing
// for the report that opens a transfer before its file is named (it printed "Downloading: : 0% (0 of 0 bytes)").
TEST(HeadlessView, TransferProgressPrintsEachTenthAndTheEndOnce) {
  auto progress = [](const char* title, int percent, uint64_t bytes, uint64_t size) {
    online::TransferView p;
    p.title = title;
    p.percent = percent;
    p.bytes = bytes;
    p.fileSize = size;
    return p;
  };
  const std::string printed = printedBy([&](HeadlessView& v) {
    v.transferProgress(progress("Downloading: ", 0, 0, 0));
    v.transferProgress(progress("", 0, 0, 0));
    for (int percent : {0, 4, 10, 15, 100, 100}) v.transferProgress(progress("Downloading: A.ZIP", percent, 50ull * percent, 5000));
    v.transferProgress(progress("Downloading: B.TXT", 100, 35, 35));  // a small file: its end at once
    v.transferProgress(progress("Downloading: B.TXT", 100, 35, 35));
  });
  EXPECT_EQ(printed,
            "  Downloading: A.ZIP: 0% (0 of 5000 bytes)\n"
            "  Downloading: A.ZIP: 10% (500 of 5000 bytes)\n"
            "  Downloading: A.ZIP: 100% (5000 of 5000 bytes)\n"
            "  Downloading: B.TXT: 100% (35 of 35 bytes)\n");
}

}  // namespace
}  // namespace zephyn::app
