// option_lists.cpp: option-list items and the line-by-line reader of their sections.
#include "zephyn/shell/option_lists.h"

#include "zephyn/text/ascii.h"
#include "zephyn/profile/profile_document.h"

namespace zephyn::shell {

// Builds, splits, finds and reads the items of option lists. An item joins key and value, as in
// "9600 - fast", or is the key alone when the value is empty; storedValueOf takes the key back
// out, and findOptionItem compares only that part.
std::string optionListItem(std::string_view key, std::string_view value) {
  std::string k = text::trim(key), v = text::trim(value);
  return v.empty() ? k : k + " - " + v;
}

std::string storedValueOf(std::string_view item) {
  size_t dash = item.find(" - ");
  return text::trim(dash == std::string_view::npos ? item : item.substr(0, dash));
}

int findOptionItem(const std::vector<std::string>& items, std::string_view value) {
  std::string_view wanted = text::trimView(value);
  for (size_t i = 0; i < items.size(); ++i)
    if (text::equalsNoCase(storedValueOf(items[i]), wanted)) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> readOptionList(std::string_view content, std::string_view section) {
  std::vector<std::string> items;
  bool inside = false;
  for (std::string_view line : profile::splitLines(content)) {
    std::string_view t = text::trimView(line);
    if (t.empty() || t.front() == ';') continue;
    if (t.front() == '[') {
      // Reading ends at the next header, so a second section of the same name is not merged in.
      if (inside) break;
      auto name = profile::sectionNameOf(t);
      inside = name && text::equalsNoCase(*name, text::trimView(section));
      continue;
    }
    if (!inside) continue;
    size_t eq = t.find('=');
    // The first "=" splits the line, so a value may contain more of them; duplicate keys stay as
    // separate items in file order.
    if (eq != std::string_view::npos) items.push_back(optionListItem(t.substr(0, eq), t.substr(eq + 1)));
  }
  return items;
}

}  // namespace zephyn::shell
