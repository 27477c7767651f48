// library_records_test.cpp: the library's item records copied into values, every host string given back.
#include "zephyn/host/host_services.h"
#include "zephyn/host/library_records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace zephyn::host {
namespace {

// Checks that takeRecord copies the fields and gives the host strings back. Each test notes the
// live string count, fills a raw record with strings from made, takes it, compares the values and
// expects the old count again. A string that was not released would leave the count too high.
HostString made(const char* text) { return runtime().strings.create(text, static_cast<uint16_t>(std::strlen(text))); }

TEST(LibraryRecords, AMessageIsCopiedWholeAndItsStringsGoBack) {
  size_t before = runtime().strings.liveCount();
  // The second round leaves the note handle 0, so both the note and its absence are covered.
  for (bool withNote : {true, false}) {
    SCOPED_TRACE(withNote);
    ::MessageText t{};
    // Thread and message numbers differ, so swapping the two fields would fail the test.
    t.threadNumber = 1206;
    t.messageNumber = 1210;
    t.section = 3;
    t.flags = ZPHN_MAIL_INTERNET;
    t.sectionName = made("Poetry");
    t.date = made("20-Dec-26");
    t.time = made("17:30");
    t.note = withNote ? made("a note") : 0;
    t.subject = made("Re: Rhymes");
    t.sender = made("Ann Writer 70000,1");
    t.recipient = made("Bob Reader 70000,2");
    // The line end must survive the copy unchanged.
    t.body = made("Body text\r\n");
    MessageFields m = takeRecord(t);
    EXPECT_EQ(m.threadNumber, 1206);
    EXPECT_EQ(m.messageNumber, 1210);
    EXPECT_EQ(m.section, 3);
    EXPECT_EQ(m.flags, ZPHN_MAIL_INTERNET);
    EXPECT_EQ(m.hasNote, withNote);
    EXPECT_EQ(m.note, withNote ? "a note" : "");
    EXPECT_EQ(m.sectionName, "Poetry");
    EXPECT_EQ(m.date, "20-Dec-26");
    EXPECT_EQ(m.time, "17:30");
    EXPECT_EQ(m.subject, "Re: Rhymes");
    EXPECT_EQ(m.sender, "Ann Writer 70000,1");
    EXPECT_EQ(m.recipient, "Bob Reader 70000,2");
    EXPECT_EQ(m.body, "Body text\r\n");
    // Eight strings are made with a note and seven without; the check sits inside the loop so that
    // a leak is reported for its own round.
    EXPECT_EQ(runtime().strings.liveCount(), before);
  }
}

TEST(LibraryRecords, AnOutgoingItemIsCopiedWholeAndItsStringsGoBack) {
  size_t before = runtime().strings.liveCount();
  ::OutgoingItem raw{};
  raw.messageNumber = 1210;
  raw.threadNumber = 1206;
  raw.section = 3;
  // Differs from section 3, so a mix-up of the two numbers would show.
  raw.sendOption = 5;
  raw.kind = made("Reply");
  raw.date = made("20-Dec-26");
  raw.time = made("17:30");
  raw.subject = made("Rhymes");
  raw.sender = made("Ann Writer");
  raw.recipient = made("Bob Reader");
  raw.sectionName = made("Poetry");
  raw.fileName = made("POEM.TXT");
  OutgoingItemFields item = takeRecord(raw);
  EXPECT_EQ(item.messageNumber, 1210);
  EXPECT_EQ(item.threadNumber, 1206);
  EXPECT_EQ(item.section, 3);
  EXPECT_EQ(item.sendOption, 5);
  EXPECT_EQ(item.kind, "Reply");
  EXPECT_EQ(item.date, "20-Dec-26");
  EXPECT_EQ(item.time, "17:30");
  EXPECT_EQ(item.subject, "Rhymes");
  EXPECT_EQ(item.sender, "Ann Writer");
  EXPECT_EQ(item.recipient, "Bob Reader");
  EXPECT_EQ(item.sectionName, "Poetry");
  EXPECT_EQ(item.fileName, "POEM.TXT");
  // Eight strings were made for this record, kind and fileName included, and all eight must be
  // gone.
  EXPECT_EQ(runtime().strings.liveCount(), before);
}

}  // namespace
}  // namespace zephyn::host
