// build_interfaces.h: how the builder speaks to the person (question boxes) and shows its progress.
#pragma once

#include "zephyn/shell/prompter.h"

#include <string>
#include <string_view>

namespace zephyn::builder {

using shell::Prompter;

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
