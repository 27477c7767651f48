// entry_find.cpp: searching an entry's text for the find text, and the message when it is not found.
#include "zephyn/lists/entry_find.h"

#include "zephyn/text/ascii.h"
#include "zephyn/text/latin1.h"

namespace zephyn::lists {

bool holdsText(std::string_view text, std::string_view needle, bool caseSensitive) {
  if (needle.empty()) return false;
  return caseSensitive ? text.find(needle) != std::string_view::npos
                       : text::findNoCase(text, needle) != std::string_view::npos;
}

// The find text is the entries' bytes; the message is read as UTF-8.
std::string textNotFoundMessage(std::string_view text) {
  return "'" + text::utf8FromLatin1(text) + "'\n\nText Not Found!";
}

}  // namespace zephyn::lists
