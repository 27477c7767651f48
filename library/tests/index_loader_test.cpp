// index_loader_test.cpp: the message index of forum, mail and outgoing files, with section filters and end positions.
#include "library_fixture.h"
#include "message_records.h"

#include <string>
#include <vector>

namespace zephyn::testing {
namespace {

// Follows the two steps of the program: W43SCANMSGS finds where messages may start, then
// W43LOADIDX reads each header at those positions and keeps the ones that are real messages. The
// second step may therefore return fewer entries than the first found positions.
class IndexLoader : public LibraryTest {
 protected:
  std::vector<uint32_t> scan(const std::string& file, const char* text) {
    // Room for 64 positions, the same number that is passed as the limit; the vector is then cut
    // to the count returned, since callers use its size as the number of messages.
    std::vector<uint32_t> positions(64);
    int32_t n = lib().W43SCANMSGS(dataPath("messages/" + file).c_str(), text, positions.data(), 64, 1, 0xFFFFFFFF);
    positions.resize(static_cast<size_t>(n));
    return positions;
  }
  // The entries need one slot more than there are positions, because an end position is written
  // after the last entry kept.
  int32_t index(const std::string& file, const std::vector<uint32_t>& positions, int16_t kind,
                OwnedArray<MessageIndexEntry>& entries, const char* filter = "") {
    return lib().W43LOADIDX(dataPath("messages/" + file).c_str(), positions.data(),
                            static_cast<uint16_t>(positions.size()), kind, entries.data(), filter);
  }
};

// Fields of the packed entries are read as values (+e[i].field): a reference to one may be misaligned.
constexpr uint32_t packed(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                          uint32_t second) {
  // The date fills the upper 16 bits and the time the lower 16. Years count from 1900, unlike the
  // packed file dates. For 07-Feb-92 14:05:38 the halves are 0xB847 and 0x70B3, together
  // 0xB84770B3. Year 92 sets the top bit, so the value has to stay unsigned.
  return (year << 25) | (month << 21) | (day << 16) | (hour << 11) | (minute << 5) | (second / 2);
}

TEST_F(IndexLoader, ForumCaptureWithTwoCaptures) {
  std::string content = readFileBytes(dataPath("messages/forum.cap"));
  std::vector<uint32_t> positions = scan("forum.cap", "\r\n#:");
  ASSERT_EQ(positions.size(), 6u);
  // One extra slot for the end position, which is checked after the loop.
  OwnedArray<MessageIndexEntry> e(positions.size() + 1);
  ASSERT_EQ(index("forum.cap", positions, ZPHN_KIND_FORUM, e), 5);  // "#: 0 S3/" is not a message
  struct Expected {
    const char* header;
    int16_t section;
    uint32_t when;
    const char* subject;
  } expected[] = {
      {"#: 123456", 4, packed(92, 2, 7, 14, 5, 38), "Printer setup"},
      {"#: 123457", 4, packed(92, 2, 7, 15, 10, 0), "Printer setup"},  // the thread reference is dropped
      {"#: 0 S-1", -1, packed(92, 2, 8, 9, 0, 0), "Welcome"},          // the program's own notice
      {"#: 123460", 2, packed(92, 2, 9, 11, 11, 11), "Gardening tools"},  // blank line before the date
      {"#: 123470", 4, packed(92, 2, 10, 8, 0, 0), "Printer setup"},
  };
  // Entries are filled without gaps: the rejected position leaves no empty slot, so entry numbers
  // and position numbers drift apart after it.
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(+e[i].position, positionOf(content, expected[i].header)) << i;
    EXPECT_EQ(+e[i].section, expected[i].section) << i;
    EXPECT_EQ(+e[i].when, expected[i].when) << i;
    EXPECT_EQ(hostText(e[i].subject), expected[i].subject) << i;
  }
  // Positions count from 1, so the file's size is the position of its last byte.
  EXPECT_EQ(+e[5].position, content.size()) << "the end position after the last entry";
}

TEST_F(IndexLoader, SectionFilter) {
  // The file starts with a line end because the search text "\r\n#:" needs one before the first
  // header too.
  std::string content = "\r\n";
  for (int section : {1, 2, 2})
    content += "#: 1" + std::to_string(section) + " S" + std::to_string(section) +
               "/x\r\n07-Feb-92 10:00:00\r\nSb: s" + std::to_string(section) + "\r\nFm: a\r\nTo: b\r\n\r\nbody\r\n";
  std::string path = writeFile("filter.cap", content);
  std::vector<uint32_t> positions(3);
  ASSERT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions.data(), 3, 1, 0xFFFFFFFF), 3);
  struct Case {
    const char* filter;
    int32_t kept;
  } cases[] = {{"", 3}, {",2,", 2}, {",1,3,12,", 1}, {"3,", 0}, {"2,", 0}, {",12,", 0}};
  for (const Case& c : cases) {
    OwnedArray<MessageIndexEntry> e(4);
    ASSERT_EQ(lib().W43LOADIDX(path.c_str(), positions.data(), 3, ZPHN_KIND_FORUM, e.data(), c.filter), c.kept)
        << c.filter;
    // The end position follows the entries kept, not the positions given: with ",2," it stands in
    // e[2], although three positions were passed.
    EXPECT_EQ(+e[static_cast<size_t>(c.kept)].position, content.size()) << c.filter;
    if (std::string(c.filter) == ",2,") {
      // Message 1 was filtered out, so the second position found lands in the first entry.
      EXPECT_EQ(+e[0].position, positions[1]);
      EXPECT_EQ(+e[1].position, positions[2]);
    }
  }
}

TEST_F(IndexLoader, CountZeroAndPositionsPastTheEnd) {
  std::string content = readFileBytes(dataPath("messages/forum.cap"));
  std::vector<uint32_t> positions = scan("forum.cap", "\r\n#:");
  OwnedArray<MessageIndexEntry> e(8);
  // Even without positions the end is written, so the array must have at least one slot.
  EXPECT_EQ(index("forum.cap", {}, ZPHN_KIND_FORUM, e), 0);
  EXPECT_EQ(+e[0].position, content.size());

  // A position past the end stops loading; the next entry gets the position after it.
  std::vector<uint32_t> list = {positions[0], static_cast<uint32_t>(content.size() + 1), positions[1]};
  OwnedArray<MessageIndexEntry> f(4);
  EXPECT_EQ(index("forum.cap", list, ZPHN_KIND_FORUM, f), 1);
  EXPECT_EQ(+f[1].position, positions[1]);
  // Now the bad position is the last of the list, with no position after it to use as the end; the
  // file's size takes its place.
  list.pop_back();
  OwnedArray<MessageIndexEntry> g(4);
  EXPECT_EQ(index("forum.cap", list, ZPHN_KIND_FORUM, g), 1);
  EXPECT_EQ(+g[1].position, content.size()) << "the last position was taken";

  OwnedArray<MessageIndexEntry> h(4);
  // A mark in the slot that would receive the end position, to show that a missing file leaves
  // even this one alone.
  h[0].position = 77;
  EXPECT_EQ(index("missing.cap", positions, ZPHN_KIND_FORUM, h), 0);
  EXPECT_EQ(+h[0].position, 77u) << "nothing changes without the file";
  EXPECT_EQ(index("forum.cap", positions, 3, h), 0) << "an unknown kind gives no entry";
}

TEST_F(IndexLoader, BrokenAndCutMessagesGiveNoEntry) {
  // The header of message 1 lacks its subject; message 2 is cut by the file's end.
  std::string content =
      "\r\n#: 1 S1/x\r\n07-Feb-92 10:00:00\r\nFm: a\r\n\r\n#: 3 S1/x\r\n08-Feb-92 10:00:00\r\nSb: Three\r\n"
      "\r\n#: 2 S1/x\r\n07-Feb-92 10:00:00";
  std::string path = writeFile("broken-index.cap", content);
  std::vector<uint32_t> positions(3);
  ASSERT_EQ(lib().W43SCANMSGS(path.c_str(), "\r\n#:", positions.data(), 3, 1, 0xFFFFFFFF), 3);
  OwnedArray<MessageIndexEntry> e(4);
  // A header without its subject is skipped and loading goes on, so "Three" becomes entry 0. The
  // last message has its date but ends before a subject.
  EXPECT_EQ(lib().W43LOADIDX(path.c_str(), positions.data(), 3, ZPHN_KIND_FORUM, e.data(), ""), 1);
  EXPECT_EQ(hostText(e[0].subject), "Three");
  // The second position in file order: the headers stand in the order 1, 3, 2.
  EXPECT_EQ(+e[0].position, positions[1]);
  EXPECT_EQ(+e[1].position, content.size()) << "the file ended inside the last message";
}

TEST_F(IndexLoader, MailCapture) {
  std::string content = readFileBytes(dataPath("messages/mail.cap"));
  std::vector<uint32_t> positions = scan("mail.cap", "\r\nDate: ");
  ASSERT_EQ(positions.size(), 4u) << "three mails and a quoted date line";
  OwnedArray<MessageIndexEntry> e(positions.size() + 1);
  // Mail has no section of its own, so the filter is compared with what the slot already holds.
  // Setting 9 here lets the mails pass ",9,"; the array "none" below is not prepared and gets no
  // entry.
  for (size_t i = 0; i < e.records.size(); ++i) e[i].section = 9;  // mail keeps the slot's section
  // The scan only looks for "Date: " at a line's start, so it also finds a date line quoted in a
  // mail's body. The loader drops that one: four positions, three entries.
  ASSERT_EQ(index("mail.cap", positions, ZPHN_KIND_MAIL, e, ",9,"), 3);
  EXPECT_EQ(+e[0].when, packed(92, 2, 7, 13, 59, 0)) << "no seconds in the mail's time";
  EXPECT_EQ(hostText(e[0].subject), "Lunch");
  EXPECT_EQ(hostText(e[1].subject), "Re: your order");
  EXPECT_EQ(+e[2].when, packed(92, 2, 8, 9, 30, 15));
  EXPECT_EQ(hostText(e[2].subject), "Meeting");
  EXPECT_EQ(+e[2].section, 9);
  OwnedArray<MessageIndexEntry> none(positions.size() + 1);
  EXPECT_EQ(index("mail.cap", positions, ZPHN_KIND_MAIL, none, ",9,"), 0);
}

TEST_F(IndexLoader, OutgoingFile) {
  std::vector<uint32_t> positions = scan("outbox.cap", "\r\n~X\t");
  ASSERT_EQ(positions.size(), 5u);
  OwnedArray<MessageIndexEntry> e(positions.size() + 1);
  // The scan finds the tag alone and cannot tell whether the TAB-separated fields are complete;
  // that is settled here, and one of the five items falls out.
  ASSERT_EQ(index("outbox.cap", positions, ZPHN_KIND_OUTGOING, e), 4) << "eight fields give no entry";
  EXPECT_EQ(+e[0].section, 4);
  EXPECT_EQ(+e[0].when, packed(92, 2, 10, 8, 15, 0));
  EXPECT_EQ(hostText(e[0].subject), "Printer setup");
  EXPECT_EQ(hostText(e[1].subject), "Upload");
  EXPECT_EQ(+e[2].section, 2);
  EXPECT_EQ(hostText(e[3].subject), "Short item") << "the index needs fields 0 to 8 only";
  EXPECT_EQ(+e[3].section, 3);
}

// Lines may end in a lone LF, which every reader of captures takes as a line end: the scan
// with the search text CR LF + tag finds those messages too, and the index reads them.
TEST_F(IndexLoader, LoneLineFeedCaptures) {
  std::string content = readFileBytes(dataPath("messages/forum-lf.cap"));
  std::vector<uint32_t> positions = scan("forum-lf.cap", "\r\n#:");
  ASSERT_EQ(positions.size(), 3u) << "the deleted message is not found";
  OwnedArray<MessageIndexEntry> e(positions.size() + 1);
  ASSERT_EQ(index("forum-lf.cap", positions, ZPHN_KIND_FORUM, e), 3);
  struct Expected {
    const char* header;
    int16_t section;
    const char* subject;
  } expected[] = {{"#: 123456", 4, "Printer setup"}, {"#: 123457", 4, "Printer setup"}, {"#: 123460", 2, "Gardening tools"}};
  // The positions refer to the file as it is, with its lone line feeds; they are not shifted as if
  // each line end took two bytes.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(+e[i].position, positionOf(content, expected[i].header)) << i;
    EXPECT_EQ(+e[i].section, expected[i].section) << i;
    EXPECT_EQ(hostText(e[i].subject), expected[i].subject) << i;
  }

  struct Case {
    const char* text;
    int16_t kind;
    std::string content;
    std::vector<std::string> subjects;
  } cases[] = {
      {"\r\nDate: ", ZPHN_KIND_MAIL,
       "\nDate: 07-Feb-92 13:59 EST\nFrom: Jane Doe 1,2\nSubj: Lunch\n\nSoon?\n"
       "Date: 08-Feb-92 09:30:15 EST\nFrom: John 7,8\nSubj: Meeting\n\nThere.\n",
       {"Lunch", "Meeting"}},
      {"\r\n~X\t", ZPHN_KIND_OUTGOING,
       "\n~X\tReply\t4\t1\t0\t0\t02-10-1992\t08:15:00\tOne\tR\tP\tH\nbody\n"
       "~X\tCompose\t2\t0\t0\t0\t02-11-1992\t09:00:00\tTwo\tAll\tP\t \nbody\n",
       {"One", "Two"}},
      // CR LF and lone LF mixed in one file
      {"\r\n#:", ZPHN_KIND_FORUM,
       "\r\n#: 1 S1/x\r\n07-Feb-92 10:00:00\r\nSb: Crlf\r\n\r\n#: 2 S1/x\n07-Feb-92 10:00:00\nSb: Lf\n",
       {"Crlf", "Lf"}},
  };
  // Each row goes through both steps with the usual search text, CR LF included, although the line
  // ends in its file are wholly or partly lone line feeds.
  for (const Case& c : cases) {
    std::string path = writeFile("lone-lf.cap", c.content);
    std::vector<uint32_t> found(8);
    int32_t n = lib().W43SCANMSGS(path.c_str(), c.text, found.data(), 8, 1, 0xFFFFFFFF);
    found.resize(static_cast<size_t>(n));
    OwnedArray<MessageIndexEntry> f(found.size() + 1);
    ASSERT_EQ(lib().W43LOADIDX(path.c_str(), found.data(), static_cast<uint16_t>(found.size()), c.kind, f.data(), ""),
              static_cast<int32_t>(c.subjects.size()))
        << c.content;
    // Entries keep the order of the file, so subject i belongs to entry i.
    for (size_t i = 0; i < c.subjects.size(); ++i) {
      EXPECT_EQ(hostText(f[i].subject), c.subjects[i]) << c.content;
      // Positions count from 1, hence the - 1. The two characters after the CR LF of the search
      // text, such as "#:", must stand right there, so neither line end form may shift the
      // position.
      EXPECT_EQ(c.content.compare(f[i].position - 1, 2, c.text + 2, 2), 0) << "the message's first character";
    }
  }
}

TEST_F(IndexLoader, PositionPastThreeGigabytes) {
  std::string path = scratchPath("index-sparse.cap");
  // 3221225472 is above the largest signed 32-bit number, 2147483647, but fits an unsigned one. A
  // position treated as signed on the way would turn negative and miss the message.
  const long offset = 3L * 1024 * 1024 * 1024;
  if (!writeSparseCapture(path, offset, "#: 7 S1/x\r\n07-Feb-92 10:00:00\r\nSb: Far\r\n"))
    GTEST_SKIP() << "no sparse files here";
  // The text is written at this offset, counted from 0, while the library counts positions from 1.
  uint32_t position = static_cast<uint32_t>(offset + 1);
  OwnedArray<MessageIndexEntry> e(2);
  EXPECT_EQ(lib().W43LOADIDX(path.c_str(), &position, 1, ZPHN_KIND_FORUM, e.data(), ""), 1);
  EXPECT_EQ(+e[0].position, position);
  EXPECT_EQ(hostText(e[0].subject), "Far");
  // Removed at once, since the file's nominal size is over three gigabytes.
  std::remove(path.c_str());
}

}  // namespace
}  // namespace zephyn::testing
