// sort_choices.h: the "Sort By " menu items of a list's columns and their shortcut letters.
#pragma once

#include "zephyn/shell/column_spec.h"

#include <string>
#include <string_view>
#include <vector>

namespace zephyn::lists {

struct SortChoice {
  std::string text;  // "Sort By " + the column title (without its "&")
  char letter = 0;   // the Ctrl shortcut's letter; 0 when every letter of the title is taken
};

// One item per column: the letter marked with "&" in the title, else the first letter of
// A..Z that occurs in the title (any case) and is not taken yet. Letters in `taken` belong to
// the window's other shortcuts.
std::vector<SortChoice> sortChoices(const std::vector<shell::Column>& columns, std::string_view taken);

}  // namespace zephyn::lists
