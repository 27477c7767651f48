// UtilQues.h: the question box: a message under a title with one of the program's button sets.
#pragma once

#include "zephyn/shell/prompter.h"

#include <QDialog>

#include <string_view>

namespace zephyn::gui {

class UtilQues : public QDialog {
  Q_OBJECT
 public:
  // `buttons` is a set such as "&Yes;&No" (see button_sets.h); the first button is the default,
  // Escape gives the last one (the set's cancel or no).
  UtilQues(std::string_view title, std::string_view message, std::string_view buttons,
           shell::PromptIcon icon = shell::PromptIcon::None, QWidget* parent = nullptr);
  // The 1-based position of the pressed button (the last one when the box was closed).
  int answer() const { return answer_; }

 protected:
  void reject() override;

 private:
  int answer_ = 0;
  int count_ = 0;
};

// Shows the box modally and returns the answer.
int askQuestion(QWidget* parent, std::string_view title, std::string_view message, std::string_view buttons,
                shell::PromptIcon icon = shell::PromptIcon::None);

}  // namespace zephyn::gui
