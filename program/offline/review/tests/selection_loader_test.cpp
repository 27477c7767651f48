// selection_loader_test.cpp: opening with selection criteria keeps what the test accepts, in index order, with the scan's
// counts; the criteria dialog's rows applied to a file's messages when selecting and purging, with the capture dates.
#include "review_fixture.h"

#include "zephyn/host/library_binding.h"
#include "zephyn/review/message_criteria.h"
#include "zephyn/review/purge.h"
#include "zephyn/review/selection_loader.h"
#include "zephyn/shell/scripted_prompter.h"

#include <filesystem>

namespace zephyn::review {
namespace {

using namespace testing;
namespace fs = std::filesystem;

TEST(SelectionLoader, KeepsAcceptedMessagesInIndexOrderAndCounts) {
  SelectionLoader loader(fixture("forum.cap"), MessageKind::Forum, [](const Message& m, uint32_t) { return m.section == 4; });
  // One message a slice makes step() return between messages, so the loop below sees the scan in
  // progress instead of finishing in a call or two.
  loader.messagesPerSlice = 1;
  EXPECT_EQ(loader.progressText(), "0% Complete, 0 Records Scanned,0 Records Selected,");
  int steps = 0;
  while (loader.step()) ++steps;
  // Only the calls that returned true are counted; the call that ends the scan is not among them.
  EXPECT_GT(steps, 3);
  const MessageIndex& index = loader.index();
  ASSERT_EQ(index.size(), 3u);
  for (size_t i = 0; i < index.size(); ++i) EXPECT_EQ(index.subject(i), "Printer setup");
  EXPECT_LT(index[0].when, index[1].when);
  EXPECT_LT(index[1].when, index[2].when);
  // The same entries the index loader gives for section 4.
  IndexLoader all(fixture("forum.cap"), MessageKind::Forum, ",4,");
  // The section list is written with a comma on both sides of each number. Agreement on position
  // and time shows that filtering by a test on the loaded message and filtering by section give
  // the same index.
  all.run();
  ASSERT_EQ(all.index().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(index[i].position, all.index()[i].position);
    EXPECT_EQ(index[i].when, all.index()[i].when);
  }
  EXPECT_EQ(loader.scanned(), 5u) << "a header of number 0 outside section -1 is no message, as for the index";
  EXPECT_EQ(loader.progressText(), "100% Complete, 5 Records Scanned,3 Records Selected,");
}

TEST(SelectionLoader, MailAndAMissingFile) {
  SelectionLoader mail(fixture("mail.cap"), MessageKind::Mail, [](const Message& m, uint32_t) { return m.internetMail(); });
  mail.run();
  ASSERT_EQ(mail.selected(), 1u);
  EXPECT_EQ(mail.index().subject(0), "Re: your order");
  // The test accepts everything, so the empty result can only come from the file that cannot be
  // opened: the first step already reports the end.
  SelectionLoader none("/no/such/file.msg", MessageKind::Mail, [](const Message&, uint32_t) { return true; });
  EXPECT_FALSE(none.step());
  EXPECT_EQ(none.selected(), 0u);
}

// A confirmed form of the forum kind (selection, or purge) over forum.cap: every section,
// then what `fill` types.
MessageCriteria criteriaFor(const std::string& path, int number, const std::function<void(criteria::CriteriaForm&)>& fill) {
  // The dates are read from the same capture that is searched later, and serve twice: their range
  // is offered to the form, and the finished criteria use them to look up when a message was
  // received.
  CaptureDates dates = CaptureDates::of(path);
  criteria::CriteriaForm form(number, "WRITERS", dates.range());
  form.rows()[criteria::kSections].text = "ALL";
  // This runs after the sections are set to ALL, so a case that types its own sections, such as
  // "2,-1", replaces that value. It must also come before confirm(), as the criteria are built
  // from the confirmed rows.
  fill(form);
  shell::ScriptedPrompter prompter;
  EXPECT_TRUE(form.confirm(prompter));
  return MessageCriteria(form.rows(), MessageKind::Forum, dates);
}

std::vector<int32_t> selectedNumbers(const std::string& path, const MessageCriteria& criteria) {
  // The lambda holds the criteria by reference, which is sound because the loader ends with this
  // function. needsText() is passed along so that a pattern on the message text has a text to
  // match.
  SelectionLoader loader(path, MessageKind::Forum,
                         [&criteria](const Message& m, uint32_t at) { return criteria.matches(m, at); },
                         criteria.needsText());
  loader.run();
  std::vector<int32_t> numbers;
  // An index entry gives the position, not the message number, so each selected message is loaded
  // again to get it.
  for (size_t i = 0; i < loader.index().size(); ++i)
    numbers.push_back(loadMessage(path, loader.index()[i].position, MessageKind::Forum, true).messageNumber);
  // The index has an order of its own; sorting lets the cases list their expected numbers in
  // ascending order.
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

TEST(CaptureDates, EachMessageTakesTheDateOfTheCaptureThatHoldsIt) {
  CaptureDates dates = CaptureDates::of(fixture("forum.cap"));
  std::string text = readText(fixture("forum.cap"));
  // find() counts from 0 and capture positions from 1, hence the added 1.
  auto at = [&text](const char* s) { return static_cast<uint32_t>(text.find(s)) + 1; };
  EXPECT_EQ(dates.receivedAt(1), 0u) << "before the first begin marker";
  // The date is in the upper 16 bits of the packed value. The shift drops the time, which the
  // begin marker adds and the plain date given to CONVERTDATE lacks.
  EXPECT_EQ(dates.receivedAt(at("#: 123456")) >> 16, host::lib().CONVERTDATE("07-Feb-92") >> 16);
  EXPECT_EQ(dates.receivedAt(at("#: 123470")) >> 16, host::lib().CONVERTDATE("10-Feb-92") >> 16);
  ASSERT_TRUE(dates.range());
  EXPECT_EQ(dates.range()->first, "02-07-92");
  EXPECT_EQ(dates.range()->second, "02-10-92");
  EXPECT_FALSE(CaptureDates::of(fixture("outbox.cap")).range()) << "no begin marker: nothing to offer";
}

TEST(MessageCriteria, SelectBySubjectSectionTextAndDateReceived) {
  const std::string path = fixture("forum.cap");
  struct Case {
    const char* what;
    std::function<void(criteria::CriteriaForm&)> fill;
    std::vector<int32_t> numbers;
    bool needsText;
  } cases[] = {
      {"nothing typed: every message", [](criteria::CriteriaForm&) {}, {0, 123456, 123457, 123460, 123470}, false},
      {"a subject pattern takes replies too (their thread reference is not the subject)",
       [](criteria::CriteriaForm& f) { f.rows()[criteria::kSubject].text = "printer*"; }, {123456, 123457, 123470}, false},
      {"sections", [](criteria::CriteriaForm& f) { f.rows()[criteria::kSections].text = "2,-1"; }, {0, 123460}, false},
      {"the message text", [](criteria::CriteriaForm& f) { f.rows()[criteria::kMessageText].text = "*rake*"; }, {123460}, true},
      {"from or to", [](criteria::CriteriaForm& f) { f.rows()[criteria::kFromOrTo].text = "jane*"; }, {123457, 123460, 123470},
       false},
      {"date received: the second capture",
       [](criteria::CriteriaForm& f) { f.rows()[criteria::kDateReceived].fromText = "02-08-92"; }, {123470}, false},
      {"date of message",
       [](criteria::CriteriaForm& f) {
         // Messages 0 and 123460 match on their own dates, yet the case before, which starts at
         // the same day, leaves them out because their capture was received earlier. The two rows
         // therefore test different dates.
         f.rows()[criteria::kDateOfMessage].fromText = "02-08-92";
         f.rows()[criteria::kDateOfMessage].toText = "02-09-92";
       },
       {0, 123460}, false},
  };
  // Each case gets a form and criteria of its own, so nothing typed for one carries over to the
  // next. Form number 1 is the selection form.
  for (const Case& c : cases) {
    MessageCriteria criteria = criteriaFor(path, 1, c.fill);
    EXPECT_EQ(criteria.needsText(), c.needsText) << c.what;
    EXPECT_EQ(selectedNumbers(path, criteria), c.numbers) << c.what;
  }
}

TEST(MessageCriteria, APurgeLeavesOutWhatTheCriteriaTakeAndKeepsTheRest) {
  TempDir dir;
  std::string path = dir.file("FORUM.MSG");
  // A purge replaces the file it works on, so it gets a copy and the shared fixture stays as it
  // is.
  fs::copy_file(fixture("forum.cap"), path);
  const std::string original = readText(path);
  MessageCriteria criteria = criteriaFor(path, criteria::kPurge + 1, [](criteria::CriteriaForm& f) {
    // Both rows must hold for a message to be taken. Section 4 has three messages and two are from
    // John Smith, so the third, "Check the cable.", stays.
    f.rows()[criteria::kSections].text = "4";
    f.rows()[criteria::kFrom].text = "John*";
  });
  // The test has the same shape as the one for selecting, but here a message it accepts is the one
  // left out of the new file.
  Purger purge(path, MessageKind::Forum, [&criteria](const Message& m, uint32_t at) { return criteria.matches(m, at); });
  purge.run();
  ASSERT_TRUE(purge.done()) << (purge.error() ? purge.error()->message : "");
  // Of the five messages two are taken, which leaves 3 written. The deleted count is also 3
  // because a message already marked deleted in the capture is dropped and counted too.
  EXPECT_EQ(purge.written(), 3u);
  EXPECT_EQ(purge.deleted(), 3u) << "the two of John Smith in section 4 and the one deleted before";
  EXPECT_EQ(purge.progressText(), "100% Complete, 3 Records Written,3 Records Deleted.");
  EXPECT_EQ(readText(dir.file("FORUM.BAK")), original);
  const std::string purged = readText(path);
  EXPECT_EQ(purged.find("My printer will not print."), std::string::npos);
  EXPECT_EQ(purged.find("Thanks, that was it."), std::string::npos);
  EXPECT_NE(purged.find("Check the cable."), std::string::npos);
  EXPECT_NE(purged.find("What rake do you use?"), std::string::npos);
  // Opening the purged file builds a new index from it, which shows that the result is still a
  // readable capture and not just the right text.
  EXPECT_EQ(openReview(path, MessageKind::Forum).count(), 3u);
}

}  // namespace
}  // namespace zephyn::review
