// pattern_form.h: the search pattern dialog's core: one pattern added, updated or deleted, with its checks.
#pragma once

#include "zephyn/shell/prompter.h"
#include "zephyn/store/search_patterns.h"

#include <string>
#include <string_view>
#include <vector>

namespace zephyn::shell {
class ProgramSettings;
}

namespace zephyn::lists {

enum class PatternAction { Add, Update, Delete };

// "Add (New)", "Update", "Delete".
std::string_view actionWord(PatternAction action);

// The libraries field as it is kept: trimmed, "NONE" (any case) made "ALL", blanks made ",",
// runs of "," one "," and no "," at either end ("3 5,,7" gives "3,5,7").
std::string normalizeLibraries(std::string_view text);

// "#Days" within: an optional minus sign and up to three digits (empty counts as 0).
bool validAge(std::string_view text);

// The "Scan:" choices: the type's name, " - " and its description from "CatScan Options" (the
// type's name and " - Library Description" when there is none).
std::vector<std::string> scanChoices(const shell::ProgramSettings* settings);

class PatternForm {
 public:
  // existing: the forum's pattern names, for the duplicate check on adding.
  PatternForm(PatternAction action, store::SearchPattern pattern, std::vector<std::string> existing);

  PatternAction action() const { return action_; }
  std::string caption() const;  // action word + " Pattern?"
  bool nameEditable() const { return action_ == PatternAction::Add; }
  bool readOnly() const { return action_ == PatternAction::Delete; }

  // The fields as the dialog shows them.
  std::string name, fileName, age, libraries, keywords;
  int scanType = 0;  // 0 "Full", 1 "Short"

  // "&Ok": the name is required ("Pattern Name"); adding a name that exists (any case) is
  // refused with "Duplicate Entry Found!"; an age that is not a number of days is refused.
  // False keeps the dialog open.
  bool confirm(shell::Prompter& prompter);
  store::SearchPattern result() const;

 private:
  PatternAction action_;
  store::SearchPattern original_;
  std::vector<std::string> existing_;
};

// The defaults of a new pattern.
store::SearchPattern newPattern();

}  // namespace zephyn::lists
