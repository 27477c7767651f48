// ascii_test.cpp: the ASCII helpers fold only A-Z/a-z, whatever the locale, and find and trim at the edges.
#include "zephyn/text/ascii.h"

#include <gtest/gtest.h>

#include <clocale>

namespace zephyn::text {
namespace {

TEST(Ascii, FoldsOnlyAsciiLettersEvenUnderAnotherLocale) {
  std::setlocale(LC_ALL, "C.UTF-8");   // where available; the helpers must not care
  EXPECT_EQ(upperCase("abz{`@[\xe4\xfc"), "ABZ{`@[\xe4\xfc");
  EXPECT_EQ(lowerCase("ABZ[@\xc4"), "abz[@\xc4");
  EXPECT_TRUE(equalsNoCase("Forum.INI", "forum.ini"));
  EXPECT_FALSE(equalsNoCase("\xe4", "\xc4"));
  EXPECT_FALSE(equalsNoCase("ab", "abc"));
  EXPECT_FALSE(isBlank('\xa0'));   // no-break space of Latin-1 is not a blank
  std::string alnum;
  for (int c = 0; c < 256; ++c)
    if (isAsciiAlnum(static_cast<char>(c))) alnum += static_cast<char>(c);
  EXPECT_EQ(alnum, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  std::setlocale(LC_ALL, "C");
}

TEST(Ascii, BlanksAreTheSixControlSpaces) {
  for (char c : std::string(" \t\n\v\f\r")) EXPECT_TRUE(isBlank(c)) << int(c);
  for (char c : std::string("\b\x0e\x1f" "a\0", 5)) EXPECT_FALSE(isBlank(c)) << int(c);
  EXPECT_EQ(trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(trim(" \t\r\n"), "");
  EXPECT_EQ(trimView(""), "");
  EXPECT_EQ(trimRight("  a \r"), "  a");
}

TEST(Ascii, ComparesUpperCasedBytesAsUnsigned) {
  struct Case { const char* a; const char* b; int sign; };
  const Case cases[] = {
      {"abc", "ABC", 0}, {"abc", "abd", -1}, {"ab", "abc", -1}, {"b", "A", 1},
      {"_", "a", 1},       // 'a' folds to 'A' (0x41), which orders before '_' (0x5F)
      {"\x80", "z", 1},    // bytes above 0x7F order after every ASCII letter
      {"", "", 0},
  };
  for (const Case& c : cases) {
    int got = compareNoCase(c.a, c.b);
    int sign = got < 0 ? -1 : got > 0 ? 1 : 0;
    EXPECT_EQ(sign, c.sign) << c.a << " vs " << c.b;
  }
}

TEST(Ascii, FindsWithoutRegardToCaseUpToTheEnd) {
  EXPECT_EQ(findNoCase("Hello WORLD", "world"), 6u);
  EXPECT_EQ(findNoCase("abcabc", "ABC", 1), 3u);
  EXPECT_EQ(findNoCase("abc", "abcd"), std::string_view::npos);
  EXPECT_EQ(findNoCase("abc", "", 3), 3u);
  EXPECT_EQ(findNoCase("abc", "", 4), std::string_view::npos);
  EXPECT_EQ(findNoCase("abc", "c", 5), std::string_view::npos);
  EXPECT_TRUE(containsNoCase("The PRINTER is", "printer"));
  EXPECT_TRUE(startsWithNoCase("Re: hello", "RE:"));
  EXPECT_FALSE(startsWithNoCase("R", "RE:"));
  EXPECT_TRUE(endsWithNoCase("FORUM.msg", ".MSG"));
  EXPECT_FALSE(endsWithNoCase("sg", ".MSG"));
}

}  // namespace
}  // namespace zephyn::text
