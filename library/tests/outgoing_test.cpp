// outgoing_test.cpp: outgoing item analysis, the name and user id split and the subject without its thread reference.
#include "library_fixture.h"
#include "message_records.h"

#include <string>

namespace zephyn::testing {
namespace {

using Outgoing = LibraryTest;
using host::OwnedString;

// Copies the text and leaves the handle with its owner; for record fields that is the Item, whose
// destructor releases them.
std::string str(HostString s) { return hostText(s); }
using Item = Owned<OutgoingItem>;

// Twelve fields with "~X" counted as the first and no TAB at the end, so a test can append a
// thirteenth. The recipient stands before the sender.
const char kComplete[] =
    "~X\tReply\t4\t123457\t123456\t2\t02-10-1992\t08:15:00\t#123457-Printer setup\tJane Doe 1,2\tPat Example\tHardware";

TEST_F(Outgoing, CompleteTextItemFillsTwelveFields) {
  Item item;
  EXPECT_EQ(lib().W43ANALYZESNDHDR(kComplete, &item.record), 1);
  const OutgoingItem& r = item.record;
  EXPECT_EQ(str(r.kind), "Reply");
  EXPECT_EQ(r.section, 4);
  EXPECT_EQ(r.messageNumber, 123457);
  EXPECT_EQ(r.threadNumber, 123456);
  EXPECT_EQ(r.sendOption, 2);
  EXPECT_EQ(str(r.date), "02-10-1992");
  EXPECT_EQ(str(r.time), "08:15:00");
  EXPECT_EQ(str(r.subject), "#123457-Printer setup");
  EXPECT_EQ(str(r.recipient), "Jane Doe 1,2");
  EXPECT_EQ(str(r.sender), "Pat Example");
  EXPECT_EQ(str(r.sectionName), "Hardware");
  // There is no thirteenth field, so the handle keeps the zero that Item gave the record.
  EXPECT_EQ(r.fileName, 0u);
}

// The result is 1 for a text item, -1 for a file item and 0 for a line that is no complete item.
// The field numbers 12 and 13th in the case notes mean the same field, the first counted from zero
// and the second from one. A run of TABs separates like a single one, so empty fields cannot be
// expressed, but a field holding a blank counts.
TEST_F(Outgoing, ResultByTheFieldsPresent) {
  struct Case {
    std::string line;
    int16_t result;
  } cases[] = {
      {std::string(kComplete) + "\t\t", 1},                 // the writer's final TABs make no field
      {std::string(kComplete) + "\t ", -1},                 // a blank field 12 is present
      {std::string(kComplete) + "\treadme.zip\textra", -1},  // fields after the 13th are ignored
      {"  ~x\tCompose\t2\t0\t0\t0\t02-11-1992\t09:00:00\tNew\tAll\tPat\t ", 1},  // indented, lower case
      {"~X\tReply\t2\t5\t0\t0\t02-11-1992\t09:05:00\tSubject\tAll\tPat", 0},     // eleven fields
      {"~X\t\t\tReply\t\t2\t5\t0\t0\t02-11-1992\t09:05:00\tSubject\tAll\tPat\tSection", 1},  // TAB runs
      {"~X Reply", 0},
      {"~D\tReply\t2\t5", 0},
      {"Body line", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    // A new Item for each case starts from zeroed fields and releases the strings of the case
    // before.
    Item item;
    EXPECT_EQ(lib().W43ANALYZESNDHDR(c.line.c_str(), &item.record), c.result) << c.line;
  }
}

TEST_F(Outgoing, FileItemAndLinesThatAreNoItem) {
  Item item;
  std::string file = std::string(kComplete) + "\treadme.zip";
  EXPECT_EQ(lib().W43ANALYZESNDHDR(file.c_str(), &item.record), -1);
  EXPECT_EQ(str(item.record.fileName), "readme.zip");

  Item untouched;
  // 99 is a marker: a line without the item mark must leave the record as it was, not zero it.
  untouched.record.section = 99;
  EXPECT_EQ(lib().W43ANALYZESNDHDR("Thanks for the tip.", &untouched.record), 0);
  EXPECT_EQ(untouched.record.section, 99);
  EXPECT_EQ(untouched.record.kind, 0u);

  // A result of 0 does not mean an untouched record. This line has the mark but too few fields,
  // and the string already stored in kind still has to be released, which Item does.
  Item partial;
  EXPECT_EQ(lib().W43ANALYZESNDHDR("~X\tCompose\t-3\t7", &partial.record), 0);
  EXPECT_EQ(str(partial.record.kind), "Compose") << "the fields read are filled";
  EXPECT_EQ(partial.record.section, -3);
  EXPECT_EQ(partial.record.messageNumber, 7);
}

// The id is the last group of digits, with at most one comma inside it, and text after it is
// dropped. The one character before the id goes too, whatever it is: "Joe 1,2,3" loses the comma
// before "2,3", and "R2D2" loses its "D". When nothing stands before the digits, the whole text is
// the name and the id stays empty.
TEST_F(Outgoing, NameAndUserId) {
  struct Case {
    const char* text;
    const char* name;
    const char* id;
  } cases[] = {
      {"John Smith 765,210", "John Smith", "765,210"},
      {"John Smith 765,210 (Sysop)", "John Smith", "765,210"},
      {"  John Smith   765,210  ", "John Smith", "765,210"},
      {"765,210", "765,210", ""},
      {"Sysop", "Sysop", ""},
      {"Joe 1,2,3", "Joe 1", "2,3"},
      {"Pat Example 71234,567", "Pat Example", "71234,567"},
      {"INTERNET:pat@example.com", "INTERNET:pat@example.com", ""},
      {"R2D2", "R2", "2"},
      {"   ", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    OwnedString name, id;
    EXPECT_EQ(lib().W43PARSEID(c.text, name.out(), id.out()), 0);
    EXPECT_EQ(name.str(), c.name) << c.text;
    EXPECT_EQ(id.str(), c.id) << c.text;
  }
}

TEST_F(Outgoing, EmptyTextEmptiesBothStrings) {
  OwnedString name, id;
  // Fills both strings first, so the next call has to replace old text with empty text.
  lib().W43PARSEID("John Smith 765,210", name.out(), id.out());
  lib().W43PARSEID("", name.out(), id.out());
  EXPECT_EQ(name.str(), "");
  EXPECT_EQ(id.str(), "");
}

// The reference is removed only when "#" is the first character after leading blanks, so "Re: #12"
// stays whole. Digits need not follow the mark. A blank directly after the number goes, while one
// after the dash is kept as part of the subject.
TEST_F(Outgoing, SubjectWithoutItsThreadReference) {
  struct Case {
    const char* subject;
    const char* expected;
  } cases[] = {
      {"#123456-Printer setup", "Printer setup"},
      {"#123456 Printer setup", "Printer setup"},
      {"#123456- Printer setup", " Printer setup"},
      {"  #123456-Printer setup  ", "Printer setup"},
      {"#Printer", "Printer"},
      {"##-Hello", "Hello"},
      {"#123", ""},
      {"#12 34--#x", "x"},
      {"Re: #12", "Re: #12"},
      {"Plain subject", "Plain subject"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The returned string belongs to the caller; without OwnedString the fixture's count of live
    // strings would not match in TearDown.
    OwnedString s(lib().W43SUBJECT(c.subject));
    EXPECT_EQ(s.str(), c.expected) << c.subject;
  }
}

}  // namespace
}  // namespace zephyn::testing
