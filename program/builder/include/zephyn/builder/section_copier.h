// section_copier.h: copying one template section into the script with its variables substituted.
#pragma once

#include "zephyn/builder/build_interfaces.h"
#include "zephyn/builder/script_writer.h"
#include "zephyn/builder/template_file.h"
#include "zephyn/builder/template_variables.h"

#include <string>
#include <vector>
#include <string_view>

namespace zephyn::builder {

class SectionCopier {
 public:
  SectionCopier(const TemplateFile& tpl, ScriptWriter& script, BuildProgress* progress)
      : template_(tpl), script_(script), progress_(progress) {}

  VariableValues& values() { return values_; }
  void setForumForProgress(std::string forumName) { progressForum_ = std::move(forumName); }

  // Copies the section; a section the template lacks gives one "; UNKNOWN FUNCTION--> " line.
  void copy(std::string_view name);
  // The sections asked for that the template lacks, each once, in the order they were asked for.
  const std::vector<std::string>& missingSections() const { return missing_; }
  // Every copy of a section the template lacks, repeats included: a step that asked for one is not done.
  size_t missingCopies() const { return missingCopies_; }
  void forgetMissing() {
    missing_.clear();
    missingCopies_ = 0;
  }

 private:
  void showProgress(std::string_view name);

  const TemplateFile& template_;
  ScriptWriter& script_;
  BuildProgress* progress_;
  VariableValues values_;
  std::string progressForum_;
  std::vector<std::string> missing_;
  size_t missingCopies_ = 0;
};

// "  Go forum": two blanks, the first letter in capitals, the rest in small letters.
std::string progressStepText(std::string_view sectionName);

}  // namespace zephyn::builder
