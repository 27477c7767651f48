// pattern_match_test.cpp: PATTERNMATCH hands the scanner's fields back as host strings and trims in place.
#include "library_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace zephyn::testing {
namespace {

using host::OwnedString;
using PatternMatch = LibraryTest;

// The program's texts, writable as PATTERNMATCH needs them.
struct Texts {
  std::vector<char> pattern, line;
  Texts(const std::string& p, const std::string& l)
      : pattern(p.begin(), p.end()), line(l.begin(), l.end()) {
    pattern.push_back('\0');
    line.push_back('\0');
  }
};

int16_t match(const host::LibraryApi& api, Texts& t, OwnedString* fields) {
  HostString handles[8] = {};
  for (int i = 0; i < 8; ++i) handles[i] = fields[i].get();
  int16_t count = api.PATTERNMATCH(t.pattern.data(), t.line.data(), handles);
  for (int i = 0; i < 8; ++i)
    if (handles[i] != fields[i].get()) fields[i] = OwnedString(handles[i]);
  return count;
}

TEST_F(PatternMatch, FieldsArriveAsHostStrings) {
  struct Case {
    const char* pattern;
    const char* line;
    int count;
    std::vector<std::string> fields;
  } cases[] = {
      {"%s %s", "07-Feb-92 10:15:00", 2, {"07-Feb-92", "10:15:00"}},
      {"%*+ %s %s", "Example Forum + EXAMPLE CIS", 3, {"Example Forum ", "EXAMPLE", "CIS"}},
      {"[%*] Lib: %d", "[70000,100]   Lib: 3", 2, {"70000,100", "3"}},
      {"%s %d %dK %d-%*-%d %*", "GRAPH.ZIP 3 45K 07-Feb-92 Chart program", 7,
       {"GRAPH.ZIP", "3", "45", "07", "Feb", "92", "Chart program"}},
      {"%d Repl", "12 Replies", 1, {"12"}},
  };
  for (const Case& c : cases) {
    OwnedString fields[8];
    Texts t(c.pattern, c.line);
    ASSERT_EQ(match(lib(), t, fields), c.count) << c.pattern;
    for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(fields[i].str(), c.fields[i]) << c.pattern << " " << i;
    EXPECT_EQ(fields[c.fields.size()].get(), 0u);  // nothing beyond the count
  }
}

TEST_F(PatternMatch, ALineOfAnotherShapeLeavesTheEntriesUnchanged) {
  OwnedString fields[8];
  fields[0] = OwnedString(host::runtime().strings.create("keep", 4));
  Texts t("Date: %s", "From: x");
  EXPECT_EQ(match(lib(), t, fields), 0);
  EXPECT_EQ(fields[0].str(), "keep");
  EXPECT_EQ(fields[1].get(), 0u);
}

TEST_F(PatternMatch, FieldsFoundBeforeAFailureKeepTheirNewValues) {
  OwnedString fields[8];
  fields[1] = OwnedString(host::runtime().strings.create("old", 3));
  Texts t("[%*] Lib: %d", "[70000,100] Library 3");  // the literal "i" fails after field 0
  EXPECT_EQ(match(lib(), t, fields), 0);
  EXPECT_EQ(fields[0].str(), "70000,100");
  EXPECT_EQ(fields[1].str(), "old");
  Texts d("%s %d", "name xyz");  // a %d without digits is not assigned
  EXPECT_EQ(match(lib(), d, fields), 0);
  EXPECT_EQ(fields[0].str(), "name");
  EXPECT_EQ(fields[1].str(), "old");
}

TEST_F(PatternMatch, AnEmptyFieldEmptiesItsEntry) {
  OwnedString fields[8];
  fields[0] = OwnedString(host::runtime().strings.create("was", 3));
  Texts t("%s=%*", "=abc");
  EXPECT_EQ(match(lib(), t, fields), 2);
  EXPECT_NE(fields[0].get(), 0u);
  EXPECT_EQ(fields[0].str(), "");
  EXPECT_EQ(fields[1].str(), "abc");
}

TEST_F(PatternMatch, TrimsThePatternAndTheLineInPlace) {
  OwnedString fields[8];
  Texts t("%s %s \t ", "  a b  \r\n");
  EXPECT_EQ(match(lib(), t, fields), 2);
  EXPECT_STREQ(t.pattern.data(), "%s %s");
  EXPECT_STREQ(t.line.data(), "  a b");
  EXPECT_EQ(fields[1].str(), "b");
}

TEST_F(PatternMatch, ManyConversionsFitTheWorkSpace) {
  // A "%s" stops at the next "%" without taking it, so 300 fields come out of one line
  // byte: each needs its terminator, far more than a fixed margin would hold.
  std::string pattern;
  for (int i = 0; i < 300; ++i) pattern += "%s";
  Texts t(pattern, "%");
  std::vector<HostString> handles(300, 0);
  EXPECT_EQ(lib().PATTERNMATCH(t.pattern.data(), t.line.data(), handles.data()), 300);
  for (int i = 0; i < 299; ++i) EXPECT_EQ(handles[i], 0u);  // empty fields leave empty entries empty
  OwnedString last(handles[299]);
  EXPECT_EQ(last.str(), "%");
}

TEST_F(PatternMatch, MissingTextsGiveZero) {
  HostString handle = 0;
  char line[] = "x";
  EXPECT_EQ(lib().PATTERNMATCH(nullptr, line, &handle), 0);
  char pattern[] = "%s";
  EXPECT_EQ(lib().PATTERNMATCH(pattern, nullptr, &handle), 0);
  EXPECT_EQ(handle, 0u);
}

}  // namespace
}  // namespace zephyn::testing
