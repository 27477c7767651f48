// text_loader_test.cpp: loading one forum message, mail message or outgoing item into its fields and body.
#include "library_fixture.h"
#include "message_records.h"

#include <string>

namespace zephyn::testing {
namespace {

// Holds the bytes of three capture files only to work out where a message starts; the loader gets
// a path and reads the file itself. Positions count from 1, so 0 and size + 1 both lie outside.
// The answers checked below are 6 when a line ended the body, 5 for a complete header in other
// cases, such as a body that runs to the file's end or a limit of 5, 99 for a file to send, 1 when
// the file stops after a header's first line, and 0 when nothing whole was found.
class TextLoader : public LibraryTest {
 protected:
  void SetUp() override {
    // The framework calls only this override, so the base's set-up runs only through this call.
    LibraryTest::SetUp();
    forum_ = readFileBytes(dataPath("messages/forum.cap"));
    mail_ = readFileBytes(dataPath("messages/mail.cap"));
    outbox_ = readFileBytes(dataPath("messages/outbox.cap"));
  }
  // Takes the kind before the limit, while W43LOADTXT wants the limit first. Both are int16_t, so
  // a swap compiles without a word. The default limit of 6 asks for the body as well.
  int32_t load(const std::string& file, uint32_t position, int16_t kind, MessageText* text, int16_t limit = 6) {
    return lib().W43LOADTXT(dataPath("messages/" + file).c_str(), position, limit, kind, text);
  }
  std::string forum_, mail_, outbox_;
};

TEST_F(TextLoader, ForumMessageWithItsBody) {
  Owned<MessageText> t;
  EXPECT_EQ(load("forum.cap", positionOf(forum_, "#: 123456"), ZPHN_KIND_FORUM, t.get()), 6);
  EXPECT_EQ(t->messageNumber, 123456);
  EXPECT_EQ(t->section, 4);
  EXPECT_EQ(hostText(t->sectionName), "Hardware");
  EXPECT_EQ(hostText(t->date), "07-Feb-92");
  EXPECT_EQ(hostText(t->time), "14:05:38");
  EXPECT_EQ(hostText(t->subject), "Printer setup");
  // This subject has no "#number-" in front, so no thread is set; the reply 123457 shows the other
  // case.
  EXPECT_EQ(t->threadNumber, 0);
  EXPECT_EQ(hostText(t->sender), "John Smith 765,210");
  EXPECT_EQ(hostText(t->recipient), "All");
  EXPECT_EQ(t->note, 0u) << "no note in a header without parentheses";
  // Blank lines at the start are dropped, a run of them becomes one, one at the end stays;
  // indentation is kept and "There is no reply." is body text.
  EXPECT_EQ(hostText(t->body), "My printer will not print.\r\n\r\n    Any ideas?\r\nThere is no reply.\r\n\r\n");
}

TEST_F(TextLoader, LimitFiveLoadsTheHeaderAlone) {
  Owned<MessageText> t;
  // A marker text of 9 characters: any write to the body, even of an empty one, would replace it.
  // The recipient checked below shows that the header was still read to its last line.
  t->body = host::runtime().strings.create("untouched", 9);
  EXPECT_EQ(load("forum.cap", positionOf(forum_, "#: 123456"), ZPHN_KIND_FORUM, t.get(), 5), 5);
  EXPECT_EQ(hostText(t->recipient), "All");
  EXPECT_EQ(hostText(t->body), "untouched");
}

TEST_F(TextLoader, ReplyWithNoteAndThreadReferenceEndsAtTheReplyCount) {
  Owned<MessageText> t;
  EXPECT_EQ(load("forum.cap", positionOf(forum_, "#: 123457"), ZPHN_KIND_FORUM, t.get()), 6);
  EXPECT_EQ(hostText(t->note), "X");
  EXPECT_EQ(hostText(t->subject), "#123456-Printer setup") << "the reference stays in the subject";
  // The number comes from the "#123456-" that starts the subject, and reading it does not shorten
  // the subject.
  EXPECT_EQ(t->threadNumber, 123456);
  EXPECT_EQ(hostText(t->sender), "Jane Doe 1,2") << "Fr: is a sender line too";
  EXPECT_EQ(hostText(t->body), "Check the cable.\r\n\r\n");
}

TEST_F(TextLoader, EndLinesOfAForumBody) {
  struct Case {
    const char* header;
    int32_t state;
    const char* body;
  } cases[] = {
      {"#: 0 S-1/Forum", 6, "The forum opens on Monday.\r\n"},            // the service's prompt
      {"#: 0 S3/General", 6, "Ignored.\r\n"},                              // a deletion tag
      {"#: 123460", 5, "What rake do you use?\r\n\r\n"},                   // a lower-case begin marker
      {"#: 123470", 5, "Thanks, that was it.\r\n"},                        // the file's end, no line end
  };
  // A failed EXPECT does not stop the loop, so each check prints the header of its row; otherwise
  // the row that failed could not be told.
  for (const Case& c : cases) {
    Owned<MessageText> t;
    EXPECT_EQ(load("forum.cap", positionOf(forum_, c.header), ZPHN_KIND_FORUM, t.get()), c.state) << c.header;
    EXPECT_EQ(hostText(t->body), c.body) << c.header;
  }
}

// The position need not be that of a header. It points at a "~D" line here, and the loader goes
// forward to the first header that it can load, 123460.
TEST_F(TextLoader, LinesBeforeAMessageArePassedOver) {
  Owned<MessageText> t;
  // The deleted message's lines start nothing; the next header is loaded.
  EXPECT_EQ(load("forum.cap", positionOf(forum_, "~D\t124000"), ZPHN_KIND_FORUM, t.get()), 5);
  EXPECT_EQ(t->messageNumber, 123460);
  EXPECT_EQ(hostText(t->subject), "Gardening tools") << "a blank line before the date line is skipped";
  EXPECT_EQ(hostText(t->date), "09-Feb-92");
}

TEST_F(TextLoader, NothingLoadedOutsideTheFile) {
  Owned<MessageText> t;
  uint32_t size = static_cast<uint32_t>(forum_.size());
  EXPECT_EQ(load("forum.cap", size + 1, ZPHN_KIND_FORUM, t.get()), 0);
  EXPECT_EQ(load("forum.cap", 0, ZPHN_KIND_FORUM, t.get()), 0);
  // With positions counted from 1, size is the last byte and still inside the file, so this 0
  // comes from finding no header, not from the range.
  EXPECT_EQ(load("forum.cap", size, ZPHN_KIND_FORUM, t.get()), 0) << "no message in the last byte";
  EXPECT_EQ(load("missing.cap", 1, ZPHN_KIND_FORUM, t.get()), 0);
  EXPECT_EQ(load("forum.cap", 1, 7, t.get()), 0) << "an unknown kind finds nothing";
  // Checked once after all five loads into the same record, so none of them may have left a text
  // behind.
  EXPECT_EQ(t->body, 0u);
  EXPECT_EQ(t->subject, 0u);
}

// A line that does not fit the header is looked at again as a possible first line. In the first
// row "#: 2 S2/y" stands where the date should be, so message 1 is given up and 2 is loaded.
// Fields already read stay in the record even when the answer is 0: the second row keeps number 1
// and its date. Callers must therefore go by the answer, not by the fields.
TEST_F(TextLoader, BrokenHeadersRestartAtTheLineThatBrokeThem) {
  struct Case {
    const char* content;
    int32_t state;
    int32_t messageNumber;
    const char* date;
  } cases[] = {
      // a header directly after a header: the second one is loaded
      {"#: 1 S1/x\r\n#: 2 S2/y\r\n07-Feb-92 10:00:00\r\nSb: s\r\nFm: a\r\nTo: b\r\n\r\nbody\r\n", 5, 2, "07-Feb-92"},
      // a good date with a bad time keeps the date
      {"#: 1 S1/x\r\n07-Feb-92 10.00.00\r\nSb: s\r\n", 0, 1, "07-Feb-92"},
      // no "-" in the 3rd character: not a date line
      {"#: 1 S1/x\r\n7-Feb-92 10:00:00\r\n", 0, 1, ""},
      // the file ends after the header line
      {"\r\n#: 3 S1/x\r\n", 1, 3, ""},
      // a header broken on the file's last line is looked at again as a header
      {"#: 1 S1/x\r\n#: 4 S2/y", 1, 4, ""},
  };
  for (const Case& c : cases) {
    Owned<MessageText> t;
    std::string path = writeFile("broken.cap", c.content);
    EXPECT_EQ(lib().W43LOADTXT(path.c_str(), 1, 6, ZPHN_KIND_FORUM, t.get()), c.state) << c.content;
    EXPECT_EQ(t->messageNumber, c.messageNumber) << c.content;
    EXPECT_EQ(hostText(t->date), c.date) << c.content;
  }
}

// A message whose header ends the file has an empty body, whether or not its last line
// has a line end: the body of the message shown before must not stay.
TEST_F(TextLoader, HeaderAtTheFileEndGivesAnEmptyBody) {
  struct Case {
    int16_t kind;
    const char* content;
  } cases[] = {
      {ZPHN_KIND_FORUM, "#: 1 S1/x\r\n07-Feb-92 10:00:00\r\nSb: s\r\nFm: a\r\nTo: b"},
      {ZPHN_KIND_FORUM, "#: 1 S1/x\r\n07-Feb-92 10:00:00\r\nSb: s\r\nFm: a\r\nTo: b\r\n"},
      {ZPHN_KIND_MAIL, "Date: 07-Feb-92 10:00\r\nFrom: a\r\nSubj: x"},
      {ZPHN_KIND_MAIL, "Date: 07-Feb-92 10:00\nFrom: a\nSubj: x\n"},
      {ZPHN_KIND_OUTGOING, "~X\tReply\t4\t1\t0\t0\t02-10-1992\t08:15:00\tS\tR\tP\tH"},
      {ZPHN_KIND_OUTGOING, "~X\tReply\t4\t1\t0\t0\t02-10-1992\t08:15:00\tS\tR\tP\tH\t\r\n"},
  };
  for (const Case& c : cases) {
    Owned<MessageText> t;
    // An old body of 18 characters, put there so that a loader which merely skips an absent body
    // fails the test; LimitFiveLoadsTheHeaderAlone wants the opposite, since there no body was
    // asked for.
    t->body = host::runtime().strings.create("the message before", 18);
    std::string path = writeFile("header-at-end.cap", c.content);
    EXPECT_EQ(lib().W43LOADTXT(path.c_str(), 1, 6, c.kind, t.get()), 5) << c.content;
    EXPECT_EQ(hostText(t->body), "") << c.content;
  }
}

TEST_F(TextLoader, SubjectTagWithoutBlankAndLoneLineFeeds) {
  // The file starts with a lone line feed, so position 2 is exactly the "#". Input lines end in LF
  // only, yet the body must come out with CR LF.
  std::string content = "\n#: 9 S1/General\n07-Feb-92 10:00:00\nSb:Hello\nFm:Me\nTo:You\n\nLine one\nLine two\n";
  std::string path = writeFile("lf.cap", content);
  Owned<MessageText> t;
  EXPECT_EQ(lib().W43LOADTXT(path.c_str(), 2, 6, ZPHN_KIND_FORUM, t.get()), 5);
  EXPECT_EQ(hostText(t->subject), "Hello");
  EXPECT_EQ(hostText(t->sender), "Me");
  EXPECT_EQ(hostText(t->recipient), "You");
  EXPECT_EQ(hostText(t->body), "Line one\r\nLine two\r\n");
}

TEST_F(TextLoader, BodyIsCutToTheBuffer) {
  std::string head = "#: 1 S1/x\r\n07-Feb-92 10:00:00\r\nSb: s\r\nFm: a\r\nTo: b\r\n";
  std::string line(99, 'b');
  std::string content = head;
  // Each line takes 99 + 2 = 101 bytes, so 400 of them make 40400, well over the buffer.
  for (int i = 0; i < 400; ++i) content += line + "\r\n";
  Owned<MessageText> t;
  std::string path = writeFile("long-body.cap", content);
  EXPECT_EQ(lib().W43LOADTXT(path.c_str(), 1, 6, ZPHN_KIND_FORUM, t.get()), 5);
  // 316 whole lines, then a piece that leaves 1 byte of the 32000: always room for CR LF and the NUL
  std::string body = hostText(t->body);
  // 316 lines take 31916 bytes. A piece of 81 characters and CR LF bring that to 31999, and the
  // NUL fills byte 32000. The answer is still 5, so a caller is not told of the cut.
  EXPECT_EQ(body.size(), 31999u);
  EXPECT_EQ(body.substr(body.size() - 2), "\r\n");

  Owned<MessageText> u;
  path = writeFile("long-line.cap", head + std::string(40000, 'c') + "\r\nafter\r\n");
  EXPECT_EQ(lib().W43LOADTXT(path.c_str(), 1, 6, ZPHN_KIND_FORUM, u.get()), 5);
  // 31997 + 2 is 31999 again. The buffer is full before the line ends, so "after" never gets in.
  EXPECT_EQ(hostText(u->body), std::string(31997, 'c') + "\r\n") << "a longer line is read in pieces";
}

TEST_F(TextLoader, MailMessages) {
  Owned<MessageText> t;
  EXPECT_EQ(load("mail.cap", positionOf(mail_, "Date: 07-Feb-92  13:59"), ZPHN_KIND_MAIL, t.get()), 6);
  EXPECT_EQ(hostText(t->date), "07-Feb-92");
  EXPECT_EQ(hostText(t->time), "13:59 EST") << "the rest of the date line";
  EXPECT_EQ(hostText(t->sender), "Jane Doe 1,2");
  EXPECT_EQ(hostText(t->subject), "Lunch");
  EXPECT_EQ(t->flags, 0);
  EXPECT_EQ(hostText(t->body), "Are we still on for lunch?\r\n\r\n");

  Owned<MessageText> internet;
  EXPECT_EQ(load("mail.cap", positionOf(mail_, "Date: 07-Feb-92  14:01"), ZPHN_KIND_MAIL, internet.get()), 6);
  // The cast compares 16 bits alone: a signed field with its top bit set would widen to 0xFFFF8000
  // and differ from 0x8000u.
  EXPECT_EQ(static_cast<uint16_t>(internet->flags), 0x8000u);
  EXPECT_EQ(hostText(internet->subject), "Re: your order") << "Reply To: stands for the subject";
  EXPECT_EQ(hostText(internet->body), "Hello,\r\nDate: Mon, 13 Jan 92 10:00:00 EST\r\nThanks!\r\n")
      << "a quoted date line stays in an internet mail";

  Owned<MessageText> last;
  EXPECT_EQ(load("mail.cap", positionOf(mail_, "Date: 08-Feb-92"), ZPHN_KIND_MAIL, last.get()), 6);
  EXPECT_EQ(hostText(last->subject), "#12-Meeting");
  EXPECT_EQ(hostText(last->body), "See you there.\r\n") << "ends at the deletion tag";
  EXPECT_EQ(last->messageNumber, 0) << "mail sets no numbers";
}

// The counterpart of the internet mail in MailMessages. The same "Date:" line inside a body ends
// it here, with answer 6 and "Next" left out, because this header is a service mail's.
TEST_F(TextLoader, QuotedDateLineEndsAServiceMail) {
  std::string content =
      "Date: 07-Feb-92 13:59\r\nFrom: Jane Doe 1,2\r\nSubj: Fwd\r\nFirst\r\nDate: Mon, 13 Jan 92 10:00:00 EST\r\nNext\r\n";
  std::string path = writeFile("quoted.cap", content);
  Owned<MessageText> t;
  EXPECT_EQ(lib().W43LOADTXT(path.c_str(), 1, 6, ZPHN_KIND_MAIL, t.get()), 6);
  EXPECT_EQ(hostText(t->body), "First\r\n");
}

TEST_F(TextLoader, OutgoingItems) {
  Owned<MessageText> reply;
  EXPECT_EQ(load("outbox.cap", positionOf(outbox_, "~X\tReply\t4"), ZPHN_KIND_OUTGOING, reply.get()), 6);
  EXPECT_EQ(reply->section, 4);
  EXPECT_EQ(reply->messageNumber, 123457);
  // The subject refers to 123457 but the thread is 123456, so an outgoing item's thread is not
  // taken from its subject as a forum message's is.
  EXPECT_EQ(reply->threadNumber, 123456);
  EXPECT_EQ(hostText(reply->date), "02-10-1992");
  EXPECT_EQ(hostText(reply->time), "08:15:00");
  EXPECT_EQ(hostText(reply->subject), "#123457-Printer setup");
  EXPECT_EQ(hostText(reply->recipient), "Jane Doe 1,2");
  EXPECT_EQ(hostText(reply->sender), "Pat Example 71234,567");
  EXPECT_EQ(hostText(reply->sectionName), "Hardware");
  EXPECT_EQ(hostText(reply->body), "Thanks for the tip.\r\n\r\nIt works now.\r\n\r\n");

  Owned<MessageText> file;
  // An item that sends a file answers 99, and its body is a description made from the item's
  // fields.
  EXPECT_EQ(load("outbox.cap", positionOf(outbox_, "~X\tBINARY"), ZPHN_KIND_OUTGOING, file.get()), 99);
  EXPECT_EQ(hostText(file->body), "\r\nSEND FILE: README.ZIP\r\nSEND TYPE: BINARY\r\nReturn Reciept Requested");

  Owned<MessageText> compose;
  EXPECT_EQ(load("outbox.cap", positionOf(outbox_, "~X\tCompose\t2"), ZPHN_KIND_OUTGOING, compose.get()), 6);
  EXPECT_EQ(hostText(compose->sectionName), "") << "a blank section name";
  EXPECT_EQ(hostText(compose->body), "Body of the new topic.\r\n") << "ends at the deleted item";

  // Eight and eleven fields: no whole item for the text loader.
  Owned<MessageText> partial;
  EXPECT_EQ(load("outbox.cap", positionOf(outbox_, "~X\tReply\t2\t5"), ZPHN_KIND_OUTGOING, partial.get()), 0);
  // The time is the eighth field, counting "~X" as the first, so a line of eight fields still
  // fills it although the load answers 0.
  EXPECT_EQ(hostText(partial->time), "09:05:00") << "its own fields, not the next item's";
}

// A short item line before a whole one: the load ends at the short line, with the fields it
// gave, and never shows the next item's header or body under it.
TEST_F(TextLoader, AShortItemLineNeverTakesTheNextItem) {
  // Twelve fields, counting "~X", make a whole item; this line has them and two empty ones more.
  // Its section is 4 while the short lines have 3 or 2, so a section of 4 in the record would show
  // that the load ran on into this item.
  const std::string whole = "~X\tCompose\t4\t0\t0\t0\t02-12-1992\t11:00:00\tWhole\tSYSOP\tPat\tHardware\t\t\r\nIts body.\r\n";
  struct Case {
    const char* shortLine;
    const char* subject;
  } cases[] = {
      {"~X\tCompose\t3\t0\t0\t0\t02-12-1992\t10:00:00\tShort item\tAll\tPat", "Short item"},  // eleven fields
      {"~X\tReply\t2\t5\t0\t0\t02-11-1992\t09:05:00", ""},                                  // eight
      {"  ~X\tCompose\t3\t0\t0\t0\t02-12-1992\t10:00:00\tIndented\tAll\tPat", "Indented"},
  };
  for (const Case& c : cases) {
    std::string path = writeFile("short-item.cap", "\r\n" + std::string(c.shortLine) + "\r\nShort body.\r\n" + whole);
    // Both limits are tried because the load must stop at the short line even when only a header
    // is wanted.
    for (int16_t limit : {5, 6}) {
      Owned<MessageText> t;
      EXPECT_EQ(lib().W43LOADTXT(path.c_str(), 1, limit, ZPHN_KIND_OUTGOING, t.get()), 0) << c.shortLine;
      EXPECT_EQ(hostText(t->subject), c.subject) << c.shortLine;
      EXPECT_EQ(hostText(t->sectionName), "") << c.shortLine;
      EXPECT_EQ(hostText(t->body), "") << c.shortLine;
      EXPECT_NE(t->section, 4) << c.shortLine;
    }
    Owned<MessageText> next;
    // The search text includes section 4, so it cannot hit the short Compose line, whose section
    // is 3. Loading from here shows that the whole item can be read in the same file.
    EXPECT_EQ(lib().W43LOADTXT(path.c_str(), static_cast<uint32_t>(positionOf(readFileBytes(path), "~X\tCompose\t4")), 6,
                               ZPHN_KIND_OUTGOING, next.get()),
              5)
        << "the file's last item";
    EXPECT_EQ(hostText(next->body), "Its body.\r\n");
  }
}

TEST_F(TextLoader, FileDescriptionWithoutReceiptAndLongKind) {
  std::string line = "~X\tASCII-TEXT-FILE-KIND-LONG\t4\t0\t0\t0\t02-10-1992\t08:20:00\tUp\tSYSOP\tPat\tHw\tnotes.txt\r\n";
  std::string path = writeFile("file-item.cap", line);
  Owned<MessageText> t;
  EXPECT_EQ(lib().W43LOADTXT(path.c_str(), 1, 6, ZPHN_KIND_OUTGOING, t.get()), 99);
  // The kind is cut from 25 characters to 19, the file name is put in upper case, and without a
  // receipt request the text stops after the kind's line end.
  EXPECT_EQ(hostText(t->body), "\r\nSEND FILE: NOTES.TXT\r\nSEND TYPE: ASCII-TEXT-FILE-KIN\r\n");
}

TEST_F(TextLoader, PositionPastThreeGigabytes) {
  std::string path = scratchPath("text-sparse.cap");
  // 3221225472 is above 2147483647 but below 4294967296: it fits the unsigned position, while a
  // signed 32-bit one would turn negative on the way.
  const long offset = 3L * 1024 * 1024 * 1024;
  if (!writeSparseCapture(path, offset, "#: 7 S1/x\r\n07-Feb-92 10:00:00\r\nSb: Far\r\nFm: a\r\nTo: b\r\n\r\nFar body\r\n"))
    GTEST_SKIP() << "no sparse files here";
  Owned<MessageText> t;
  // The offset counts from 0 and the position from 1, hence the + 1.
  EXPECT_EQ(lib().W43LOADTXT(path.c_str(), static_cast<uint32_t>(offset + 1), 6, ZPHN_KIND_FORUM, t.get()), 5);
  EXPECT_EQ(hostText(t->body), "Far body\r\n");
  std::remove(path.c_str());
}

}  // namespace
}  // namespace zephyn::testing
