// search_patterns_test.cpp: the pattern file: writing rules, reading back, PROGRAMOPTIONS and the list lines.
#include "temp_dir.h"
#include "zephyn/store/search_patterns.h"

#include <gtest/gtest.h>

namespace zephyn::testing {
namespace {

using store::SearchPattern;

// Covers a file of bracketed sections with KEY=value lines, one section for each search pattern.
// Writing leaves out values equal to the defaults, and reading fills them in again. A section
// needs a CREATED value other than 0 to be read as a pattern, while the list also shows sections
// without one. PROGRAMOPTIONS is reserved for the catalog capture mode and is kept out of both.
TEST(SearchPatterns, APatternWithAllDefaultsStoresOnlyCreated) {
  TempDir dir;
  const std::string path = dir.file("GARDEN.LSC");
  SearchPattern p;
  p.created = 794000000;
  p.age = 0;
  ASSERT_FALSE(store::writePattern(path, p));
  EXPECT_EQ(readText(path), "[All Files]\r\nCREATED=794000000\r\n");
  // Defaults spelled out, in other letter case too, count as defaults, so the file stays as it
  // was.
  p.libraries = "all";
  p.scanType = "FULL";
  p.fileName = "*.*";
  p.keywords = "";
  ASSERT_FALSE(store::writePattern(path, p));
  EXPECT_EQ(readText(path), "[All Files]\r\nCREATED=794000000\r\n");
}

TEST(SearchPatterns, StoredKeysComeInTheirOrderAndAreRemovedWhenTheyReturnToTheDefault) {
  TempDir dir;
  const std::string path = dir.file("GARDEN.LSC");
  SearchPattern p;
  p.name = "Roses";
  p.created = 5;
  p.fileName = "*.ZIP";
  p.libraries = "3,5";
  p.age = -1;
  p.keywords = "roses";
  p.scanType = "Short";
  ASSERT_FALSE(store::writePattern(path, p));
  EXPECT_EQ(readText(path),
            "[Roses]\r\nCREATED=5\r\nFILENAME=*.ZIP\r\nLIBRARIES=3,5\r\nAGE=-1\r\nKEYWORDS=roses\r\nSCANTYPE=Short\r\n");
  // Section names are matched without regard to case.
  std::optional<SearchPattern> back = store::readPattern(path, "ROSES");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fileName, "*.ZIP");
  EXPECT_EQ(back->libraries, "3,5");
  EXPECT_EQ(back->age, -1);
  EXPECT_EQ(back->keywords, "roses");
  EXPECT_EQ(back->scanType, "Short");
  p.age = 0;
  // This placeholder means no keywords: the KEYWORDS line goes, and reading gives an empty string.
  p.keywords = "[None Specified]";
  p.libraries = "ALL";
  ASSERT_FALSE(store::writePattern(path, p));
  EXPECT_EQ(readText(path), "[Roses]\r\nCREATED=5\r\nFILENAME=*.ZIP\r\nSCANTYPE=Short\r\n");
  back = store::readPattern(path, "Roses");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->libraries, "ALL");
  EXPECT_EQ(back->age, 0);
  EXPECT_EQ(back->keywords, "");
}

TEST(SearchPatterns, PatternsWithoutCreatedAndProgramOptionsAreNoPatterns) {
  TempDir dir;
  const std::string path = dir.file("GARDEN.LSC");
  writeText(path, "; patterns\r\n[Old]\r\nFILENAME=*.TXT\r\n[Zero]\r\nCREATED=0\r\n[PROGRAMOPTIONS]\r\nOverWriteCatalog=Overwrite\r\nCREATED=1\r\n");
  EXPECT_FALSE(store::readPattern(path, "Old"));
  EXPECT_FALSE(store::readPattern(path, "Zero"));
  // Refused although the section has CREATED=1, so the reserved name decides, in whatever case it
  // is asked for.
  EXPECT_FALSE(store::readPattern(path, "programoptions"));
  EXPECT_FALSE(store::readPattern(path, "Missing"));
  EXPECT_EQ(store::catalogCaptureMode(path), "Overwrite");
  SearchPattern p;
  p.name = "ProgramOptions";
  // A true result is an error here: the write functions return something that tests false on
  // success.
  EXPECT_TRUE(store::writePattern(path, p));  // refused
  ASSERT_FALSE(store::setCatalogCaptureMode(path, " append "));
  EXPECT_EQ(store::catalogCaptureMode(path), "Append");
  // Append is the default, so setting it removes the whole section, with its stray CREATED line,
  // while the comment and the other sections stay.
  EXPECT_EQ(readText(path), "; patterns\r\n[Old]\r\nFILENAME=*.TXT\r\n[Zero]\r\nCREATED=0\r\n");
  EXPECT_EQ(store::catalogCaptureMode(dir.file("missing.LSC")), "Append");
}

TEST(SearchPatterns, TheListShowsEveryNamedSectionWithItsAge) {
  TempDir dir;
  const std::string path = dir.file("GARDEN.LSC");
  writeText(path,
            "[All Files]\r\nCREATED=1\r\n[ Roses ]\r\n; a comment\r\nSCANTYPE=\r\nAGE=-1\r\nLIBRARIES=3,5\r\n"
            "KEYWORDS=ignored here\r\n[PROGRAMOPTIONS]\r\nOverWriteCatalog=Overwrite\r\n[Week]\r\nAGE=7\r\nFILENAME=*.ZIP\r\n");
  std::vector<store::PatternListEntry> list = store::readPatternList(path);
  // Three of four sections: PROGRAMOPTIONS is skipped, and Week is listed without CREATED.
  ASSERT_EQ(list.size(), 3u);
  // Keys not stored show what they stand for: no age limit (0), all libraries.
  EXPECT_EQ(store::patternListLine(list[0], 4), "All Files\tFull\t*.*\t0\tALL\t");
  // A stored age of -1 shows the number passed in, with the stored value in brackets: 4(-1). The
  // empty SCANTYPE reads as Full, and KEYWORDS has no column.
  EXPECT_EQ(store::patternListLine(list[1], 4), "Roses\tFull\t*.*\t4(-1)\t3,5\t");
  // With no number to put in its place, -1 stands on both sides.
  EXPECT_EQ(store::patternListLine(list[1], std::nullopt), "Roses\tFull\t*.*\t-1(-1)\t3,5\t");
  EXPECT_EQ(store::patternListLine(list[2], 4), "Week\tFull\t*.ZIP\t7\tALL\t");
  store::removePattern(path, "roses");
  EXPECT_EQ(store::readPatternList(path).size(), 2u);
}

}  // namespace
}  // namespace zephyn::testing
