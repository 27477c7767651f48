// list_keys_test.cpp: columns of list lines and the keys built from them, widths included.
#include "sorting/list_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace zphn::list_keys {
namespace {

TEST(ListKeys, ColumnsEndWithATab) {
  // Columns count from 0 and exist only when a tab closes them: "a\tb\tc" has no column 2, while
  // "a\tb\tc\t" has.
  struct Case {
    const char* line;
    int column;
    bool found;
    const char* text;
  } cases[] = {
      {"a\tb\tc\t", 0, true, "a"}, {"a\tb\tc\t", 2, true, "c"}, {"a\tb\tc", 2, false, ""},
      {"a\t\tc\t", 1, true, ""},   {"", 0, false, ""},          {"\t", 0, true, ""},
      {"a\tb\t", -1, false, ""},   {"a\tb\t", 5, false, ""},
  };
  for (const Case& c : cases) {
    std::string_view found;
    EXPECT_EQ(findColumn(c.line, c.column, &found), c.found) << c.line << " " << c.column;
    // The text is compared only for a column that was found; what a failed search leaves in it is
    // not checked.
    if (c.found) {
      EXPECT_EQ(found, c.text);
    }
  }
}

// Width 13 leaves 9 characters: "ZIP" and "GRAPHICS" join to "ZIPGRAPHICS" and are cut to
// "ZIPGRAPHI". The extension is what follows the first dot, cut or padded with blanks to three
// characters, so a name without one starts with three blanks.
TEST(ListKeys, FileTypeKeysPutTheExtensionFirstAndAreCutToWidthLessFour) {
  struct Case {
    const char* column;
    int width;
    const char* key;
  } cases[] = {
      {"GRAPHICS.ZIP", 13, "ZIPGRAPHI"}, {"README", 13, "   README"}, {"GRAPHICS.ZIP", 10, "ZIPGRA"},
      {"a.b", 13, "B  A"},               {"A.TAR.GZ", 13, "TARA"},     {".profile", 13, "PRO"},
      {"GRAPHICS.ZIP", 4, ""},           {"GRAPHICS.ZIP", 6, "ZI"},    {"README", 5, " "},
      {"", 13, "   "},
  };
  // One string serves all cases, so textKey must replace the former key and not append to it.
  std::string key;
  for (const Case& c : cases) {
    textKey(KeyKind::FileType, c.column, c.width, &key);
    EXPECT_EQ(key, c.key) << c.column << " width " << c.width;
  }
}

// Width 6 leaves 5 characters, "CHART". Width 1 leaves none, and a negative width must also give
// an empty key.
TEST(ListKeys, TextKeysAreUpperCasedAndCutToWidthLessOne) {
  std::string key;
  textKey(KeyKind::Text, "Chart program", 6, &key);
  EXPECT_EQ(key, "CHART");
  textKey(KeyKind::Text, "\xe9t\xe9", 10, &key);
  EXPECT_EQ(key, "\xe9T\xe9");  // only a to z fold
  textKey(KeyKind::Text, "abc", 1, &key);
  EXPECT_EQ(key, "");
  textKey(KeyKind::Text, "abc", -5, &key);
  EXPECT_EQ(key, "");
}

// Keys are compared with a plain less-than, so signed kinds must map negative numbers below zero
// and the smallest value below the largest.
TEST(ListKeys, NumberKeysOrderAsTheirKindCompares) {
  EXPECT_LT(numberKey(KeyKind::Int16, "-32768"), numberKey(KeyKind::Int16, "-1"));
  EXPECT_LT(numberKey(KeyKind::Int16, "-1"), numberKey(KeyKind::Int16, "0"));
  EXPECT_LT(numberKey(KeyKind::Int16, "0"), numberKey(KeyKind::Int16, "32767"));
  EXPECT_EQ(numberKey(KeyKind::Uint16, "45K"), 45u);
  EXPECT_EQ(numberKey(KeyKind::Uint16, "  +9K"), 9u);
  EXPECT_EQ(numberKey(KeyKind::Uint16, "K45"), 0u);  // no digits give 0
  EXPECT_EQ(numberKey(KeyKind::Uint16, "65537"), 1u);  // kept in 16 bits
  // The value is 10^20 - 1, and its remainder modulo 2^32 is 1661992959.
  EXPECT_EQ(numberKey(KeyKind::Uint32, "99999999999999999999"), 1661992959u);  // wraps, never overflows
  EXPECT_LT(numberKey(KeyKind::Int32, "-2147483648"), numberKey(KeyKind::Int32, "2147483647"));
  // The year sits above bit 8, the month in bits 5 to 8 and the day in bits 0 to 4, so later dates
  // give larger keys. Here that is 47104 + 64 + 7 = 47175, whether the month is written "Feb" or
  // "02".
  EXPECT_EQ(numberKey(KeyKind::Date, "07-Feb-92"), (92u << 9) | (2u << 5) | 7u);
  EXPECT_EQ(numberKey(KeyKind::MonthDayYear, "02-07-92"), (92u << 9) | (2u << 5) | 7u);
  EXPECT_EQ(numberKey(KeyKind::Date, ""), 0u);
}

TEST(ListKeys, KindsFollowTheAbsoluteValueOfTheType) {
  EXPECT_EQ(kindOf(0), KeyKind::Text);
  EXPECT_EQ(kindOf(-1), KeyKind::Text);
  EXPECT_EQ(kindOf(-3), KeyKind::Uint16);
  EXPECT_EQ(kindOf(10), KeyKind::FileType);
  EXPECT_EQ(kindOf(-10), KeyKind::FileType);
  // -32768 has no positive counterpart in 16 bits, so it is the edge case of taking the absolute
  // value.
  for (int16_t t : {8, 9, -9, 11, 32767, -32768}) EXPECT_EQ(kindOf(t), KeyKind::None) << t;
}

}  // namespace
}  // namespace zphn::list_keys
