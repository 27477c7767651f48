// sort_choices.cpp: the sort menu items and their letters.
#include "zephyn/lists/sort_choices.h"

#include "zephyn/text/ascii.h"

namespace zephyn::lists {

std::vector<SortChoice> sortChoices(const std::vector<shell::Column>& columns, std::string_view taken) {
  std::string used = text::upperCase(taken);
  std::vector<SortChoice> choices;
  for (const shell::Column& column : columns) {
    SortChoice choice{"Sort By " + column.title, text::asciiUpper(column.accelerator)};
    std::string title = text::upperCase(column.title);
    for (char c = 'A'; choice.letter == 0 && c <= 'Z'; ++c)
      if (title.find(c) != std::string::npos && used.find(c) == std::string::npos) choice.letter = c;
    if (choice.letter) used += choice.letter;
    choices.push_back(std::move(choice));
  }
  return choices;
}

}  // namespace zephyn::lists
