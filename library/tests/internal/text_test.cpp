// text_test.cpp: the text helpers and ScanFields against their worked examples.
#include "text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zphn {
namespace {

struct ScanCase {
  const char* pattern;
  const char* line;
  int count;
  std::vector<std::string> fields;
};

std::vector<std::string> scan(const char* pattern, const std::string& line, int* count) {
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  std::vector<char> fields(buffer.size() + 16);
  char* table[16] = {};
  *count = ScanFields(pattern, buffer.data(), fields.data(), table);
  std::vector<std::string> out;
  for (int i = 0; i < *count; ++i) out.emplace_back(table[i]);
  return out;
}

class ScanFieldsExamples : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanFieldsExamples, GiveTheirCountAndFields) {
  const ScanCase& c = GetParam();
  int count = -1;
  std::vector<std::string> fields = scan(c.pattern, c.line, &count);
  EXPECT_EQ(count, c.count) << c.pattern << " / " << c.line;
  if (c.count > 0) {
    EXPECT_EQ(fields, c.fields);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScanFieldsExamples,
    ::testing::Values(
        ScanCase{"%*+ %s %s", "Example Forum + EXAMPLE CIS", 3, {"Example Forum ", "EXAMPLE", "CIS"}},
        ScanCase{"[%*] Lib: %d", "[70000,100]   Lib: 3", 2, {"70000,100", "3"}},
        ScanCase{"[%*] Lib: %d", "[70000,100]", 1, {"70000,100"}},
        ScanCase{"[%*] Lib: %d", "[70000,100] Library 3", 0, {}},
        ScanCase{"%s %d %dK %d-%*-%d %*", "GRAPH.ZIP 3 45K 07-Feb-92 Chart program", 7,
                 {"GRAPH.ZIP", "3", "45", "07", "Feb", "92", "Chart program"}},
        ScanCase{"%s %d %dK %d-%*-%d %*", "GRAPH.ZIP 3 45K 07-Feb-92", 6,
                 {"GRAPH.ZIP", "3", "45", "07", "Feb", "92"}},
        ScanCase{"%s %d %dK %d-%*-%d %*", "Index of files", 0, {}},
        ScanCase{"%*/%* Bytes: %d, Count: %d, %*", "GRAPH.ZIP/Bin  Bytes: 2048, Count: 12, 07-Feb-92(09-Feb-92)", 5,
                 {"GRAPH.ZIP", "Bin", "2048", "12", "07-Feb-92(09-Feb-92)"}},
        ScanCase{"%s=%*@#@%s", "70000,100=Jane Doe@#@Met^M^Jonline", 3, {"70000,100", "Jane Doe", "Met^M^Jonline"}},
        ScanCase{"%d Repl", "12 Replies", 1, {"12"}},
        ScanCase{"%d:%*", "123", 1, {"123"}},
        ScanCase{"S%d/%*", "S 5/ General", 2, {"5", "General"}},
        ScanCase{"Title : %*", "TITLE: x", 1, {"x"}},
        ScanCase{"%s=%*", "=abc", 2, {"", "abc"}},
        ScanCase{"%d", "-12abc", 1, {"-12"}},
        ScanCase{"%d Repl", "Replies", 0, {}},
        ScanCase{"%s %s", "onlyone", 1, {"onlyone"}},
        ScanCase{"%s %s %s %s", "a b", 2, {"a", "b"}},
        ScanCase{"%x", "abc", 0, {}},
        ScanCase{"ab%", "abc", 0, {}},
        ScanCase{"%d", "-", 0, {}},
        ScanCase{"%* x", "a\tb x", 1, {"a\tb"}},
        ScanCase{"  %s  ", "  word \r\n", 1, {"word"}},
        ScanCase{"%s", "", 0, {}}));

TEST(ScanFields, TrimsTheLineInItsBuffer) {
  char line[] = "abc  \r\n";
  char fields[16];
  char* table[2];
  EXPECT_EQ(ScanFields("%s", line, fields, table), 1);
  EXPECT_STREQ(line, "abc");
}

TEST(Trim, AllBlankGivesEmptyAndTrimKeepsLeadingBlanksInTheBuffer) {
  char blank[] = " \t\r\n ";
  EXPECT_STREQ(Trim(blank), "");
  char text[] = "  ab  ";
  EXPECT_STREQ(Trim(text), "ab");
  EXPECT_STREQ(text, "  ab");
}

TEST(Find, CharAndTextPositionsAndTheirLimits) {
  EXPECT_EQ(FindText(1, "Count: 12, Last: 09-Feb-92", "last:", 0), 12);
  EXPECT_EQ(FindText(1, "Count: 12, Last: 09-Feb-92", "last:", 1), 0);
  EXPECT_EQ(FindText(1, "ab", "abc", 0), 0);
  EXPECT_EQ(FindText(1, "", "a", 0), 0);
  EXPECT_EQ(FindText(1, "abc", "", 0), 0);
  EXPECT_EQ(FindText(3, "abcabc", "abc", 0), 4);
  EXPECT_EQ(FindChar(1, "GRAPH.ZIP", '.', 1), 6);
  EXPECT_EQ(FindChar(7, "GRAPH.ZIP", '.', 1), 0);
  EXPECT_EQ(FindChar(0, "GRAPH.ZIP", '.', 1), 0);
  EXPECT_EQ(FindChar(10, "GRAPH.ZIP", 'P', 1), 0);
  EXPECT_EQ(FindChar(1, "graph", 'P', 0), 4);
  EXPECT_EQ(FindChar(1, "", 'a', 0), 0);
}

TEST(ReplaceText, ReplacesWithOrWithoutCase) {
  char out[32];
  ReplaceText(out, "a^Mb^m", "^M", " ", 0);
  EXPECT_STREQ(out, "a b ");
  ReplaceText(out, "a^Mb^m", "^M", " ", 1);
  EXPECT_STREQ(out, "a b^m");
  ReplaceText(out, "aaa", "aa", "b", 1);  // occurrences do not overlap
  EXPECT_STREQ(out, "ba");
  ReplaceText(out, "x^", "^J", "", 0);    // shorter than find at the end
  EXPECT_STREQ(out, "x^");
}

TEST(CutAtChar, CutsAtTheFirstOrReportsAbsence) {
  char text[] = "a=b=c";
  EXPECT_STREQ(CutAtChar(text, '='), "a");
  char other[] = "abc";
  EXPECT_EQ(CutAtChar(other, '='), nullptr);
  EXPECT_STREQ(other, "abc");
}

TEST(UpperCase, OnlyAsciiLettersChange) {
  char text[] = "ab\xE9z1";
  EXPECT_STREQ(UpperCase(text), "AB\xE9Z1");
}

}  // namespace
}  // namespace zphn
