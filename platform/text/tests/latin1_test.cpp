// latin1_test.cpp: one-byte texts become the UTF-8 of the same characters, at both ends of the high half.
#include "zephyn/text/latin1.h"

#include <gtest/gtest.h>

namespace zephyn::text {
namespace {

TEST(Latin1, EachHighByteBecomesItsCharactersTwoBytes) {
  struct Case {
    std::string bytes, utf8;
  };
  const Case cases[] = {
      {"", ""},
      {"plain ASCII\t~\x7f", "plain ASCII\t~\x7f"},
      {"Caf\xe9", "Caf\xc3\xa9"},
      {"\x80", "\xc2\x80"},
      {"\xbf\xc0", "\xc2\xbf\xc3\x80"},
      {"\xff end", "\xc3\xbf end"},
      {std::string("a\0\xe4", 3), std::string("a\0\xc3\xa4", 4)},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8FromLatin1(c.bytes), c.utf8) << c.bytes;
}

}  // namespace
}  // namespace zephyn::text
