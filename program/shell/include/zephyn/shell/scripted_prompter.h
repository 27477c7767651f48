// scripted_prompter.h: a Prompter that answers from a queue and records what it was asked (tests, headless runs).
#pragma once

#include "zephyn/shell/prompter.h"

#include <deque>
#include <string>
#include <vector>

namespace zephyn::shell {

class ScriptedPrompter : public Prompter {
 public:
  struct Question {
    std::string title, message, buttons;
  };

  // Answers are given by caption ("&Yes" or "Yes"); a question with no answer left gets
  // `fallback` (0 = the last button, the usual cancel position; otherwise that position).
  void answer(std::string caption) { answers_.push_back(std::move(caption)); }
  void chooseNext(std::optional<FileAnswer> file) { files_.push_back(std::move(file)); }
  void setFallback(int position) { fallback_ = position; }

  int ask(std::string_view title, std::string_view message, std::string_view buttons,
          PromptIcon icon = PromptIcon::None) override;
  std::optional<FileAnswer> chooseFile(const FileRequest& request) override;

  const std::vector<Question>& questions() const { return questions_; }
  const std::vector<FileRequest>& fileRequests() const { return fileRequests_; }
  bool allAnswered() const { return answers_.empty() && files_.empty(); }

 private:
  std::deque<std::string> answers_;
  std::deque<std::optional<FileAnswer>> files_;
  std::vector<Question> questions_;
  std::vector<FileRequest> fileRequests_;
  int fallback_ = 0;
};

}  // namespace zephyn::shell
