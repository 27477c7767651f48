// report_messages_test.cpp: the messages a message report takes for each selection, with and without the deleted ones.
#include "review_fixture.h"

#include "zephyn/review/report_messages.h"

namespace zephyn::review {
namespace {

using namespace testing;

std::vector<std::string> subjects(const std::vector<Message>& messages) {
  std::vector<std::string> out;
  for (const Message& m : messages) out.push_back(std::to_string(m.messageNumber) + " " + subjectProper(m.subject));
  return out;
}

TEST(ReportMessages, EachSelectionWithAndWithoutTheDeleted) {
  ReviewCore core = openReview(fixture("forum.cap"), MessageKind::Forum);
  core.moveTo(core.index().findPosition(
      static_cast<uint32_t>(zephyn::testing::readText(fixture("forum.cap")).find("#: 123460")) + 1));
  ASSERT_EQ(core.index().subject(core.current()), "Gardening tools");
  using S = ReportSelection;
  struct Case {
    ReportSelection selection;
    bool withDeleted;
    std::vector<std::string> expected;
  } cases[] = {
      {S::AllMessages, false,
       {"0 Welcome", "123460 Gardening tools", "123456 Printer setup", "123457 Printer setup", "123470 Printer setup"}},
      {S::AllMessages, true,
       {"0 Welcome", "124000 Deleted one", "123460 Gardening tools", "123456 Printer setup", "123457 Printer setup",
        "123470 Printer setup"}},
      {S::CurrentSection, false, {"123460 Gardening tools"}},
      {S::CurrentSection, true, {"124000 Deleted one", "123460 Gardening tools"}},
      {S::CurrentSubject, true, {"123460 Gardening tools"}},
      {S::CurrentMessage, true, {"123460 Gardening tools"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(subjects(reportMessages(core, c.selection, c.withDeleted)), c.expected)
        << static_cast<int>(c.selection) << " " << c.withDeleted;
  EXPECT_EQ(reportMessages(core, S::CurrentMessage, false)[0].body, "What rake do you use?\r\n\r\n") << "with its text";
}

TEST(ReportMessages, AMessageFlaggedInTheWindowCountsAsDeleted) {
  ReviewCore core = openReview(fixture("forum.cap"), MessageKind::Forum);
  size_t last = core.count() - 1;
  core.setFlagged(last, true);
  core.moveTo(last);
  EXPECT_TRUE(reportMessages(core, ReportSelection::CurrentMessage, false).empty());
  EXPECT_EQ(reportMessages(core, ReportSelection::CurrentSubject, false).size(), 2u);
  EXPECT_EQ(reportMessages(core, ReportSelection::CurrentSubject, true).size(), 3u);
}

}  // namespace
}  // namespace zephyn::review
