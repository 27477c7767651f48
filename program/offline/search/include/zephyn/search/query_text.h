// query_text.h: the search box's text turned into an FTS5 expression and the filters beside it.
//
// Words, "phrases", prefix*, AND/OR/NOT, NEAR(...) and parentheses pass through as FTS5 reads them.
// from:, to: and subject: become FTS5 column filters on the sender, recipient and subject; forum:,
// since: and until: become conditions beside the match. A word FTS5 would not take as it stands
// (a user id "71234,567", "e-mail", "12:30") is made a phrase, so typing what one sees works.
// The result is only ever bound as a parameter, never spliced into SQL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zephyn::search {

struct ParsedQuery {
  std::string match;                    // the FTS5 expression; empty when only filters were given
  std::string forum;                    // forum: (the last one given)
  std::optional<uint32_t> since, until; // packed dates; until: covers the whole day
};

// Throws QueryError for a filter value that is not a date or an unmatched quote.
ParsedQuery parseQuery(const std::string& text);

// A date the user typed ("dd-Mon-yy", "yyyy-mm-dd" or "mm/dd/yy") as the packed date and time at
// the start of that day; nullopt when it is not a date.
std::optional<uint32_t> parseDate(const std::string& text);
// The packed value of the last second of the day that `startOfDay` begins.
uint32_t endOfDay(uint32_t startOfDay);

}  // namespace zephyn::search
