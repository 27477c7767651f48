// entry_find.h: "&Find..." over the list's entries: whether an entry's text holds the text, and the message when none does.
#pragma once

#include <string>
#include <string_view>

namespace zephyn::lists {

// Whether the text holds the needle, with regard to case or without (ASCII).
bool holdsText(std::string_view text, std::string_view needle, bool caseSensitive);

// "'" + text + "'", two line ends and "Text Not Found!" (under the title "Find").
std::string textNotFoundMessage(std::string_view text);

}  // namespace zephyn::lists
