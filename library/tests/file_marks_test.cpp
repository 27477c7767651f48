// file_marks_test.cpp: begin marker lines read into their five fields and their date and time.
#include "library_fixture.h"
#include "message_records.h"

namespace zephyn::testing {
namespace {

using FileMarks = LibraryTest;

// The expected stamp comes from TIMESTAMP, given the same date and time texts, so this ties the
// marker's when to that export instead of to a fixed number.
TEST_F(FileMarks, FullMarker) {
  Owned<FileMark> m;
  EXPECT_EQ(lib().ISFILEMARK("<1BOF;ZPHN100;Read Mail;07-Feb-92;14:05:38;Messages>\r\n", m.get()), 1);
  EXPECT_EQ(m->when, lib().TIMESTAMP("07-Feb-92", "14:05:38"));
  EXPECT_EQ(hostText(m->tag), "ZPHN100");
  EXPECT_EQ(hostText(m->second), "Read Mail");
  EXPECT_EQ(hostText(m->date), "07-Feb-92");
  EXPECT_EQ(hostText(m->time), "14:05:38");
  EXPECT_EQ(hostText(m->fifth), "Messages");
}

// The result is 1 only for the rows with text in field 5. That field runs to the closing ">" or to
// the line's end, so a semicolon inside it is kept and a missing ">" does no harm.
TEST_F(FileMarks, ShapesOfMarkers) {
  struct Case {
    const char* line;
    int16_t result;
    const char* second;
    const char* fifth;
  } cases[] = {
      {"   <1bof;zphn100;Read Forum;07-Feb-92;14:05:38;WRITERS>", 1, "Read Forum", "WRITERS"},  // case, blanks
      {"<1BOF;ZPHN100;Read;07-Feb-92;14:05:38;Forum; with semicolons>", 1, "Read", "Forum; with semicolons"},
      {"<1BOF;ZPHN100;Read;07-Feb-92;14:05:38;Open end", 1, "Read", "Open end"},
      {"<1BOF;ZPHN100;Read Mail;07-Feb-92;14:05:38", 0, "Read Mail", ""},
      {"<1BOF;ZPHN100;Read Mail;07-Feb-92;14:05:38;", 0, "Read Mail", ""},
      {"<1BOF;ZPHN100;Read Mail;07-Feb-92;14:05:38;>", 0, "Read Mail", ""},
      // an empty field 2 is not kept: the date moves into its place, the rest shifts and field 5 is missing
      {"<1BOF;ZPHN100;;07-Feb-92;14:05:38;Mail>", 0, "07-Feb-92", ""},
  };
  for (const Case& c : cases) {
    // A new mark for each row keeps strings stored by one row from meeting the checks of the next.
    Owned<FileMark> m;
    EXPECT_EQ(lib().ISFILEMARK(c.line, m.get()), c.result) << c.line;
    EXPECT_EQ(hostText(m->second), c.second) << c.line;
    EXPECT_EQ(hostText(m->fifth), c.fifth) << c.line;
  }
}

// A result of 0 does not mean that the mark is unchanged: the fields that were read, and the stamp
// made from them, are stored all the same.
TEST_F(FileMarks, PartialMarkerFillsWhatItHas) {
  Owned<FileMark> m;
  EXPECT_EQ(lib().ISFILEMARK("<1BOF;ZPHN100;Read Mail;07-Feb-92;14:05:38", m.get()), 0);
  EXPECT_EQ(hostText(m->tag), "ZPHN100");
  EXPECT_EQ(hostText(m->time), "14:05:38");
  EXPECT_EQ(m->when, lib().TIMESTAMP("07-Feb-92", "14:05:38"));
  // The handle itself is 0, not the handle of an empty string; hostText gives "" for this same
  // line in ShapesOfMarkers.
  EXPECT_EQ(m->fifth, 0u);
}

TEST_F(FileMarks, LinesThatAreNoMarkerLeaveTheMarkAlone) {
  for (const char* line : {"<1BOF;XYZ100;Read;07-Feb-92;14:05:38;Mail>", "x <1BOF;ZPHN100;a;b;c;d>", "<1BOF;ZPH", ""}) {
    Owned<FileMark> m;
    // The start value is not zero, so a call that cleared the mark before rejecting the line would
    // be noticed.
    m->when = 42;
    EXPECT_EQ(lib().ISFILEMARK(line, m.get()), 0) << line;
    EXPECT_EQ(m->when, 42u) << line;
    EXPECT_EQ(m->tag, 0u) << line;
  }
}

}  // namespace
}  // namespace zephyn::testing
