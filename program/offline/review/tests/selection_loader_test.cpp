// selection_loader_test.cpp: opening with selection criteria keeps what the test accepts, in index order, with the scan's counts.
#include "review_fixture.h"

#include "zephyn/review/selection_loader.h"

namespace zephyn::review {
namespace {

using namespace testing;

TEST(SelectionLoader, KeepsAcceptedMessagesInIndexOrderAndCounts) {
  SelectionLoader loader(fixture("forum.cap"), MessageKind::Forum, [](const Message& m, uint32_t) { return m.section == 4; });
  loader.messagesPerSlice = 1;
  EXPECT_EQ(loader.progressText(), "0% Complete, 0 Records Scanned,0 Records Selected,");
  int steps = 0;
  while (loader.step()) ++steps;
  EXPECT_GT(steps, 3);
  const MessageIndex& index = loader.index();
  ASSERT_EQ(index.size(), 3u);
  for (size_t i = 0; i < index.size(); ++i) EXPECT_EQ(index.subject(i), "Printer setup");
  EXPECT_LT(index[0].when, index[1].when);
  EXPECT_LT(index[1].when, index[2].when);
  // The same entries the index loader gives for section 4.
  IndexLoader all(fixture("forum.cap"), MessageKind::Forum, ",4,");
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
  SelectionLoader none("/no/such/file.msg", MessageKind::Mail, [](const Message&, uint32_t) { return true; });
  EXPECT_FALSE(none.step());
  EXPECT_EQ(none.selected(), 0u);
}

}  // namespace
}  // namespace zephyn::review
