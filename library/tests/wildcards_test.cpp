// wildcards_test.cpp: WCARD, WCARDI, WCARDLIST and WCARDLISTI through the program's binding.
#include "library_fixture.h"

#include <string>

namespace zephyn::testing {
namespace {

using Wildcards = LibraryTest;

struct WildCase {
  const char* pattern;
  const char* subject;
  int withCase;
  int withoutCase;
};

TEST_F(Wildcards, SinglePatternsFollowTheMatchingRule) {
  const WildCase cases[] = {
      {"*.ZIP", "GRAPH.ZIP", 1, 1},
      {"*.ZIP", "graph.zip", 0, 1},
      {"*.*", "README", 0, 0},  // the "." must be there
      {"*.*", "READ.ME", 1, 1},
      {"*", "", 1, 1},
      {"**", "", 0, 0},  // a second star is not tried against the empty end
      {"a**", "a", 0, 0},
      {"a**", "ab", 1, 1},
      {"a*", "a", 1, 1},
      {"a?", "a", 0, 0},
      {"a?c", "abc", 1, 1},
      {"abc", "abcd", 0, 0},
      {"abc", "ab", 0, 0},
      {"", "", 1, 1},
      {"", "x", 0, 0},
      {"*modem*", "Fast modem for sale", 1, 1},
      {"*MODEM*", "Fast modem for sale", 0, 1},
      {"*a*b?", "xxaxxbxbz", 1, 1},
      {"?*?", "ab", 1, 1},
      {"?*?", "a", 0, 0},
      {"\xE4*", "\xC4x", 0, 0},  // only a to z have a case
  };
  for (const WildCase& c : cases) {
    EXPECT_EQ(lib().WCARD(c.pattern, c.subject), c.withCase) << c.pattern << " / " << c.subject;
    EXPECT_EQ(lib().WCARDI(c.pattern, c.subject), c.withoutCase) << c.pattern << " / " << c.subject;
  }
}

TEST_F(Wildcards, StarHeavyPatternAgainstALongSubjectAnswers) {
  std::string pattern;
  for (int i = 0; i < 30; ++i) pattern += "*a";
  std::string allA(10000, 'a');
  EXPECT_EQ(lib().WCARD(pattern.c_str(), allA.c_str()), 1);
  EXPECT_EQ(lib().WCARD(pattern.c_str(), (allA + "b").c_str()), 0);
  EXPECT_EQ(lib().WCARDI(pattern.c_str(), (std::string(5000, 'A') + std::string(5000, 'b')).c_str()), 0);
}

struct ListCase {
  const char* patterns;
  const char* subject;
  const char* separators;
  int withCase;
  int withoutCase;
};

TEST_F(Wildcards, PatternListsMatchWhenAnyTrimmedPatternMatches) {
  const ListCase cases[] = {
      {"*modem*; *fax*", "Fax software", ";", 0, 1},  // the second pattern, trimmed
      {"*modem*; *fax*", "fax software", ";", 1, 1},
      {"*.ZIP;*.ARC", "OLD.ARC", ";", 1, 1},
      {";;*.ZIP;;;*.ARC;", "OLD.ARC", ";", 1, 1},  // runs of separators count as one
      {";;", ";;", ";", 1, 1},                      // no pattern: the whole text is the pattern
      {";;", "", ";", 0, 0},
      {"", "", ";", 1, 1},
      {"", "x", ";", 0, 0},
      {"  ;  ", "", ";", 1, 1},  // a pattern of blanks trims to the empty pattern
      {"*.ZIP,*.TXT *.DOC", "A.DOC", ", ", 1, 1},  // any of the separator characters
      {"*.ZIP;*.TXT", "A.DOC", ";", 0, 0},
      {" *.ZIP ", "A.ZIP", "", 1, 1},  // no separators: one pattern, trimmed
  };
  for (const ListCase& c : cases) {
    EXPECT_EQ(lib().WCARDLIST(c.patterns, c.subject, c.separators), c.withCase)
        << c.patterns << " / " << c.subject;
    EXPECT_EQ(lib().WCARDLISTI(c.patterns, c.subject, c.separators), c.withoutCase)
        << c.patterns << " / " << c.subject;
  }
}

TEST_F(Wildcards, MissingTextsReadAsEmpty) {
  EXPECT_EQ(lib().WCARD(nullptr, nullptr), 1);
  EXPECT_EQ(lib().WCARD("*", nullptr), 1);
  EXPECT_EQ(lib().WCARDLIST(nullptr, "x", ";"), 0);
  EXPECT_EQ(lib().WCARDLISTI("*", "x", nullptr), 1);
}

}  // namespace
}  // namespace zephyn::testing
