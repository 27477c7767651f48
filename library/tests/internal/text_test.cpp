// text_test.cpp: the text helpers and ScanFields against their worked examples.
#include "text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zphn {
namespace {

// Checks ScanFields two ways: against a table of worked examples, and against a slow model on
// 50,000 random pairs of pattern and line. Both go through scan(), which hands the scanner a
// writable copy of the line and turns the fields into strings that can be compared by value. The
// other tests pin the text helpers at their limits: empty input, absent characters, starts out of
// range and numbers too large for 32 bits.
struct ScanCase {
  const char* pattern;
  const char* line;
  int count;
  std::vector<std::string> fields;
};

std::vector<std::string> scan(const char* pattern, const std::string& line, int* count) {
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back('\0');
  // The fields together are no longer than the line, so the 16 spare bytes leave room for a
  // terminator after each one. The table's 16 entries suffice too: no pattern used here has more
  // than seven conversions.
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
  // A count of 0 leaves the fields unspecified, because a mismatch can come after some were taken:
  // "[%*] Lib: %d" on "[70000,100] Library 3" takes one field, then fails at ':' against 'r'.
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

// The scanner's steps as they read, one character at a time: the model the scanner
// must agree with, whatever it does to be fast.
int modelScan(std::string pattern, std::string line, std::vector<std::string>* fields) {
  auto blank = [](char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); };
  auto trim = [&](std::string& t) {
    while (!t.empty() && blank(t.back())) t.pop_back();
    size_t b = 0;
    while (b < t.size() && blank(t[b])) ++b;
    t.erase(0, b);
  };
  // Without this, a blank at the pattern's end would act as a terminator, and "%* " would stop at
  // the first blank of the line.
  trim(pattern);
  trim(line);
  size_t p = 0, s = 0;
  int count = 0;
  fields->clear();
  for (;;) {
    while (p < pattern.size() && blank(pattern[p])) ++p;
    if (p == pattern.size()) return count;
    while (s < line.size() && blank(line[s])) ++s;
    // A line that ends early is no failure: the fields so far count. Only a mismatch gives 0, so
    // "[70000,100]" alone yields 1 for "[%*] Lib: %d".
    if (s == line.size()) return count;
    if (pattern[p] != '%') {
      if (asciiUpper(pattern[p]) != asciiUpper(line[s])) return 0;
      ++p, ++s;
      continue;
    }
    // A '%' at the very end gets the kind '\0' and is refused like an unknown letter.
    char kind = p + 1 < pattern.size() ? pattern[p + 1] : '\0';
    if (kind != 's' && kind != 'd' && kind != '*') return 0;
    p += 2;
    bool hasTerminator = p < pattern.size();
    // The terminator is the one pattern character after the conversion, compared without case and
    // not consumed here; the next round matches it as a literal. A blank stands for itself only,
    // so "%* x" takes "a\tb" whole from "a\tb x".
    auto ends = [&](char c) { return hasTerminator && asciiUpper(c) == asciiUpper(pattern[p]); };
    ++count;
    std::string field;
    if (kind == 'd') {
      // The sign is taken before the terminator is looked at, so a leading '-' belongs to the
      // number even in "%d-".
      if (line[s] == '-') field += line[s++];
      // At least one digit is required. A digit that is itself the terminator does not count, so
      // "%d5" fails on "5".
      if (s == line.size() || !isDigit(line[s]) || ends(line[s])) return 0;
      while (s < line.size() && isDigit(line[s]) && !ends(line[s])) field += line[s++];
    } else {
      while (s < line.size() && !(kind == 's' && blank(line[s])) && !ends(line[s])) field += line[s++];
    }
    // Empty fields are kept and counted: "%s=%*" on "=abc" gives "" and "abc".
    fields->push_back(field);
    if (s == line.size()) return count;
  }
}

TEST(ScanFields, AgreesWithItsStepsOnRandomPatternsAndLines) {
  std::mt19937 random(1992);
  // Lone '%' and "%x" exercise the refusals; letters, digits and '-' also land right after
  // conversions and so become terminators.
  const std::string patternPieces[] = {"%s", "%d", "%*", "%", " ", "\t", "a", "B", "k", "-", ":", "/", "5", "%x"};
  const std::string lineChars = "aAbBkK-:/59 \t\r\n%";
  // Draws 0 to n - 1, so a pattern has at most seven pieces and a line at most 15 characters; both
  // can be empty.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  for (int i = 0; i < 50000; ++i) {
    std::string pattern, line;
    for (size_t k = pick(8); k > 0; --k) pattern += patternPieces[pick(std::size(patternPieces))];
    for (size_t k = pick(16); k > 0; --k) line += lineChars[pick(lineChars.size())];
    std::vector<std::string> expected;
    int expectedCount = modelScan(pattern, line, &expected);
    int count = -1;
    std::vector<std::string> fields = scan(pattern.c_str(), line, &count);
    ASSERT_EQ(count, expectedCount) << "[" << pattern << "] [" << line << "]";
    if (count > 0) {
      ASSERT_EQ(fields, expected) << "[" << pattern << "] [" << line << "]";
    }
  }
}

// The line must be writable, since its trailing blanks are cut off in the caller's buffer.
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
  // The end is cut in place but the text is not moved, so the result points past the leading
  // blanks.
  EXPECT_STREQ(text, "  ab");
}

// Positions count from 1 at the start of the text, not from the starting position, and 0 means not
// found: from 3, "abc" in "abcabc" is at 4. A nonzero last argument makes case matter.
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
  // Absence gives null, not the whole text, so a caller has to test the result before using it.
  EXPECT_EQ(CutAtChar(other, '='), nullptr);
  EXPECT_STREQ(other, "abc");
}

// Values are kept modulo 2^32 and read as signed: 4294967295 is 2^32 - 1 and becomes -1, and 10^20
// - 1 leaves 1661992959.
TEST(DecimalValue, SkipsWhiteSpaceTakesASignAndWrapsIn32Bits) {
  struct Case {
    std::string_view text;
    int32_t value;
  } cases[] = {{"45K", 45},        {" \t-12x", -12}, {"+7", 7},    {"", 0},           {"K45", 0},
               {"-", 0},           {"4294967295", -1}, {"99999999999999999999", 1661992959},
               {std::string_view("12\t34", 2), 12}, {std::string_view(" \t9", 2), 0}};  // only the view counts
  for (const Case& c : cases) EXPECT_EQ(DecimalValue(c.text), c.value) << c.text;
}

TEST(CharacterClasses, WhiteSpaceIsTabToCarriageReturnAndBlankOnly) {
  // All 256 byte values are tried, so those above 127, negative where char is signed, must come
  // out as not blank.
  for (int c = 0; c < 256; ++c)
    EXPECT_EQ(isBlank(static_cast<unsigned char>(c)), c == ' ' || (c >= 0x09 && c <= 0x0D)) << c;
}

// 0xE9 is a lower-case letter in Latin-1; a conversion that followed the locale could change it.
TEST(UpperCase, OnlyAsciiLettersChange) {
  char text[] = "ab\xE9z1";
  EXPECT_STREQ(UpperCase(text), "AB\xE9Z1");
}

}  // namespace
}  // namespace zphn
