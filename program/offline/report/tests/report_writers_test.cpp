// report_writers_test.cpp: the reports on a page that keeps its text: page headers, sizes in K, totals, wrapped
// titles, the records-processed line, page breaks, the header listing, and a stop between records.
#include "zephyn/report/report_setup.h"
#include "zephyn/report/report_writers.h"
#include "text_page.h"

#include <gtest/gtest.h>

namespace zephyn::report {
namespace {

// Runs the report writers against a TextPage and searches the kept text for exact spacing, so a
// shifted column fails a test. entry builds catalog records that share everything but name, size
// and title. Bold text reads back between "*" marks, rules leave no text, and all() closes a page
// with "----". Stops are tested with callbacks that compare the number of records done.
store::CatalogEntry entry(const char* name, uint64_t size, const char* title) {
  store::CatalogEntry e;
  e.fileName = name;
  e.size = size;
  e.date = "07-Feb-92(09-Feb-92)";
  e.title = title;
  e.uploader = "70000,100";
  e.count = 1234;
  e.keywords = "GRAPH CHART";
  e.description = "Draws charts.";
  return e;
}

TEST(Reports, SetUpsFollowTheirIdentifiers) {
  // Five items come from five ';' ends; the last ';' does not add an empty sixth.
  EXPECT_EQ(reportSetup("W20")->select.items.size(), 5u);
  EXPECT_FALSE(reportSetup("W20")->sort.enabled);
  EXPECT_EQ(reportSetup("W30", "Zephyn Address Book")->caption, "Zephyn Address Book Report");
  EXPECT_EQ(reportSetup("W05", "Forum List")->caption, "Forum List Report");
  EXPECT_FALSE(reportSetup("W42")->checkEnabled);
  EXPECT_EQ(reportSetup("W43")->select.chosen, 3);
  EXPECT_EQ(reportSetup("W43")->checkText, "Print Deleted Records:");
  EXPECT_FALSE(reportSetup("W99"));
}

TEST(Reports, CatalogSummaryWithSizesInKTotalsAndWrappedTitles) {
  // With 60 columns a title has 60 - 26 = 34 to itself. "A chart program that draws bars" takes 31
  // and adding " and" would make 35, so the second title wraps there.
  TextPage page(60, 40);
  std::vector<CatalogLibrary> libs{{3, "03 Graphics", {entry("SMALL.ZIP", 300, "A tiny file"),
                                                      entry("GRAPH.ZIP", 20480, "A chart program that draws bars and pies and lines")}}};
  EXPECT_EQ(catalogReport(page, "GARDEN", "2/7/92", libs, true, true), 2u);
  const auto& p = page.pages.at(0);
  EXPECT_EQ(p.at(0).substr(0, 6), "2/7/92");
  EXPECT_EQ(p.at(0).substr(p.at(0).size() - 6), "Page#1");
  EXPECT_NE(p.at(0).find("*GARDEN Forum Summary Report of *"), std::string::npos);
  EXPECT_NE(p.at(1).find("*03 Graphics*"), std::string::npos);
  std::string text = page.all();
  // The size ends at column 14: after the 9 characters of the name, "1K" leaves four spaces and
  // "20K" three.
  EXPECT_NE(text.find("SMALL.ZIP    1K"), std::string::npos) << text;
  EXPECT_NE(text.find("GRAPH.ZIP   20K 09-Feb-92"), std::string::npos) << text;
  // The title continues on the next line at column 26.
  EXPECT_NE(text.find("\n" + std::string(26, ' ') + "and pies and lines"), std::string::npos) << text;
  // 300 + 20480 = 20780 bytes, and 20780 / 1024 gives 20, although the entries show 1K and 20K.
  EXPECT_NE(text.find("*Statistical Totals 20K in 2 File(s)*"), std::string::npos) << text;
  TextPage without(60, 40);
  catalogReport(without, "GARDEN", "2/7/92", libs, true, false);
  EXPECT_EQ(without.all().find("Statistical Totals"), std::string::npos);
}

TEST(Reports, CatalogDetailEntries) {
  TextPage page(70, 60);
  // The empty library name makes the report fall back to "Library 3" as the subtitle.
  catalogReport(page, "GARDEN", "2/7/92", {{3, "", {entry("GRAPH.ZIP", 2048000, "Chart program")}}}, false, false);
  std::string text = page.all();
  EXPECT_NE(text.find("*GRAPH.ZIP - Chart program*"), std::string::npos) << text;
  EXPECT_NE(text.find("As-Of-Date: 07-Feb-92(09-Feb-92), Uploaded-By: 70000,100"), std::string::npos);
  EXPECT_NE(text.find("Bytes: 2,048,000, Downloads: 1,234"), std::string::npos);
  // "KEYWORDS:" has 9 characters and its text starts at column 18, so nine spaces lie between.
  EXPECT_NE(text.find("KEYWORDS:         GRAPH CHART"), std::string::npos) << text;
  EXPECT_NE(text.find("*Library 3*"), std::string::npos);
}

TEST(Reports, AListOfTwelveEndsWithTwelveProcessedAndBreaksPages) {
  std::vector<std::string> lines;
  // The tab at the end closes the third field and does not add a fourth.
  for (int i = 1; i <= 12; ++i) lines.push_back("Name " + std::to_string(i) + "\t" + std::to_string(i) + ",2\tnotes\t");
  // Ten lines cannot hold twelve records besides the header, so a second page is forced.
  TextPage page(72, 10);
  EXPECT_EQ(listReport(page, "Zephyn Address Book Report", "2/7/92", "1,20,0,Name|0,8,0,User ID|2,40,0,Comments|", lines, true), 12u);
  EXPECT_GT(page.pages.size(), 1u);
  EXPECT_NE(page.pages[1].at(0).find("Page#2"), std::string::npos);
  std::string text = page.all();
  EXPECT_NE(text.find("12 Record(s) Processed"), std::string::npos) << text;
  // The first column is 20 wide plus a gap of one, so the second starts at 21: 7 characters of
  // "Name 12" and 14 spaces.
  EXPECT_NE(text.find("Name 12              12,2"), std::string::npos) << text;
  // A stop between records ends the report there.
  TextPage stopped(72, 40);
  // The callback first says no at done = 3, when the third record is already printed and counted.
  // The single column also shows that a record's extra fields are left out.
  EXPECT_EQ(listReport(stopped, "T", "2/7/92", "1,20,0,Name|", lines, true, [](size_t done, size_t) { return done < 3; }), 3u);
  EXPECT_NE(stopped.all().find("3 Record(s) Processed"), std::string::npos);
}

TEST(Reports, HeaderListingGroupsBySectionUnderItsHeadings) {
  // The second subject is meant to wrap: columns 2 to 28 give 26 characters, "Seed swap and a
  // subject" takes 23, and " that" would make 28.
  std::vector<HeaderSection> sections{
      {2, "Vegetables", {"Tomato blight\t3\t1234\t", "Seed swap and a subject that runs past its column\t0\t1240\t"}},
      {4, "Empty", {}},
      {5, "Roses", {"Black spot\t1\t1301\t"}}};
  TextPage page(72, 40);
  EXPECT_EQ(headerReport(page, "GARDEN", "2/7/92", sections), 3u);
  const auto& p = page.pages.at(0);
  EXPECT_NE(p.at(0).find("*GARDEN Message Header Listing*"), std::string::npos);
  std::string text = page.all();
  EXPECT_NE(text.find("  Subject                    #Replies  Thread# Section#"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string(47, ' ') + "2...Vegetables"), std::string::npos) << text;
  EXPECT_NE(text.find("  Tomato blight                     3     1234\n"), std::string::npos) << text;
  // A long subject wraps under its heading; the counts stay on its first line.
  EXPECT_NE(text.find("  Seed swap and a subject           0     1240\n  that runs past its column\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("4...Empty"), std::string::npos) << text;  // a section with nothing listed prints nothing
  EXPECT_NE(text.find("5...Roses\n  Black spot                        1     1301"), std::string::npos) << text;
  // A group line does not stay alone at a page's foot, and "&Cancel" stops between headers.
  TextPage small(72, 7);  // three body lines a page
  EXPECT_EQ(headerReport(small, "GARDEN", "2/7/92", sections), 3u);
  // Page one holds the Vegetables line and its first header; the wrapped subject needs two lines
  // and moves to page two. One line is left there, too few for the Roses line and its header, so
  // both go to page three.
  ASSERT_EQ(small.pages.size(), 3u) << small.all();
  for (const auto& pg : small.pages) EXPECT_EQ(pg.back().find("..."), std::string::npos) << small.all();
  TextPage stopped(72, 40);
  // The stop comes after the second header, the last of Vegetables, so the Roses group line must
  // not appear either.
  EXPECT_EQ(headerReport(stopped, "GARDEN", "2/7/92", sections, [](size_t done, size_t) { return done < 2; }), 2u);
  EXPECT_EQ(stopped.all().find("Roses"), std::string::npos);
  TextPage none(72, 8);
  // Without sections the count is 0, yet one page with its header is still produced.
  EXPECT_EQ(headerReport(none, "GARDEN", "2/7/92", {}), 0u);
  EXPECT_EQ(none.pages.size(), 1u);
  EXPECT_NE(none.all().find("Page#1"), std::string::npos);
}

TEST(Reports, MessagesWithTheirLabels) {
  review::Message m;
  m.section = 4;
  m.messageNumber = 123456;
  m.date = "07-Feb-92";
  m.time = "14:05:38";
  m.subject = "Printer setup";
  m.sender = "John Smith 765,210";
  m.recipient = "Jane Doe 1,2";
  m.body = "Check the cable.";
  TextPage page(80, 40);
  EXPECT_EQ(messageReport(page, "WRITERS", false, "2/7/92", {m}, false), 1u);
  std::string text = page.all();
  EXPECT_NE(text.find("*WRITERS Forum Message Detail Report*"), std::string::npos) << text;
  // Values start at fixed columns: 4 at column 9, the Msg# label at 18 and its number at 27.
  EXPECT_NE(text.find("Section# 4        Msg#     123456"), std::string::npos) << text;
  EXPECT_NE(text.find("To:      Jane Doe (1,2)"), std::string::npos) << text;
  EXPECT_NE(text.find("         Check the cable."), std::string::npos) << text;
  TextPage mail(80, 40);
  review::Message letter = m;   // as the mail reader gives it: no section, no message number
  letter.section = 0;
  letter.messageNumber = 0;
  // The last argument asks for the summary, which leaves out the body; the check for "Check the
  // cable." relies on that.
  messageReport(mail, "Mail", true, "2/7/92", {letter}, true);
  EXPECT_NE(mail.all().find("*CompuServe Mail Summary Report*"), std::string::npos);
  EXPECT_EQ(mail.all().find("Check the cable."), std::string::npos);
  EXPECT_NE(mail.all().find("Section#          Msg#"), std::string::npos) << mail.all();
  // A section number of 0 would be printed at column 9 with spaces on both sides, which this
  // search would find.
  EXPECT_EQ(mail.all().find(" 0 "), std::string::npos) << mail.all();
}

// A message keeps its own lines, blank lines and indents; only a line longer than the space wraps.
TEST(Reports, AMessageKeepsItsLinesAndWrapsOnlyTheLongOnes) {
  review::Message m;
  m.subject = "Seed swap";
  // Mixes CR LF with a bare LF, since both must end a line. The long sentence breaks after "spare"
  // at 39 characters, as " some" would make 44 and the space is 41.
  m.body = "Pat,\r\n\r\nBring the runner beans if you can spare some of them this year.\r\n"
           "   an indented line\r\n.A line with a dot.\nChris\r\n\r\n\r\n";
  TextPage page(50, 40);  // 41 columns for the text, from column 9
  messageReport(page, "GARDEN", false, "2/7/92", {m}, false);
  const std::string text = page.all();
  // The match runs from the label through the end-of-page mark, so an extra printed line anywhere
  // in the body or after it fails the test.
  const std::string expected =
      "Message:\n"
      "         Pat,\n"
      "         \n"
      "         Bring the runner beans if you can spare\n"
      "         some of them this year.\n"
      "            an indented line\n"
      "         .A line with a dot.\n"
      "         Chris\n"
      "----\n";  // the blank lines at its end are not printed
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  // An empty body still yields one empty line, not an empty list, and so does a body of nothing
  // but line ends.
  EXPECT_EQ(ReportLayout::wrapEachLine("", 10), std::vector<std::string>{""});
  EXPECT_EQ(ReportLayout::wrapEachLine("\r\n\r\n", 10), std::vector<std::string>{""});
  // An indent wider than the space must leave room for text: at width 4 the ten spaces are cut to
  // two, and "deep" is split over the other two columns.
  EXPECT_EQ(ReportLayout::wrapEachLine("          deep", 4), (std::vector<std::string>{"  de", "  ep"}));
}

}  // namespace
}  // namespace zephyn::report
