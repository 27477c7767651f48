// list_sources.cpp: reading FORUMS.LST and ADDRESS.CFG into list lines.
#include "zephyn/lists/list_sources.h"

#include "zephyn/profile/profile_document.h"
#include "zephyn/lists/prime_list.h"
#include "zephyn/text/ascii.h"

namespace zephyn::lists {

namespace {

std::string cut(std::string_view text, size_t length) { return std::string(text.substr(0, length)); }

// Splits a line at its first '+': the title stands before it, then a one-word name, then the
// gateway. "Space Talk + SPACE 12" becomes title "Space Talk", name "SPACE" and gateway "12". A
// line with no '+', or with one at the very start, gives an empty string, which forumListLines
// drops.
std::string forumLine(std::string_view line) {
  size_t plus = line.find('+');
  if (plus == std::string_view::npos || plus == 0) return {};
  std::string_view title = text::trimView(line.substr(0, plus));
  std::string_view rest = text::trimView(line.substr(plus + 1));
  size_t blank = rest.find(' ');
  std::string_view name = rest.substr(0, blank);
  std::string_view gateway = blank == std::string_view::npos ? std::string_view() : text::trimView(rest.substr(blank));
  // The last field ends in a tab too, because columnOf takes a field without a tab after it for
  // missing.
  return cut(title, 30) + "\t" + cut(name, 20) + "\t" + cut(gateway, 3) + "\t";
}

// "^M" and "^J" stand for the line ends of a stored note.
std::string oneLine(std::string_view notes) {
  std::string out;
  for (size_t i = 0; i < notes.size(); ++i) {
    if (notes[i] == '^' && i + 1 < notes.size() && (notes[i + 1] == 'M' || notes[i + 1] == 'J')) {
      // A "^M^J" pair leaves a single blank: "a^M^Jb" becomes "a b", since "^J" finds the blank
      // that "^M" has just added.
      if (out.empty() || out.back() != ' ') out += ' ';
      ++i;
    } else {
      // A tab in the text would shift the columns of the finished line.
      out += notes[i] == '\t' ? ' ' : notes[i];
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> forumListLines(std::string_view content) {
  std::vector<std::string> lines;
  int rules = 0;
  for (std::string_view line : profile::splitLines(content)) {
    // Entries start after the second dashed line. With fewer than two of them nothing is read, and
    // the result is the single kNotAvailable line.
    if (rules < 2) {
      if (line.compare(0, 5, "-----") == 0) ++rules;
      continue;
    }
    std::string entry = forumLine(line);
    if (!entry.empty()) lines.push_back(std::move(entry));
  }
  if (lines.empty()) lines.emplace_back(kNotAvailable);
  return lines;
}

ForumChoice splitForumLine(std::string_view line) {
  return {std::string(columnOf(line, 0)), std::string(columnOf(line, 1)), std::string(columnOf(line, 2))};
}

std::vector<std::string> addressBookLines(std::string_view content) {
  std::vector<std::string> lines;
  bool inBook = false;
  for (std::string_view raw : profile::splitLines(content)) {
    std::string_view line = text::trimView(raw);
    if (!line.empty() && line.front() == '[') {
      // The test for ']' comes first, so a lone "[" does not reach size() - 2, which would wrap
      // round.
      inBook = line.back() == ']' && text::equalsNoCase(text::trimView(line.substr(1, line.size() - 2)), "Address Book");
      continue;
    }
    size_t eq = line.find('=');
    if (!inBook || line.empty() || line.front() == ';' || eq == std::string_view::npos) continue;
    std::string_view id = text::trimView(line.substr(0, eq)), value = text::trimView(line.substr(eq + 1));
    if (id.empty() || value.empty()) continue;
    size_t sep = value.find("@%@");
    std::string_view name = text::trimView(value.substr(0, sep));
    std::string_view notes = sep == std::string_view::npos ? std::string_view() : value.substr(sep + 3);
    lines.push_back(oneLine(name) + "\t" + oneLine(id) + "\t" + oneLine(notes) + "\t");
  }
  return lines;
}

}  // namespace zephyn::lists
