// query_text_test.cpp: the search box's text as the FTS5 expression and the filters the index runs.
#include "zephyn/search/query_text.h"
#include "zephyn/search/search_index.h"

#include <gtest/gtest.h>

namespace zephyn::search {
namespace {

// Words side by side stay as they are, since FTS5 joins them with an implicit AND, but beside a
// parenthesis it needs the AND written out. Text with characters that a bare FTS5 word cannot
// hold, such as "e-mail" or "12:30", is quoted. Lower-case "and" stays a plain word because FTS5
// operators are upper case. A forum filter alone leaves the match empty.
TEST(QueryText, WordsPhrasesAndFiltersBecomeTheExpression) {
  struct Case {
    const char* typed;
    const char* match;
  } cases[] = {
      {"printer", "printer"},
      {"print*", "print*"},
      {"\"printer setup\"", "\"printer setup\""},
      {"printer NOT cable", "printer NOT cable"},
      {"(printer OR modem) cable", "( printer OR modem ) AND cable"},
      {"cable (printer OR modem)", "cable AND ( printer OR modem )"},
      {"NEAR(printer cable, 5)", "NEAR ( printer cable , 5 )"},
      {"from:smith", "sender : smith"},
      {"FROM:\"Jane Doe\"", "sender : \"Jane Doe\""},
      {"to:all subject:modem*", "recipient : all subject : modem*"},
      {"from:765,210", "sender : \"765,210\""},
      {"e-mail", "\"e-mail\""},
      {"12:30", "\"12:30\""},
      {"C++", "\"C++\""},
      {"and", "and"},
      {"say \"a \"\"quoted\"\" word\"", "say \"a \"\"quoted\"\" word\""},
      {"forum:WRITERS", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(parseQuery(c.typed).match, c.match) << c.typed;
}

// Dates are packed as year since 1900 from bit 25, month from 21, day from 16, hour from 11,
// minute from 5, and seconds halved. The since bound is midnight; the until bound is 23:59:58 (29
// times 2), so that the whole last day is included.
TEST(QueryText, ForumAndDatesAreFiltersBesideTheMatch) {
  ParsedQuery q = parseQuery("modem forum:garden since:07-Feb-92 until:1992-03-01");
  EXPECT_EQ(q.match, "modem");
  EXPECT_EQ(q.forum, "garden");
  EXPECT_EQ(q.since, (92u << 25) | (2u << 21) | (7u << 16));
  EXPECT_EQ(q.until, (92u << 25) | (3u << 21) | (1u << 16) | (23u << 11) | (59u << 5) | 29u);
}

TEST(QueryText, DatesInThreeForms) {
  EXPECT_EQ(parseDate("07-Feb-92"), parseDate("1992-02-07"));
  EXPECT_EQ(parseDate("02/07/92"), parseDate("07-feb-92"));
  // Rejected here are a wrong month name, month 13, a two-digit year in the year-first form, and
  // dates that lack their year.
  for (const char* bad : {"", "07-Fbr-92", "1992-13-01", "92-02-07", "tomorrow", "02/30", "07-Feb-"})
    EXPECT_FALSE(parseDate(bad)) << bad;
}

// The parser itself reports these, before any index is asked.
TEST(QueryText, BadFiltersAndOpenQuotesAreQueryErrors) {
  EXPECT_THROW(parseQuery("since:yesterday"), QueryError);
  EXPECT_THROW(parseQuery("\"printer setup"), QueryError);
  EXPECT_THROW(parseQuery("from:\"Jane"), QueryError);
}

}  // namespace
}  // namespace zephyn::search
