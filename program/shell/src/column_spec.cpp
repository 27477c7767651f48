// column_spec.cpp: reading list column specifications.
#include "zephyn/shell/column_spec.h"

#include "zephyn/text/ascii.h"
#include "zephyn/profile/profile.h"

namespace zephyn::shell {

namespace {

// Turns a column specification such as "3,12,1,Si&ze|" into Column records and joins their titles
// into one tab-separated row. parseColumns cuts at the bars and hands each piece to parseEntry,
// which reads code, width, alignment and title through number, where values are held to 0 to 1000.
int number(std::string_view text) {
  long n = profile::leadingNumber(text);
  return n < 0 ? 0 : (n > 1000 ? 1000 : static_cast<int>(n));
}

std::optional<Column> parseEntry(std::string_view entry) {
  size_t c1 = entry.find(','), c2 = c1 == std::string_view::npos ? c1 : entry.find(',', c1 + 1),
         c3 = c2 == std::string_view::npos ? c2 : entry.find(',', c2 + 1);
  // A missing comma makes the later positions npos too, so this one test covers all three. Only
  // the first three commas separate; the title may hold more.
  if (c3 == std::string_view::npos) return std::nullopt;
  Column c;
  c.code = number(entry.substr(0, c1));
  c.widthChars = number(entry.substr(c1 + 1, c2 - c1 - 1));
  int align = number(entry.substr(c2 + 1, c3 - c2 - 1));
  c.alignment = align == 1 ? ColumnAlignment::Right : (align == 2 ? ColumnAlignment::Centre : ColumnAlignment::Left);
  std::string_view title = entry.substr(c3 + 1);
  // "Si&ze" gives the title "Size" and the accelerator 'Z'; a second marked letter does not
  // replace the first.
  for (size_t i = 0; i < title.size(); ++i) {
    if (title[i] != '&') c.title += title[i];
    else if (i + 1 < title.size() && c.accelerator == 0) c.accelerator = text::asciiUpper(title[i + 1]);
  }
  return c;
}

}  // namespace

std::vector<Column> parseColumns(std::string_view specification) {
  std::vector<Column> out;
  size_t from = 0;
  // An entry counts only when a bar closes it; text after the last bar is ignored.
  for (size_t bar = specification.find('|'); bar != std::string_view::npos; bar = specification.find('|', from)) {
    if (auto c = parseEntry(specification.substr(from, bar - from))) out.push_back(*c);
    from = bar + 1;
  }
  return out;
}

std::string headingsRow(const std::vector<Column>& columns) {
  std::string out;
  for (size_t i = 0; i < columns.size(); ++i) out += (i ? "\t" : "") + columns[i].title;
  return out;
}

}  // namespace zephyn::shell
