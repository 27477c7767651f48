// review_core_test.cpp: navigation, the position and title texts, deletion in place, find and export on fixture captures.
#include "review_fixture.h"

#include "zephyn/review/message_display.h"
#include "zephyn/store/outbox.h"

#include <filesystem>

namespace zephyn::review {
namespace {

using namespace testing;

size_t entryWithSubject(const ReviewCore& core, std::string_view subject, size_t from = 0) {
  for (size_t i = from; i < core.count(); ++i)
    if (core.index().subject(i) == subject) return i;
  return core.count();
}

TEST(PositionText, NumberIndexAndCount) {
  struct Case {
    size_t index, count;
    int32_t number;
    const char* text;
  } cases[] = {{3, 10, 0, "3 of 10"}, {3, 10, 4711, "#4711 - 3 of 10"}, {0, 0, 0, "0 of 0"}, {1, 1, 5, "#5 - 1 of 1"}};
  for (const Case& c : cases) EXPECT_EQ(positionText(c.index, c.count, c.number), c.text);
}

TEST(ReviewCore, ForumMessageTextsAndNavigation) {
  ReviewCore core = openReview(fixture("forum.cap"), MessageKind::Forum);
  ASSERT_EQ(core.count(), 5u);
  EXPECT_EQ(core.positionText(), "1 of 5");  // the forum's notice has number 0
  size_t reply = entryWithSubject(core, "Printer setup") + 1;
  ASSERT_TRUE(core.moveTo(reply));
  EXPECT_EQ(core.positionText(), "#123457 - 4 of 5");
  EXPECT_EQ(core.windowTitle(), "#123456-Printer setup - #123457 --> 123456");
  EXPECT_EQ(core.titleLine(), "Received From:  Jane Doe 1,2  -  Subject:  #123456-Printer setup");
  HeaderLabels labels = core.headerLabels();
  EXPECT_EQ(labels.when, "07-Feb-92  15:10:00");
  EXPECT_EQ(labels.recipient, "John Smith (765,210)");
  EXPECT_EQ(labels.sender, "Jane Doe 1,2");
  EXPECT_EQ(core.text(false), "Check the cable.\n\n");  // one blank line at the end stays
  EXPECT_EQ(core.text(true),
            " [Msg#] 123457\n [From] Jane Doe 1,2\n [To  ] John Smith 765,210\n [Date] 07-Feb-92 15:10:00\n"
            " [Subj] #123456-Printer setup\n [Sect] 4/Hardware\n\nCheck the cable.\n\n");
  EXPECT_TRUE(core.next());
  EXPECT_FALSE(core.next()) << "the last message stays current";
  EXPECT_EQ(core.current(), 4u);
  EXPECT_TRUE(core.prior());
  EXPECT_EQ(core.current(), 3u);
}

TEST(ReviewCore, MailHasNoNumberAndNoSection) {
  ReviewCore core = openReview(fixture("mail.cap"), MessageKind::Mail);
  ASSERT_EQ(core.count(), 3u);
  size_t lunch = entryWithSubject(core, "Lunch");
  ASSERT_TRUE(core.moveTo(lunch));
  EXPECT_EQ(core.positionText(), std::to_string(lunch + 1) + " of 3");
  EXPECT_EQ(core.windowTitle(), "Lunch");
  EXPECT_EQ(core.text(true), " [From] Jane Doe 1,2\n [Date] 07-Feb-92 13:59 EST\n [Subj] Lunch\n\nAre we still on for lunch?\n\n");
  EXPECT_EQ(core.headerLabels().recipient, "");
}

TEST(ReviewCore, EmptyFileShowsNothing) {
  TempDir dir;
  writeText(dir.file("NONE.MSG"), "\r\nnothing here\r\n");
  ReviewCore core = openReview(dir.file("NONE.MSG"), MessageKind::Forum);
  EXPECT_TRUE(core.empty());
  EXPECT_EQ(core.positionText(), "0 of 0");
  EXPECT_EQ(core.windowTitle(), "");
  EXPECT_FALSE(core.next());
  EXPECT_FALSE(core.find("nothing", false));
  EXPECT_FALSE(core.deleteFlagged());
}

TEST(ReviewCore, DeletingTheFirstMessageOfTheFile) {
  TempDir dir;
  std::string path = dir.file("FORUM.MSG");
  std::filesystem::copy_file(fixture("forum.cap"), path);
  std::string before = readText(path);
  uint32_t first = static_cast<uint32_t>(before.find("#: 123456")) + 1;
  {
    ReviewCore core = openReview(path, MessageKind::Forum);
    size_t i = core.index().findPosition(first);
    ASSERT_LT(i, core.count());
    core.setFlagged(i, true);
    core.setFlagged(i, true);
    EXPECT_EQ(core.flaggedCount(), 1u);
    EXPECT_FALSE(core.deleteFlagged());
    EXPECT_EQ(core.flaggedCount(), 0u);
  }
  std::string after = readText(path);
  ASSERT_EQ(after.size(), before.size()) << "the file keeps its length";
  EXPECT_EQ(after.substr(first - 1, 9), "~D\t123456");
  EXPECT_EQ(after.substr(0, first - 1), before.substr(0, first - 1));
  EXPECT_EQ(after.substr(first + 2), before.substr(first + 2));
  EXPECT_EQ(openReview(path, MessageKind::Forum).count(), 4u) << "one fewer on the next opening";
}

TEST(ReviewCore, AMessageDeletedWhileTheWindowIsOpenStillShowsAsItWas) {
  TempDir dir;
  std::string path = dir.file("FORUM.MSG");
  std::filesystem::copy_file(fixture("forum.cap"), path);
  ReviewCore core = openReview(path, MessageKind::Forum);
  size_t i = core.index().findPosition(static_cast<uint32_t>(readText(path).find("#: 123456")) + 1);
  core.moveTo(i);
  const Message before = core.message();
  core.setFlagged(i, true);
  ASSERT_FALSE(core.deleteFlagged());  // "&Save Changes"
  EXPECT_TRUE(core.deletedInFile(i));
  core.moveTo(0);
  core.moveTo(i);
  // Loaded from the file its position would now give the next message.
  EXPECT_EQ(core.message().messageNumber, 123456);
  EXPECT_EQ(core.message().body, before.body);
  EXPECT_EQ(core.header(i).sender, before.sender);
  core.setFlagged(i, true);
  EXPECT_FALSE(core.flagged(i)) << "nothing more to flag";
  EXPECT_EQ(core.flaggedCount(), 0u);
}

// An outgoing item replaced as the reply core does it: the new version appended, then the old one's tag
// overwritten with "~D".
uint32_t replaceOutgoingItem(const std::string& path, uint32_t position, const std::string& newVersion) {
  std::string bytes = readText(path);
  bytes.replace(position - 1, 3, "~D\t");
  uint32_t appendedAt = static_cast<uint32_t>(bytes.size()) + 3;  // after its CR LF
  writeText(path, bytes + "\r\n" + newVersion);
  return appendedAt;
}

TEST(ReviewCore, ReloadAfterAReplacedItemFollowsTheNewVersionAndKeepsOtherFlags) {
  TempDir dir;
  std::string path = dir.file("OUTBOX.MSG");
  std::filesystem::copy_file(fixture("outbox.cap"), path);
  ReviewCore core = openReview(path, MessageKind::Outbox);
  const size_t count = core.count();
  size_t upload = entryWithSubject(core, "Upload");
  size_t topic = entryWithSubject(core, "New topic");
  ASSERT_LT(upload, count);
  ASSERT_LT(topic, count);
  const uint32_t uploadAt = core.index()[upload].position;
  const uint32_t oldAt = core.index()[topic].position;
  core.setFlagged(upload, true);
  core.setFlagged(topic, true);  // the replaced version's flag goes with it
  core.moveTo(topic);
  ASSERT_EQ(core.message().body, "Body of the new topic.\r\n");

  uint32_t newAt = replaceOutgoingItem(
      path, oldAt,
      "~X\tCompose\t2\t0\t0\t0\t02-12-1992\t11:00:00\tNew topic\tAll\tPat Example 71234,567\t \t\t\r\n"
      "Body of the new topic.\r\nOne more line.\r\n");
  core.reload(loadAll(path, MessageKind::Outbox));

  ASSERT_EQ(core.count(), count) << "one version out, one in";
  EXPECT_EQ(core.index().findPosition(oldAt), core.count()) << "the old version left the index";
  EXPECT_EQ(core.index()[core.current()].position, newAt);
  EXPECT_EQ(core.message().body, "Body of the new topic.\r\nOne more line.\r\n");
  EXPECT_FALSE(core.deletedInFile(core.current()));
  EXPECT_FALSE(core.flagged(core.current()));
  size_t uploadNow = core.index().findPosition(uploadAt);
  ASSERT_LT(uploadNow, core.count());
  EXPECT_TRUE(core.flagged(uploadNow));
  EXPECT_EQ(core.flaggedCount(), 1u);
  EXPECT_TRUE(core.find("One more line", true)) << "find works on the new index";
  EXPECT_EQ(core.index()[core.current()].position, newAt);

  // Leaving the item for another: the window asks to stay on that one.
  core.reload(loadAll(path, MessageKind::Outbox), uploadAt);
  EXPECT_EQ(core.index()[core.current()].position, uploadAt);
  EXPECT_EQ(core.flaggedCount(), 1u);

  // Nothing new and no such position: the place is kept within the count.
  core.moveTo(core.count() - 1);
  core.reload(loadAll(path, MessageKind::Outbox), 999999u);
  EXPECT_EQ(core.current(), core.count() - 1);
  core.reload(MessageIndex{});
  EXPECT_TRUE(core.empty());
  EXPECT_EQ(core.current(), 0u);
  EXPECT_EQ(core.flaggedCount(), 0u);
  EXPECT_EQ(core.positionText(), "0 of 0");
}

// An outgoing text item as the reply core stores it.
std::string outgoingItem(const std::string& time, const std::string& subject, const std::string& body) {
  return "\r\n~X\tCompose\t3\t0\t0\t0\t04-05-1995\t" + time + "\t" + subject + "\tAll\tPat Example\tForms\t\t\r\n" + body +
         "\r\n";
}

// Find on the replacement goes on from where the replaced item was (the person is still there),
// and the text of a version deleted in the file belongs to no item: the search goes past it.
TEST(ReviewCore, FindAfterAReplaceGoesOnFromTheItemsPlaceAndSkipsDeletedText) {
  TempDir dir;
  std::string path = dir.file("OUTBOX.MSG");
  std::string sent = outgoingItem("09:30:00", "Sent before", "An old word here.");
  sent.replace(2, 3, "~D\t");
  writeText(path, outgoingItem("09:00:00", "First", "Opening lines.") + outgoingItem("10:00:00", "Second", "The word in it.") +
                      sent + outgoingItem("11:00:00", "Third", "The word again.") +
                      outgoingItem("12:00:00", "Fourth", "And the word once more."));
  ReviewCore core = openReview(path, MessageKind::Outbox);
  ASSERT_EQ(core.count(), 4u);
  const size_t second = entryWithSubject(core, "Second");
  const uint32_t oldAt = core.index()[second].position;
  core.moveTo(second);
  uint32_t newAt = replaceOutgoingItem(path, oldAt, outgoingItem("13:00:00", "Second", "Changed, the word kept.").substr(2));
  core.reload(loadAll(path, MessageKind::Outbox));
  ASSERT_EQ(core.index()[core.current()].position, newAt);

  ASSERT_TRUE(core.find("word", true)) << "from the item's place, not from the file's end";
  EXPECT_EQ(core.index().subject(core.current()), "Third") << "neither the replaced version nor the sent item";
  ASSERT_TRUE(core.findNext());
  EXPECT_EQ(core.index().subject(core.current()), "Fourth");
  ASSERT_TRUE(core.findNext());
  EXPECT_EQ(core.index()[core.current()].position, newAt);
  EXPECT_FALSE(core.findNext());

  // Once the person moves on, the place is that of the message shown.
  core.moveTo(entryWithSubject(core, "First"));
  EXPECT_FALSE(core.find("old word", true)) << "only in the sent item";
  EXPECT_EQ(core.index().subject(core.current()), "First");
  ASSERT_TRUE(core.find("Changed", true));
  EXPECT_EQ(core.index()[core.current()].position, newAt);
  ASSERT_TRUE(core.find("word", true));
  EXPECT_EQ(core.index()[core.current()].position, newAt);
  EXPECT_FALSE(core.findNext()) << "the new version is the file's last item";
}

// A forum message's text ends where the host's lines begin: "There are 2 Replies." and the prompt after
// a message are in the capture, but no message's, so Find gives them to none; the message's own lines,
// its header, and a line the loader keeps ("There is no reply.") are found.
TEST(ReviewCore, FindLeavesOutTheHostsLinesAfterAForumMessagesText) {
  TempDir dir;
  const std::string path = dir.file("FORUM.MSG");
  std::filesystem::copy_file(fixture("forum.cap"), path);
  struct Case {
    const char* text;
    int32_t found;  // the number of the message found; -1 when nothing is
  } cases[] = {{"Replies", -1},        {"Read Thr New", -1},  {"Forward Reply", -1}, {"Any ideas", 123456},
               {"no reply", 123456},   {"cable", 123457},     {"Monday", 0},         {"Printer", 123456}};
  for (const Case& c : cases) {
    ReviewCore core = openReview(path, MessageKind::Forum);
    ASSERT_TRUE(core.moveTo(entryWithSubject(core, "Printer setup")));  // the file's first message
    ASSERT_EQ(core.message().messageNumber, 123456);
    EXPECT_EQ(core.find(c.text, false), c.found >= 0) << c.text;
    EXPECT_EQ(core.message().messageNumber, c.found >= 0 ? c.found : 123456) << c.text;
  }
  // Find Next passes over them too, on to the next message's own text.
  std::string capture = readText(path);
  capture.insert(capture.find("Thanks, that was it.") + 20, "\r\nAny reply is welcome.");
  writeText(path, capture);
  ReviewCore core = openReview(path, MessageKind::Forum);
  ASSERT_TRUE(core.moveTo(entryWithSubject(core, "Printer setup")));
  ASSERT_TRUE(core.find("reply", false));
  EXPECT_EQ(core.message().messageNumber, 123456);  // "There is no reply."
  ASSERT_TRUE(core.findNext()) << "past the prompt's \"Forward Reply\"";
  EXPECT_EQ(core.message().messageNumber, 123470);
  EXPECT_NE(core.text(false).find("Any reply is welcome."), std::string::npos);
  EXPECT_FALSE(core.findNext());
}

// A NUL in a line of the capture (line noise) ends that line for the loader, and the message's
// text goes on after it: its later lines are still the message's for Find.
TEST(ReviewCore, FindTakesTheLinesAfterALineWithANulAsTheMessages) {
  TempDir dir;
  const std::string path = dir.file("FORUM.MSG");
  std::string capture = readText(fixture("forum.cap"));
  const std::string line = "My printer will not print.";
  capture.replace(capture.find(line), line.size(), std::string("My printer\0 will not print.", 27));
  writeText(path, capture);
  ReviewCore core = openReview(path, MessageKind::Forum);
  ASSERT_TRUE(core.moveTo(entryWithSubject(core, "Printer setup")));
  ASSERT_EQ(core.message().messageNumber, 123456);
  EXPECT_NE(core.text(false).find("Any ideas"), std::string::npos);
  ASSERT_TRUE(core.find("Any ideas", false));
  EXPECT_EQ(core.message().messageNumber, 123456);
  EXPECT_FALSE(core.find("Read Thr New", false)) << "the host's lines stay no message's";
}

// The text of a message the index left out (an item line it does not take, a section the filter
// leaves out) is no listed message's: a hit there is not given to the message before it.
TEST(ReviewCore, FindSkipsTheTextOfMessagesTheIndexLeftOut) {
  TempDir dir;
  const std::string outbox = dir.file("OUTBOX.MSG");
  writeText(outbox, outgoingItem("09:00:00", "First", "Opening lines.") +
                        "\r\n~X\tReply\t2\t5\t0\t0\t04-05-1995\t09:05:00\r\nA rare word, eight fields only.\r\n" +
                        outgoingItem("11:00:00", "Third", "The word again."));
  ReviewCore items = openReview(outbox, MessageKind::Outbox);
  ASSERT_EQ(items.count(), 2u);
  items.moveTo(entryWithSubject(items, "First"));
  EXPECT_FALSE(items.find("rare", true)) << "only in the item the index left out";
  EXPECT_EQ(items.index().subject(items.current()), "First");
  ASSERT_TRUE(items.find("word", true));
  EXPECT_EQ(items.index().subject(items.current()), "Third");

  const std::string forum = dir.file("FORUM.MSG");
  auto message = [](int number, int section, const char* subject, const char* body) {
    return "\r\n#: " + std::to_string(number) + " S" + std::to_string(section) + "/Sec\r\n07-Feb-92  10:0" +
           std::to_string(number % 10) + ":00\r\nSb: " + subject + "\r\nFm: A 1,2\r\nTo: All\r\n\r\n" + body + "\r\n";
  };
  writeText(forum, message(101, 1, "Kept", "Nothing here.") + message(102, 2, "Filtered", "A rare word here.") +
                       message(103, 1, "Also kept", "The word again."));
  IndexLoader loader(forum, MessageKind::Forum, ",1,");
  loader.run();
  ReviewCore filtered(forum, MessageKind::Forum, std::move(loader.index()));
  ASSERT_EQ(filtered.count(), 2u);
  filtered.moveTo(entryWithSubject(filtered, "Kept"));
  EXPECT_FALSE(filtered.find("rare", true)) << "only in the section the filter left out";
  EXPECT_EQ(filtered.index().subject(filtered.current()), "Kept");
  ASSERT_TRUE(filtered.find("word", true));
  EXPECT_EQ(filtered.index().subject(filtered.current()), "Also kept");
}

TEST(ReviewCore, DeletionLeavesBytesThatAreNoLongerTheMessage) {
  TempDir dir;
  std::string path = dir.file("MAIL.MSG");
  std::filesystem::copy_file(fixture("mail.cap"), path);
  ReviewCore core = openReview(path, MessageKind::Mail);
  for (size_t i = 0; i < core.count(); ++i) core.setFlagged(i, true);
  std::string other = readText(path);
  std::fill(other.begin(), other.end(), 'x');  // the file was replaced since it was opened
  writeText(path, other);
  EXPECT_FALSE(core.deleteFlagged());
  EXPECT_EQ(readText(path), other);
}

TEST(ReviewCore, FindMovesToTheMessageHoldingTheHit) {
  ReviewCore core = openReview(fixture("forum.cap"), MessageKind::Forum);
  core.moveTo(0);
  ASSERT_TRUE(core.find("RAKE", false));
  EXPECT_EQ(core.index().subject(core.current()), "Gardening tools");
  size_t here = core.current();
  EXPECT_FALSE(core.find("RAKE", true)) << "case-sensitive: no hit";
  EXPECT_EQ(core.current(), here) << "a search without a hit keeps the message";
  size_t original = entryWithSubject(core, "Printer setup");  // #123456, the first of its thread
  core.moveTo(original);
  ASSERT_TRUE(core.find("printer", false));
  EXPECT_EQ(core.current(), original) << "its own subject line";
  ASSERT_TRUE(core.findNext());
  EXPECT_EQ(core.current(), original) << "\"My printer\" in its body";
  ASSERT_TRUE(core.findNext());
  EXPECT_EQ(core.current(), original + 1) << "the reply's subject";
  EXPECT_FALSE(core.find("no such text anywhere", false));
}

TEST(ReviewCore, ExportAppendsTitleHeaderAndText) {
  TempDir dir;
  ReviewCore core = openReview(fixture("forum.cap"), MessageKind::Forum);
  core.moveTo(entryWithSubject(core, "Gardening tools"));
  std::string out = dir.file("SAVED.TXT");
  ASSERT_FALSE(core.exportCurrent(out));
  ASSERT_FALSE(core.exportCurrent(out));
  std::string text = readText(out);
  std::string one = "Received From:  Pat Example 71234,567  -  Subject:  Gardening tools\n\n";
  ASSERT_EQ(text.find(one), 0u);
  EXPECT_NE(text.find(" [Msg#] 123460\n"), std::string::npos);
  EXPECT_NE(text.find("What rake do you use?\n"), std::string::npos);
  EXPECT_EQ(text.size() % 2, 0u);
  EXPECT_EQ(text.substr(text.size() / 2), text.substr(0, text.size() / 2)) << "appended, not replaced";
  EXPECT_TRUE(core.exportCurrent(dir.file("NO/SUCH/FOLDER.TXT")));
}

TEST(ReviewCore, ImportReadsTextWithNativeLineEnds) {
  TempDir dir;
  writeText(dir.file("IN.TXT"), "one\r\ntwo\n");
  EXPECT_EQ(readImportFile(dir.file("IN.TXT")), "one\ntwo\n");
  EXPECT_FALSE(readImportFile(dir.file("MISSING.TXT")));
}

// The library's readers take the in-doubt mark for an item line: the review window lists the item and shows
// its own text (not glued to the item before it), while only the waiting one counts as queued.
TEST(ReviewCore, AnOutgoingItemInDoubtIsListedShownAndQueuedAgainOnRequest) {
  TempDir dir;
  const std::string path = dir.file("WRITERS.SND");
  writeText(path,
            "\r\n~X\tCompose\t3\t0\t0\t0\t04-05-1995\t10:05:00\tStill waiting\tAll\tPat Example\tForms\t\t\r\n"
            "Queued as ever.\r\n"
            "\r\n~x\tReply\t2\t1204\t1204\t0\t04-05-1995\t10:00:00\tSonnet form\tJane\tPat Example\tPoetry\t\t\r\n"
            "Confirmed, the answer lost.\r\n"
            "\r\n~D\tCompose\t3\t0\t0\t0\t04-05-1995\t09:00:00\tSent long ago\tAll\tPat Example\tForms\t\t\r\n"
            "Gone.\r\n");
  ReviewCore core = openReview(path, MessageKind::Outbox);
  ASSERT_EQ(core.count(), 2u) << "the sent item is no item of the window";
  size_t doubt = entryWithSubject(core, "Sonnet form");
  size_t waiting = entryWithSubject(core, "Still waiting");
  ASSERT_LT(doubt, core.count());
  ASSERT_LT(waiting, core.count());
  EXPECT_TRUE(core.inDoubt(doubt));
  EXPECT_FALSE(core.inDoubt(waiting));
  ASSERT_TRUE(core.moveTo(waiting));
  EXPECT_EQ(core.text(false).find("Confirmed"), std::string::npos) << core.text(false);
  ASSERT_TRUE(core.moveTo(doubt));
  EXPECT_NE(core.text(false).find("Confirmed, the answer lost."), std::string::npos) << core.text(false);
  EXPECT_EQ(store::readOutbox(path).size(), 3u);

  EXPECT_TRUE(core.queueAgain(waiting)) << "a waiting item is not in doubt: an error, not a silent success";
  ASSERT_FALSE(core.queueAgain(doubt));
  EXPECT_FALSE(core.inDoubt(doubt));
  int queued = 0;
  for (const store::OutboxItem& item : store::readOutbox(path)) queued += item.waiting() ? 1 : 0;
  EXPECT_EQ(queued, 2);
  EXPECT_TRUE(core.queueAgain(doubt)) << "queued already";

  ReviewCore forum = openReview(fixture("forum.cap"), MessageKind::Forum);
  EXPECT_FALSE(forum.inDoubt(0));
  EXPECT_TRUE(forum.queueAgain(0));
}

}  // namespace
}  // namespace zephyn::review
