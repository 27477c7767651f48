// wild_match_test.cpp: the polynomial matchers agree with the recursive rule and stay cheap on many stars.
#include "sorting/wild_match.h"
#include "text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace zphn {
namespace {

// The matching rule as it reads, recursion and all: exponential on many stars, so only
// for short texts.
int recursiveMatch(const char* p, const char* s, bool noCase) {
  for (;;) {
    if (*p == '\0') return *s == '\0';
    if (*p == '*') {
      ++p;
      if (*p == '\0') return 1;
      for (; *s; ++s)
        if (recursiveMatch(p, s, noCase)) return 1;
      return 0;  // the rest is not tried against the empty end
    }
    if (*s == '\0') return 0;
    if (*p != '?' && (noCase ? asciiUpper(*p) != asciiUpper(*s) : *p != *s)) return 0;
    ++p;
    ++s;
  }
}

TEST(WildMatch, AgreesWithTheRecursiveRuleOnATableOfCases) {
  const char* const patterns[] = {"",    "*",    "**",   "***",  "?",     "??",   "*?",   "?*",  "*?*",
                                  "a",   "a*",   "a**",  "*a",   "**a",   "*a*",  "a*b",  "a**b", "a?b",
                                  "*ab", "a*b*", "*b*b", "?*?",  "a*?*b", "*?*?", "a***", "**?",  "*A*",
                                  "ab*", "*a*a*a", "a*a", "b**", "?**",  "*?**"};
  const char* const subjects[] = {"", "a", "b", "ab", "ba", "aa", "abb", "aab", "abab", "bbb", "A", "aB", "AAB"};
  for (const char* p : patterns)
    for (const char* s : subjects) {
      EXPECT_EQ(WildMatch(p, s), recursiveMatch(p, s, false)) << p << " / " << s;
      EXPECT_EQ(WildMatchNoCase(p, s), recursiveMatch(p, s, true)) << p << " / " << s;
    }
}

TEST(WildMatch, AgreesWithTheRecursiveRuleOnRandomTexts) {
  std::mt19937 random(20260214);
  const char patternChars[] = "ab*?A";
  const char subjectChars[] = "abAB";
  auto draw = [&](const char* alphabet, size_t alphabetSize, size_t maxLength) {
    std::string text(std::uniform_int_distribution<size_t>(0, maxLength)(random), ' ');
    for (char& c : text) c = alphabet[std::uniform_int_distribution<size_t>(0, alphabetSize - 1)(random)];
    return text;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string p = draw(patternChars, 5, 9), s = draw(subjectChars, 4, 10);
    ASSERT_EQ(WildMatch(p, s), recursiveMatch(p.c_str(), s.c_str(), false)) << p << " / " << s;
    ASSERT_EQ(WildMatchNoCase(p, s), recursiveMatch(p.c_str(), s.c_str(), true)) << p << " / " << s;
  }
}

// 30 "*a" against 10,000 characters: the recursive rule would try the combinations of
// 30 positions among 10,000; the matcher's steps stay within pattern x subject.
TEST(WildMatch, StarHeavyPatternCostsAtMostPatternTimesSubjectSteps) {
  std::string pattern;
  for (int i = 0; i < 30; ++i) pattern += "*a";
  const std::string subjects[] = {std::string(10000, 'a'), std::string(10000, 'a') + "b",
                                  std::string(5000, 'a') + std::string(5000, 'b'), std::string(10000, 'b')};
  const int expected[] = {1, 0, 0, 0};
  for (size_t i = 0; i < 4; ++i) {
    uint64_t steps = 0;
    EXPECT_EQ(WildMatch(pattern, subjects[i], &steps), expected[i]);
    EXPECT_GT(steps, 0u);
    EXPECT_LE(steps, (pattern.size() + 1) * (subjects[i].size() + 1)) << "subject " << i;
  }
}

TEST(WildMatch, WorstCaseForTheGreedyWalkStaysPolynomial) {
  // Each star's segment almost matches everywhere: the walk revisits, but boundedly.
  std::string pattern = "*" + std::string(50, 'a') + "b*" + std::string(50, 'a') + "c";
  std::string subject(10000, 'a');
  uint64_t steps = 0;
  EXPECT_EQ(WildMatch(pattern, subject, &steps), 0);
  EXPECT_LE(steps, (pattern.size() + 1) * (subject.size() + 1));
}

}  // namespace
}  // namespace zphn
