// list_sources.h: the list lines of the modes that read a plain file: the forum list (FORUMS.LST) and the address book (ADDRESS.CFG).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephyn::lists {

inline constexpr std::string_view kNotAvailable = "[Not Available]";

// FORUMS.LST: every line up to and including the second that begins with "-----" is skipped;
// each later line is split at its first "+" (in the second column or later): the title before
// it, then the forum name and the gateway, split at the first blank. A line is the title cut to
// 30, the name to 20 and the gateway to 3 characters, each followed by a TAB. No forum line
// (or no file) gives the single line "[Not Available]".
std::vector<std::string> forumListLines(std::string_view content);

// The chosen forum list line split at its TABs.
struct ForumChoice {
  std::string title, forum, gateway;
};
ForumChoice splitForumLine(std::string_view line);

// ADDRESS.CFG, section "Address Book": one line per "user ID=name@%@notes" entry in file order
// (entries with an empty ID or value skipped): name, TAB, user ID, TAB, notes, TAB. The stored
// "^M" and "^J" of the notes are shown as blanks, since a list line holds one line.
std::vector<std::string> addressBookLines(std::string_view content);

}  // namespace zephyn::lists
