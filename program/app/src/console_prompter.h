// console_prompter.h: the question box of a headless run: the question goes to stderr, the answer is "cancel".
#pragma once

#include "zephyn/shell/prompter.h"

namespace zephyn::app {

// Nobody is there to answer: every question is shown and answered with its last button (the
// cancel position of the program's button sets; "&Ok" when it is the only one); files are
// never chosen.
class ConsolePrompter : public shell::Prompter {
 public:
  int ask(std::string_view title, std::string_view message, std::string_view buttons,
          shell::PromptIcon icon = shell::PromptIcon::None) override;
  std::optional<shell::FileAnswer> chooseFile(const shell::FileRequest& request) override;
};

}  // namespace zephyn::app
