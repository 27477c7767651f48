// command_line_test.cpp: the command line's items, quotes, variables and keywords; bit sets; column specifications.
#include "zephyn/shell/bit_set.h"
#include "zephyn/shell/column_spec.h"
#include "zephyn/shell/command_line.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zephyn::shell {
namespace {

using testing::TempDir;
using testing::writeText;

// Checks how a command line is cut into items and turned into the fields of CommandLine, and then
// two independent helpers, the string-backed bit sets and the column specifications. The fixture's
// parse() runs parseCommandLine against a temporary directory with two fixed variables, and its
// callback collects the debug lines. Tests that need files write them into that directory before
// they parse, because the parser looks at the disk. The tests on joinArguments, BitSet and
// ColumnSpec do without the fixture.
struct CommandLineTest : ::testing::Test {
  TempDir dir;
  std::vector<std::string> debug;
  CommandLine parse(std::string_view line) {
    return parseCommandLine(line, dir.path(), {{"&ZEPHYNPATH", dir.path()}, {"&DATE", "02-07-1992"}},
                            [&](std::string_view l) { debug.emplace_back(l); });
  }
};

TEST_F(CommandLineTest, AQuotedViewNameKeepsItsBlankAndIsUpperCased) {
  CommandLine c = parse("  VIEW=\"My Hobby Forums\"  scope=forum ");
  EXPECT_EQ(c.view, "MY HOBBY FORUMS");
  EXPECT_EQ(c.scope, "FORUM");
  EXPECT_TRUE(c.unknown.empty());
}

TEST_F(CommandLineTest, KeywordsAndValuesAreTrimmedAroundTheirEqualsSign) {
  // The quotes enclose the whole item here, keyword included, so the blanks around "=" do not
  // split it into three items.
  CommandLine c = parse("\"VIEW = Mine\" SENDKEYS=%FE");
  EXPECT_EQ(c.view, "MINE");
  EXPECT_EQ(c.sendKeys, "%FE");
  EXPECT_EQ(parse("VIEW").view, "");  // a keyword without "=" has an empty value
}

TEST_F(CommandLineTest, ConfigAndScriptAreKeptOnlyWhenTheFileExists) {
  writeText(dir.file("Mine.cfg"), "[x]\n");
  writeText(dir.file("RUN.SCR"), "; script\n");
  // Variable names match in any letter case and both "/" and "\" work as separators. The second
  // name is typed run.scr, yet it finds RUN.SCR.
  CommandLine c = parse("CONFIG=&ZephynPath/Mine.cfg SCRIPT=&ZEPHYNPATH\\run.scr");
  EXPECT_EQ(c.config, dir.file("Mine.cfg"));  // the file's own letter case survives the upper-casing
  EXPECT_EQ(c.script, dir.file("RUN.SCR"));
  CommandLine missing = parse("CONFIG=" + dir.file("none.cfg") + " SCRIPT=");
  EXPECT_EQ(missing.config, std::nullopt);
  EXPECT_EQ(missing.script, std::nullopt);
}

TEST_F(CommandLineTest, UnknownKeywordsGoToTheDebugOutputAndCommentsAreSkipped) {
  // The ";" hides just its own item: VIEW=X is skipped, but bar after the blank is still read and
  // reported.
  CommandLine c = parse("FOO=1 ;VIEW=X bar");
  EXPECT_EQ(c.unknown, (std::vector<std::string>{"FOO", "BAR"}));
  EXPECT_EQ(debug, (std::vector<std::string>{"Uknown Command: FOO", "Uknown Command: BAR"}));
  EXPECT_EQ(c.view, std::nullopt);
}

TEST_F(CommandLineTest, VariablesAreReplacedInEachItem) {
  CommandLine c = parse("SENDKEYS=&date");
  EXPECT_EQ(c.sendKeys, "02-07-1992");
  EXPECT_TRUE(parse("").unknown.empty());
  EXPECT_TRUE(parse("\"\" =x").unknown.empty());  // items without a keyword mean nothing
}

TEST(JoinArguments, QuotesValuesThatHoldBlanks) {
  EXPECT_EQ(joinArguments({"VIEW=My View", "SCOPE=FORUM", "a b"}), "VIEW=\"My View\" SCOPE=FORUM \"a b\"");
  TempDir dir;
  // The joined text goes back through the parser, which shows that the added quotes keep "My View"
  // in one item.
  CommandLine c = parseCommandLine(joinArguments({"VIEW=My View"}), dir.path(), {});
  EXPECT_EQ(c.view, "MY VIEW");
}

TEST(BitSet, NumbersMapToBitsOfTheirBytes) {
  // Ten bits need two bytes. Bit 9 is bit 1 of the second byte, which gives that byte the value 2.
  BitSet s = newSet(10);
  EXPECT_EQ(s.size(), 2u);
  setBit(s, 9);
  EXPECT_EQ(static_cast<unsigned char>(s[1]), 2u);
  setBit(s, 16);  // beyond the end: nothing changes
  EXPECT_EQ(s.size(), 2u);
  EXPECT_FALSE(isSet(s, 16));
  setBit(s, -1);
  EXPECT_FALSE(isSet(s, -1));
  toggleBit(s, 0);
  EXPECT_TRUE(isSet(s, 0));
  toggleBit(s, 0);
  EXPECT_FALSE(isSet(s, 0));
  clearBit(s, 9);
  EXPECT_EQ(s, std::string(2, '\0'));
  EXPECT_EQ(newSet(0).size(), 0u);
  EXPECT_EQ(newSet(8).size(), 1u);
}

TEST(ColumnSpec, ParsesTheProgramsSpecifications) {
  std::vector<Column> files = parseColumns(column_specs::kLibraryFiles);
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[1].alignment, ColumnAlignment::Right);
  EXPECT_EQ(files[2].alignment, ColumnAlignment::Centre);
  EXPECT_EQ(files[3].code, 6);
  EXPECT_EQ(files[3].widthChars, 40);
  EXPECT_EQ(files[3].title, "Title");
  EXPECT_EQ(files[3].accelerator, 'L');
  EXPECT_EQ(headingsRow(files), "Name\tSize\tDate\tTitle");
  EXPECT_EQ(headingsRow(parseColumns(column_specs::kSearchPatterns)), "Name\tScan\tFiles\t#Days\tLib(s)");
  // Only "0,5,0,Ok" becomes a column: "1,2" and "bad" have too few parts, and the last piece lacks
  // its closing "|".
  EXPECT_EQ(parseColumns("1,2|bad|0,5,0,Ok|0,5,0,no bar").size(), 1u);
  // The title is everything after the third comma, so it may hold commas itself.
  EXPECT_EQ(parseColumns("0,5,0,A,B|")[0].title, "A,B");
}

}  // namespace
}  // namespace zephyn::shell
