// template_file_test.cpp: the section index of a template: names, duplicates, "[]", the maximum, read errors,
// every kind of line end, and lines too long to be script commands.
#include "temp_dir.h"
#include "zephyn/builder/template_file.h"

#include <gtest/gtest.h>

namespace zephyn::testing {
namespace {

using builder::TemplateFile;
using builder::TemplateStatus;
using Lines = std::vector<std::string_view>;

// Checks how TemplateFile turns a template on disk into sections that are looked up by name. Each
// test writes a small file into its own TempDir, opens it, and compares the status, the section
// count and the lines returned with what the text should give. The open comes before any lookup,
// since the lookups answer from the file opened last. A lookup has two kinds of empty answer:
// std::nullopt for a name that is not indexed, and an empty list for a section without lines.
TEST(TemplateFile, SectionsAreFoundWithoutRegardToCaseAndTheLaterDuplicateWins) {
  TempDir dir;
  writeText(dir.file("t.tpl"),
            "ignored before the first section\r\n"
            "[go forum]\r\n"
            "GO one\r\n"
            "\r\n"
            "  indented  \r\n"
            "[]\r\n"
            "belongs to nothing\r\n"
            " [NOT A SECTION]\r\n"
            "[GO FORUM]\n"
            "GO two\n"
            "[EPILOG]\n"
            "LOGOFF");
  TemplateFile t;
  ASSERT_EQ(t.open(dir.file("t.tpl")), TemplateStatus::Ok);
  // Both spellings of GO FORUM count, and EPILOG makes three; "[]" and the indented bracket line
  // add nothing.
  EXPECT_EQ(t.sectionCount(), 3u);
  EXPECT_EQ(t.section("Go Forum"), (Lines{"GO two"}));
  EXPECT_EQ(t.section("epilog"), (Lines{"LOGOFF"}));
  // The bracket has to be the first character of the line, so a leading blank makes it ordinary
  // text.
  EXPECT_EQ(t.section("NOT A SECTION"), std::nullopt);
  EXPECT_EQ(t.section(""), std::nullopt);
}

TEST(TemplateFile, EmptyRunsEndAtTheNextSectionLine) {
  TempDir dir;
  writeText(dir.file("t.tpl"), "[A]\r\n[B]\r\n x\r\n [y]\r\n[]\r\n[C]\r\n");
  TemplateFile t;
  ASSERT_EQ(t.open(dir.file("t.tpl")), TemplateStatus::Ok);
  // "[B]" follows at once, so A is known but has no lines: an empty list, not std::nullopt.
  EXPECT_EQ(t.section("A"), Lines{});
  // Leading blanks are kept, and "[]" ends B although it starts no section of its own.
  EXPECT_EQ(t.section("B"), (Lines{" x", " [y]"}));
  EXPECT_EQ(t.section("C"), Lines{});
}

TEST(TemplateFile, SectionsBeyondTheMaximumAreNotIndexedButStillEndTheOneAbove) {
  TempDir dir;
  std::string text;
  // The loop includes kMaxSections itself, so the file holds one section more than the index
  // takes.
  for (size_t i = 0; i <= TemplateFile::kMaxSections; ++i) text += "[S" + std::to_string(i) + "]\r\nline " + std::to_string(i) + "\r\n";
  writeText(dir.file("t.tpl"), text);
  TemplateFile t;
  ASSERT_EQ(t.open(dir.file("t.tpl")), TemplateStatus::Ok);
  EXPECT_EQ(t.sectionCount(), TemplateFile::kMaxSections);
  std::string last = "S" + std::to_string(TemplateFile::kMaxSections - 1);
  std::string lastLine = "line " + std::to_string(TemplateFile::kMaxSections - 1);
  // Only its own line: without the end at the unindexed header, that header and its text would
  // follow here.
  EXPECT_EQ(t.section(last), (Lines{lastLine}));
  EXPECT_EQ(t.section("S" + std::to_string(TemplateFile::kMaxSections)), std::nullopt);
}

TEST(TemplateFile, OpenTellsMissingUnreadableAndSectionlessFilesApart) {
  TempDir dir;
  // None of these four lines is a header: "[]" has no name, and "[" and "]" stand on separate
  // lines.
  writeText(dir.file("none.tpl"), "text\r\n[]\r\n[\r\n]\r\n");
  TemplateFile t;
  EXPECT_EQ(t.open(dir.file("missing.tpl")), TemplateStatus::CannotOpen);
  EXPECT_EQ(t.open(dir.path()), TemplateStatus::CannotRead);  // a folder opens but cannot be read
  EXPECT_EQ(t.open(dir.file("none.tpl")), TemplateStatus::NoSections);
  writeText(dir.file("empty.tpl"), "");
  EXPECT_EQ(t.open(dir.file("empty.tpl")), TemplateStatus::NoSections);
}

// The same template with each kind of line end reads the same; CR alone was one run-on line before.
TEST(TemplateFile, EveryKindOfLineEndReadsTheSame) {
  TempDir dir;
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string text;
    for (const char* line : {"[PROLOG]", "; the start", "[GO FORUM]", "GO &&FORUMNAME", "", "[EPILOG]", "LOGOFF"})
      text += std::string(line) + end;
    writeText(dir.file("t.tpl"), text);
    TemplateFile t;
    // A failure prints the code of the first end character, 13 for CR or 10 for LF, as the
    // character itself would not show.
    ASSERT_EQ(t.open(dir.file("t.tpl")), TemplateStatus::Ok) << int(end[0]);
    EXPECT_EQ(t.sectionCount(), 3u) << int(end[0]);
    // The blank line stays as one "" in all three cases, so CR LF must count as one end and not
    // two.
    EXPECT_EQ(t.section("GO FORUM"), (Lines{"GO &&FORUMNAME", ""})) << int(end[0]);
    EXPECT_EQ(t.section("EPILOG"), (Lines{"LOGOFF"})) << int(end[0]);
  }
}

TEST(TemplateFile, ALineTooLongForACommandIsLeftOutAndNamed) {
  TempDir dir;
  // Exactly the maximum is still accepted; the header written below is two characters longer
  // because of its brackets.
  const std::string longest(TemplateFile::kMaxLineLength, 'x');
  writeText(dir.file("t.tpl"), "[A]\r\nGO ONE\r\n" + std::string(20 << 20, 'y') + "\r\n" + longest + "\r\n[" +
                                   std::string(TemplateFile::kMaxLineLength, 'B') + "]\r\nGO TWO\r\n");
  TemplateFile t;
  ASSERT_EQ(t.open(dir.file("t.tpl")), TemplateStatus::Ok);
  EXPECT_EQ(t.refusedLines(), (std::vector<size_t>{3, 5}));
  // The refused header no longer ends section A: its line is empty, and so is the 20 MB one.
  EXPECT_EQ(t.section("A"), (Lines{"GO ONE", "", longest, "", "GO TWO"}));
  EXPECT_EQ(t.sectionCount(), 1u);
}

}  // namespace
}  // namespace zephyn::testing
