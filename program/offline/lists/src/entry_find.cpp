// entry_find.cpp: searching an entry's text for the find text, and the message when it is not found.
#include "zephyn/lists/entry_find.h"

#include "zephyn/text/ascii.h"

namespace zephyn::lists {

bool holdsText(std::string_view text, std::string_view needle, bool caseSensitive) {
  if (needle.empty()) return false;
  return caseSensitive ? text.find(needle) != std::string_view::npos
                       : text::findNoCase(text, needle) != std::string_view::npos;
}

std::string textNotFoundMessage(std::string_view text) {
  return "'" + std::string(text) + "'\n\nText Not Found!";
}

}  // namespace zephyn::lists
