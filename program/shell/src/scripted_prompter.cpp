// scripted_prompter.cpp: answering questions and file choices from a prepared queue.
#include "zephyn/shell/scripted_prompter.h"

#include "zephyn/shell/button_sets.h"

namespace zephyn::shell {

// Stands in for a user by taking answers and file choices from queues prepared beforehand. Each
// request is recorded before it is answered, so the questions asked can be examined afterwards.
int ScriptedPrompter::ask(std::string_view title, std::string_view message, std::string_view buttons, PromptIcon) {
  questions_.push_back({std::string(title), std::string(message), std::string(buttons)});
  int count = static_cast<int>(buttonCaptions(buttons).size());
  if (!answers_.empty()) {
    int answer = answerFor(buttons, answers_.front());
    answers_.pop_front();
    // An answer that gives no button number is used up all the same, and the question gets the
    // fallback.
    if (answer > 0) return answer;
  }
  // Button numbers start at 1. With three buttons a fallback of 2 is used, but 0 or 5 gives 3, the
  // last button.
  return fallback_ > 0 && fallback_ <= count ? fallback_ : count;
}

std::optional<FileAnswer> ScriptedPrompter::chooseFile(const FileRequest& request) {
  fileRequests_.push_back(request);
  if (files_.empty()) return std::nullopt;
  std::optional<FileAnswer> next = files_.front();
  files_.pop_front();
  return next;
}

}  // namespace zephyn::shell
