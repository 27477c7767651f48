// session_actions_test.cpp: an "actions" session on the demo directory against the simulated service:
// mail read (a binary message downloaded), forums entered, new messages read, a quick scan, a marked thread
// fetched, a queued reply and a mail sent, logoff; the captures load, each item reaches the service once.
#include "support/simulated_session.h"

#include <gtest/gtest.h>

using namespace zephyn::e2e;

namespace {

// The header list window's selection file: section 3, thread 1206 (little-endian 16 and 32 bits).
const std::string kMarkedThread("\x03\x00\xb6\x04\x00\x00", 6);

}  // namespace

TEST(ActionsSession, DoesEverythingQueuedAndSendsEachItemOnce) {
  SimulatedSession s("actions");
  s.copyData("WRITERS.SND");
  s.copyData("MAIL.SND");
  s.writeFile("WRITERS.MXS", kMarkedThread);
  ASSERT_TRUE(s.startHost());

  CommandResult r = s.runZephyn({"--session", "actions"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Session completed"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("MAIL: MAIL.MSG 3 mail"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Items sent: 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Files downloaded: 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Errors: 0"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Not done"), std::string::npos) << "every step was done\n" << r.out;
  EXPECT_NE(r.out.find("WRITERS.MQS"), std::string::npos) << r.out;

  // What the script asked of the host.
  std::string script = s.read("Zephyn.SCR");
  for (const char* line : {"READMAIL", "SENDMAIL", "GO CIS:WRITERS", "REA NEW", "SCA QUI NEW", "REA THR NUM:1206",
                           "SENDMSGS", "LOGOFF"})
    EXPECT_NE(script.find(line), std::string::npos) << line << "\n" << script;

  // Captures: mail with its marker, new messages, the marked thread, the quick scan; each loads.
  std::string mail = s.read("MAIL.MSG");
  EXPECT_NE(mail.find("<1BOF;ZPHN100;Read Mail;"), std::string::npos);
  EXPECT_NE(mail.find("Subj: Seed swap on Saturday"), std::string::npos) << mail;
  std::string writers = s.read("WRITERS.MSG");
  EXPECT_NE(writers.find("#: 1206 S3/"), std::string::npos) << "the marked thread was fetched";
  EXPECT_NE(writers.find("#: 1204 S2/"), std::string::npos);
  EXPECT_NE(s.read("WRITERS.MQS").find("<1BOF;ZPHN100;QUICKSCAN;"), std::string::npos);
  CommandResult forum = s.runCapture({"index", s.home + "/WRITERS.MSG", "--kind", "forum"});
  EXPECT_EQ(forum.exitCode, 0) << forum.err;
  EXPECT_NE(forum.out.find("Your lighthouse story"), std::string::npos) << forum.out;
  CommandResult mailIndex = s.runCapture({"index", s.home + "/MAIL.MSG", "--kind", "mail"});
  EXPECT_EQ(mailIndex.exitCode, 0) << mailIndex.err;
  EXPECT_NE(mailIndex.out.find("Seed swap on Saturday"), std::string::npos) << mailIndex.out;
  EXPECT_EQ(s.filesMatching("CM", ".001").size(), 1u) << "the binary mail";

  // Sent once each; the outboxes moved aside with their items marked sent.
  EXPECT_EQ(occurrences(s.readRecord("posts.txt"), "Parent: 1204"), 1) << s.readRecord("posts.txt");
  EXPECT_EQ(occurrences(s.readRecord("mail.txt"), "Subject: Seed swap"), 1) << s.readRecord("mail.txt");
  EXPECT_FALSE(s.exists("WRITERS.SND"));
  EXPECT_FALSE(s.exists("MAIL.SND"));
  ASSERT_EQ(s.filesMatching("WRITERS-", ".BAK").size(), 1u);
  EXPECT_EQ(s.read(s.filesMatching("WRITERS-", ".BAK")[0]).find("~X\t"), std::string::npos);

  // The password went to the host and nowhere else.
  for (const auto& f : s.filesMatching("", "")) EXPECT_EQ(s.read(f).find("demo-secret"), std::string::npos) << f;
  EXPECT_EQ(r.out.find("demo-secret"), std::string::npos);

  // The forums' actions were recomputed: nothing is left (status 1, nothing to do), and a second session sends nothing again.
  CommandResult again = s.runZephyn({"--session", "actions"});
  EXPECT_EQ(again.exitCode, 1) << again.out << again.err;
  EXPECT_NE(again.out.find("Nothing to be done"), std::string::npos) << again.out;
  EXPECT_EQ(occurrences(s.readRecord("posts.txt"), "Parent: 1204"), 1);
  EXPECT_EQ(occurrences(s.readRecord("mail.txt"), "Subject: Seed swap"), 1);
}
