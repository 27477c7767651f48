// section_copier.cpp: copySection, the lookup, the progress text and the substituted lines.
#include "zephyn/builder/section_copier.h"

#include <algorithm>

#include "zephyn/text/ascii.h"

namespace zephyn::builder {

// Copies one template section into the script with its variables replaced, and shows its name as
// progress. An unknown name leaves a marker line in the script and raises the missing count, which
// ScriptBuilder compares around each step.
std::string progressStepText(std::string_view sectionName) {
  std::string step = "  ";
  // "READ MAIL" becomes "Read mail" after the two blanks.
  for (size_t i = 0; i < sectionName.size(); ++i)
    step += i == 0 ? text::asciiUpper(sectionName[i]) : text::asciiLower(sectionName[i]);
  return step;
}

void SectionCopier::showProgress(std::string_view name) {
  if (!progress_ || text::equalsNoCase(name, "PROLOG") || text::equalsNoCase(name, "EPILOG")) return;
  progress_->showProgress(text::upperCase(progressForum_), progressStepText(name));
}

void SectionCopier::copy(std::string_view name) {
  auto lines = template_.section(name);
  if (!lines) {
    script_.writeLine("; UNKNOWN FUNCTION--> " + std::string(name));
    // Counts every failed copy, whereas the list below holds each name once.
    ++missingCopies_;
    if (std::find(missing_.begin(), missing_.end(), name) == missing_.end()) missing_.emplace_back(name);
    return;
  }
  showProgress(name);
  for (std::string_view line : *lines) script_.writeLine(substituteScriptLine(line, values_));
}

}  // namespace zephyn::builder
