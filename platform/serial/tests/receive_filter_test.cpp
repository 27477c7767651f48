// receive_filter_test.cpp: the standard receive translation and filter-file lines.
#include "zephyn/serial/receive_filter.h"

#include <gtest/gtest.h>

using namespace zephyn::serial;

// Exercises the table that rewrites received bytes and the parser for the lines that fill it. The
// standard table strips the eighth bit, drops NUL, and keeps a line feed after a carriage return
// but not on its own.
TEST(ReceiveFilter, StandardTranslation) {
  ReceiveFilter f;
  f.installStandard();
  EXPECT_EQ(f.apply("AB\r\nC"), "AB\r\nC");
  EXPECT_EQ(f.apply(std::string("A\0B", 3)), "AB");
  EXPECT_EQ(f.apply("\xC1\x8D\x8A"), "A\r\n");   // eighth bit stripped; 141 is CR, 138 is LF
  EXPECT_EQ(f.apply("\n\n"), "");
  EXPECT_EQ(f.apply(std::string("\x80", 1)), "");  // NUL with the eighth bit
  EXPECT_EQ(f.apply("\x05"), "\x05");             // ENQ passes for the transfer detection
}

TEST(ReceiveFilter, ClearedTablePassesEverything) {
  ReceiveFilter f;
  f.installStandard();
  f.clearAll();
  EXPECT_EQ(f.apply("a\nb\xC1"), "a\nb\xC1");
}

TEST(ReceiveFilter, SetAndRemoveOne) {
  ReceiveFilter f;
  f.set('x', "yz");
  EXPECT_EQ(f.apply("axb"), "ayzb");
  // With false the entry is removed, so x passes unchanged again instead of being replaced by
  // nothing.
  f.set('x', "", false);
  EXPECT_EQ(f.apply("axb"), "axb");
}

// A caret means the letter's code less 64, so ^L is 76 - 64 = 12. In "==-" the first equals sign
// is the byte and the second the separator; #300 does not fit a byte.
TEST(ReceiveFilter, FilterLines) {
  struct Case {
    const char* line;
    bool ok;
    unsigned char byte;
    const char* to;
  } cases[] = {
      {"a=b", true, 'a', "b"},
      {"^L=", true, 12, ""},
      {"#7 = ^G", true, 7, "\x07"},
      {"==-", true, '=', "-"},
      {"#300=a", false, 0, ""},
      {"ab=c", false, 0, ""},
      {"noequals", false, 0, ""},
      {"=x", false, 0, ""},
  };
  for (const auto& c : cases) {
    unsigned char b = 0;
    std::string to;
    EXPECT_EQ(parseFilterLine(c.line, b, to), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(b, c.byte) << c.line;
      EXPECT_EQ(to, c.to) << c.line;
    }
  }
}
