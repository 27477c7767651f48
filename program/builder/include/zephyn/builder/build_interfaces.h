// build_interfaces.h: how the builder speaks to the person (question boxes) and shows its progress.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::builder {

// The program's question box: a title, a message and a button set such as "&Retry;&Cancel";
// the answer is the 1-based position of the chosen button.
class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual int ask(const std::string& title, const std::string& message, const std::string& buttons) = 0;
};

// The main window's progress text while a script is built.
class BuildProgress {
 public:
  virtual ~BuildProgress() = default;
  // forum: the current forum's name in capitals; step: two blanks and the section's name
  // with only its first letter in capitals ("  Go forum").
  virtual void showProgress(const std::string& forum, const std::string& step) = 0;
  virtual void clearProgress() = 0;
};

}  // namespace zephyn::builder
