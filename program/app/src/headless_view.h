// headless_view.h: the terminal window of a headless session: state words, status texts and errors on stdout.
#pragma once

#include "zephyn/online/engine_view.h"

#include <cstdio>
#include <string>

namespace zephyn::app {

class HeadlessView : public online::EngineView, public prompt::Prompter {
 public:
  explicit HeadlessView(std::FILE* out) : out_(out) {}
  void stateWord(const std::string& word) override;
  void status(const std::string& text) override;
  void errorBox(const std::string& title, const std::string& message) override;
  void transferProgress(const online::TransferView& progress) override;
  // Nobody answers: file choices are refused and questions get no button.
  std::optional<prompt::FileAnswer> chooseFile(const prompt::FileRequest& request) override;
  int ask(std::string_view title, std::string_view text, std::string_view buttons,
          prompt::PromptIcon icon = prompt::PromptIcon::None) override;

 private:
  std::FILE* out_;
  std::string lastStatus_;
  static constexpr int kNone = -10;  // in no tenth, not even the first
  int lastPercent_ = kNone;
  std::string lastTransfer_;  // the title of the transfer lastPercent_ belongs to
};

}  // namespace zephyn::app
