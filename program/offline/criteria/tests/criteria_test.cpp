// criteria_test.cpp: the Filter dialog's rows for each kind and mode, the checks on "&Ok", and matchMessage.
#include "library_fixture.h"
#include "zephyn/criteria/criteria.h"
#include "zephyn/shell/scripted_prompter.h"

#include <gtest/gtest.h>

namespace zephyn::testing {
namespace {

using criteria::CriteriaForm;
using criteria::Kind;

// Tests the criteria form and message matching, with the library's own date and wildcard calls
// behind them. The scripted prompter records the questions that confirm asks. MatchTest starts
// from a forum form open to all sections, and its matches() confirms the form before each match,
// because matching reads the rewritten rows. The CriteriaDates tests compare date texts only, so
// they do without the library fixture.
class CriteriaTest : public LibraryTest {
 protected:
  shell::ScriptedPrompter prompter;
};

TEST_F(CriteriaTest, TitlesAndHeadingsByKindAndMode) {
  struct Case {
    int number;
    const char* title;
    const char* heading;
  } cases[] = {
      {0, "CompuServe E-Mail Selection Criteria", "Select E-Mail Records Based On"},
      {100, "CompuServe E-Mail Purge Criteria", "Purge E-Mail Records Based On"},
      {1, "GARDEN - Message Selection Criteria", "Select Messages Records Based On"},
      {101, "GARDEN - Message Purge Criteria", "Purge Messages Records Based On"},
      {2, "GARDEN - Catalog Selection Criteria", "Select Catalog Records Based On"},
  };
  for (const Case& c : cases) {
    // The forum name is passed for the e-mail numbers too, which shows that their titles leave it
    // out.
    CriteriaForm form(c.number, "GARDEN");
    EXPECT_EQ(form.title(), c.title);
    EXPECT_EQ(form.heading(), c.heading);
  }
}

TEST_F(CriteriaTest, RowsFollowTheCriteriaListWithGapsAndTypes) {
  CriteriaForm mail(0, "");
  // Seven rows from the message list plus the hidden sections row.
  ASSERT_EQ(mail.rows().size(), 8u);
  EXPECT_TRUE(mail.rows()[0].hidden);
  EXPECT_EQ(mail.rows()[1].label, "Subject:");
  EXPECT_EQ(mail.rows()[6].label, "Date of Message:");
  // The empty list entry before this row became its gap and took no index of its own.
  EXPECT_TRUE(mail.rows()[6].gapBefore);
  EXPECT_EQ(mail.rows()[7].type, criteria::RowType::ReceivedRange);
  EXPECT_EQ(mail.rows()[7].fromText, "01-01-51");
  EXPECT_EQ(mail.rows()[7].toText, "12-31-99");
  // A received range is passed here to show that the catalog form does not use it.
  CriteriaForm catalog(2, "GARDEN", std::make_pair(std::string("03-01-95"), std::string("03-31-95")));
  // Eight rows from the catalog list plus the libraries row.
  ASSERT_EQ(catalog.rows().size(), 9u);
  EXPECT_EQ(catalog.rows()[0].label, "Libraries:");
  EXPECT_FALSE(catalog.rows()[0].hidden);
  EXPECT_EQ(catalog.rows()[8].label, "Eliminate Duplicates:");
  EXPECT_EQ(catalog.rows()[8].type, criteria::RowType::Check);
  EXPECT_EQ(catalog.rows()[7].fromText, "01-01-51");  // type 2: no file range
  CriteriaForm forum(1, "GARDEN", std::make_pair(std::string("03-01-95"), std::string("03-31-95")));
  // Row 7 of the message list is a ReceivedRange, so here the passed range replaces the default.
  EXPECT_EQ(forum.rows()[7].fromText, "03-01-95");
}

TEST_F(CriteriaTest, TheFirstFailingRowIsReportedAndKeepsTheDialogOpen) {
  CriteriaForm form(1, "GARDEN");
  // The blank and the lower case must not hide the "[NONE]" marker.
  form.rows()[0].text = " [none]";
  EXPECT_FALSE(form.confirm(prompter));
  EXPECT_EQ(form.failedRow(), 0);
  form.rows()[0].text = "";
  EXPECT_FALSE(form.confirm(prompter));
  // Row 0 must pass now, or confirm would stop there and never reach row 6.
  form.rows()[0].text = "2";
  form.rows()[6].fromText = "1-2-92";  // six characters
  EXPECT_FALSE(form.confirm(prompter));
  EXPECT_EQ(form.failedRow(), 6);
  // Three failed confirms so far, with one question each.
  ASSERT_EQ(prompter.questions().size(), 3u);
  EXPECT_EQ(prompter.questions()[2].title, "Required Input");
  EXPECT_EQ(prompter.questions()[2].message, "Missing or Invalid Selection Criteria For: \n'Date of Message:'");
  form.rows()[6].fromText = "01-02-92";
  EXPECT_TRUE(form.confirm(prompter));
  // The failed confirm had already turned "2" into ",2,", so this also shows that a second pass
  // adds no further commas.
  EXPECT_EQ(form.rows()[0].text, ",2,");
  form.cancel();
  EXPECT_TRUE(form.rows().empty());
}

TEST_F(CriteriaTest, MailIgnoresItsHiddenSectionsRow) {
  CriteriaForm form(100, "");
  // Passes although no sections were entered, since the row is hidden.
  EXPECT_TRUE(form.confirm(prompter));
  // Section 7 is in no list; the hidden row is skipped in matching as well.
  EXPECT_TRUE(criteria::matchMessage(form.rows(), {7, "anything", "a", "b", "c", lib().CONVERTMDY("06-15-95")}));
}

TEST(CriteriaDates, EightCharactersWithDigitsWhereTheyGo) {
  for (const char* good : {"01-02-92", "  12-31-99"}) EXPECT_TRUE(criteria::validDate(good)) << good;
  // "01-02-1992" has ten characters, "ab-cd-ef" has the right shape but no digits, and "01/02/92"
  // has the wrong separators.
  for (const char* bad : {"1-2-92", "01-02-1992", "ab-cd-ef", "01/02/92", ""}) EXPECT_FALSE(criteria::validDate(bad)) << bad;
}

class MatchTest : public CriteriaTest {
 protected:
  CriteriaForm form{1, "GARDEN"};
  void SetUp() override {
    CriteriaTest::SetUp();
    // A blank sections row would make every confirm fail.
    form.rows()[0].text = "ALL";
  }
  bool matches(const criteria::MessageFields& m) {
    // Confirming on each call picks up rows changed since the last one; rows already rewritten
    // pass through checkRow again.
    EXPECT_TRUE(form.confirm(prompter));
    return criteria::matchMessage(form.rows(), m);
  }
  criteria::MessageFields message(std::string subject, int section = 2, const char* date = "03-15-95") {
    return {section, std::move(subject), "Ann Demo", "Bob Gardener", "body text", lib().CONVERTMDY(date)};
  }
};

TEST_F(MatchTest, EmptyRowsDoNotRestrictAndAllMatchesEverySection) {
  // Section 17 is accepted because ",ALL," skips the number search.
  EXPECT_TRUE(matches(message("Anything", 17)));
}

TEST_F(MatchTest, SubjectPatternsSeparatedBySemicolons) {
  form.rows()[criteria::kSubject].text = "*modem*;*fax*";
  // Matches "*modem*" despite the capitals; the next subject needs the second pattern.
  EXPECT_TRUE(matches(message("New MODEM drivers")));
  EXPECT_TRUE(matches(message("fax software")));
  EXPECT_FALSE(matches(message("Printer trouble")));
}

TEST_F(MatchTest, SectionsListFromOrToAndTheDateRangeWithBothDaysIncluded) {
  // Becomes ",2,5," on confirm, so section 5 is found and section 3 is not.
  form.rows()[0].text = "2 5";
  EXPECT_TRUE(matches(message("x", 5)));
  EXPECT_FALSE(matches(message("x", 3)));
  form.rows()[criteria::kFromOrTo].text = "bob*";
  // Only the recipient, "Bob Gardener", fits; the sender is "Ann Demo".
  EXPECT_TRUE(matches(message("x", 2)));
  form.rows()[criteria::kFromOrTo].text = "carl*";
  EXPECT_FALSE(matches(message("x", 2)));
  form.rows()[criteria::kFromOrTo].text = "";
  form.rows()[criteria::kDateOfMessage].fromText = "03-15-95";
  form.rows()[criteria::kDateOfMessage].toText = "03-16-95";
  criteria::MessageFields late = message("x", 2, "03-16-95");
  late.when |= lib().CONVERTTIME("23:59:58");  // late on the last day still counts
  EXPECT_TRUE(matches(late));
  // One day past the end, and the next line one day before the start.
  EXPECT_FALSE(matches(message("x", 2, "03-17-95")));
  EXPECT_FALSE(matches(message("x", 2, "03-14-95")));
}

TEST_F(MatchTest, TheOfferedDateRangeTakesEveryDateAndATypedOneMaySpanTheCentury) {
  // As offered ("01-01-51" to "12-31-99") the row takes messages of 2026 as well.
  EXPECT_TRUE(matches(message("x", 2, "12-20-26")));
  // Year 50 is read as 2050, beyond the offered end, yet the untouched row lets it pass.
  EXPECT_TRUE(matches(message("x", 2, "01-01-50")));
  criteria::Criterion& dates = form.rows()[criteria::kDateOfMessage];
  // Changing one end is enough: year 26 now counts as 126, past the end year 98.
  dates.toText = "12-31-98";  // typed: now it restricts
  EXPECT_FALSE(matches(message("x", 2, "12-20-26")));
  EXPECT_FALSE(matches(message("x", 2, "06-01-99")));
  EXPECT_TRUE(matches(message("x", 2, "06-01-98")));
  dates.fromText = "12-01-99";
  // As plain two-digit years the end would come before the start; dayOrder turns 00 into 100,
  // after 99.
  dates.toText = "01-31-00";
  EXPECT_TRUE(matches(message("x", 2, "12-15-99")));
  EXPECT_TRUE(matches(message("x", 2, "01-15-00")));
  EXPECT_FALSE(matches(message("x", 2, "02-01-00")));
  EXPECT_FALSE(matches(message("x", 2, "11-30-99")));
}

TEST(CriteriaDates, AReceivedRangeOfferedForTheFileIsTheRowsDefault) {
  CriteriaForm form(1, "GARDEN", std::make_pair(std::string("02-07-92"), std::string("03-01-92")));
  const criteria::Criterion& received = form.rows()[criteria::kDateReceived];
  EXPECT_EQ(received.fromText, "02-07-92");
  EXPECT_EQ(received.offeredTo, "03-01-92");
  EXPECT_FALSE(criteria::dateRowRestricts(received));
  // A copy, because received refers to the form's row as const.
  criteria::Criterion typed = received;
  // A single day's difference at one end already makes the row restrict.
  typed.fromText = "02-08-92";
  EXPECT_TRUE(criteria::dateRowRestricts(typed));
}

}  // namespace
}  // namespace zephyn::testing
