// window_prompter.h: the cores' Prompter answered with the program's question box and file dialog.
#pragma once

#include "zephyn/shell/prompter.h"

class QWidget;

namespace zephyn::gui {

class WindowPrompter : public shell::Prompter {
 public:
  explicit WindowPrompter(QWidget* parent) : parent_(parent) {}
  int ask(std::string_view title, std::string_view message, std::string_view buttons, shell::PromptIcon icon) override;
  std::optional<shell::FileAnswer> chooseFile(const shell::FileRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace zephyn::gui
