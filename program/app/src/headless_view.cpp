// headless_view.cpp: printing what the terminal window would show.
#include "headless_view.h"
#include "terminal_safe.h"

namespace zephyn::app {

void HeadlessView::stateWord(const std::string& word) { std::fprintf(out_, "[%s]\n", terminalSafe(word).c_str()); }

void HeadlessView::status(const std::string& text) {
  if (text.empty() || text == lastStatus_) return;
  lastStatus_ = text;
  std::fprintf(out_, "  %s\n", terminalSafe(text).c_str());
  std::fflush(out_);
}

void HeadlessView::errorBox(const std::string& title, const std::string& message) {
  std::fprintf(out_, "%s:\n%s\n", terminalSafe(title).c_str(), terminalSafe(message).c_str());
}

namespace {

// The transfer reports itself once before the host has named the file ("Downloading: "): there
// is nothing to tell yet.
bool fileNamed(const std::string& title) {
  const size_t colon = title.rfind(':');
  const size_t name = title.find_first_not_of(' ', colon == std::string::npos ? 0 : colon + 1);
  return name != std::string::npos;
}

}  // namespace

void HeadlessView::transferProgress(const online::TransferView& p) {
  if (!fileNamed(p.title)) return;
  // A line per tenth of each file is enough for a log; the end once (the transfer reports it
  // again as it closes the file).
  if (p.title != lastTransfer_) {
    lastTransfer_ = p.title;
    lastPercent_ = kNone;
  }
  if (p.percent / 10 == lastPercent_ / 10 && (p.percent != 100 || lastPercent_ == 100)) return;
  lastPercent_ = p.percent;
  std::fprintf(out_, "  %s: %d%% (%llu of %llu bytes)\n", terminalSafe(p.title).c_str(), p.percent,
               static_cast<unsigned long long>(p.bytes), static_cast<unsigned long long>(p.fileSize));
}

std::optional<prompt::FileAnswer> HeadlessView::chooseFile(const prompt::FileRequest& request) {
  std::fprintf(out_, "%s: no file can be chosen in a headless session\n", terminalSafe(request.title).c_str());
  return std::nullopt;
}

int HeadlessView::ask(std::string_view title, std::string_view text, std::string_view, prompt::PromptIcon) {
  std::fprintf(out_, "%s: %s (no answer in a headless session)\n", terminalSafe(std::string(title)).c_str(),
               terminalSafe(std::string(text)).c_str());
  return 0;
}

}  // namespace zephyn::app
