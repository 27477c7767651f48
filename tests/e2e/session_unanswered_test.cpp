// session_unanswered_test.cpp: the line goes between an item's final confirmation and the host's answer,
// or between the parts of a long message: nothing reaches the service twice, the item confirmed without an
// answer waits "in doubt" in the outbox until the user queues it again, and a long message sends only the
// parts that did not go.
#include "support/simulated_session.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace zephyn::e2e;

namespace {

// The message number after `tag` in the outbox ("~X\tReply\t3\t" -> the number that follows).
long numberAfter(const std::string& text, const std::string& tag) {
  size_t at = text.find(tag);
  return at == std::string::npos ? -1 : std::strtol(text.c_str() + at + tag.size(), nullptr, 10);
}

std::string longMessage(int lines) {
  std::string item = "\r\n~X\tCompose\t3\t0\t0\t0\t04-05-1995\t10:05:00\tA long one\tAll\tPat Example\tForms\t\t\r\n";
  for (int i = 1; i <= lines; ++i) item += "body line " + std::to_string(100 + i) + " of the long one\r\n";
  return item;
}

}  // namespace

TEST(UnansweredConfirmation, APostWhoseAnswerIsLostWaitsInDoubtAndIsNeverSentAgain) {
  SimulatedSession s("post-in-doubt");
  s.copyData("TWO.SND");
  s.copyData("SENDONLY.SCR");
  // The service stores the reply, then the carrier goes before it says "Posted".
  ASSERT_TRUE(s.startHost({"--drop-after-confirm", "1"}));
  CommandResult first = s.runZephyn({"--session", "messages", "SCRIPT=" + s.home + "/SENDONLY.SCR"});
  EXPECT_EQ(first.exitCode, 4) << first.out << first.err;
  EXPECT_NE(first.out.find("Items in doubt (confirmed, the host's answer lost; not sent again until queued again): 1\n"
                           "    WRITERS: Sonnet form"),
            std::string::npos)
      << first.out;
  std::string outbox = s.read("TWO.SND");
  EXPECT_NE(outbox.find("\n~x\tReply\t2\t1204"), std::string::npos) << outbox;
  EXPECT_NE(outbox.find("\n~X\tCompose\t3"), std::string::npos) << "never confirmed: still queued\n" << outbox;
  s.stopHost();

  ASSERT_TRUE(s.startHost());
  CommandResult second = s.runZephyn({"--session", "messages", "SCRIPT=" + s.home + "/SENDONLY.SCR"});
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("Items sent: 1\n    WRITERS: A question on villanelles"), std::string::npos) << second.out;
  std::string posts = s.readRecord("posts.txt");
  EXPECT_EQ(occurrences(posts, "Subject: Sonnet form"), 1) << posts;
  EXPECT_EQ(occurrences(posts, "Subject: A question on villanelles"), 1) << posts;
  outbox = s.read("TWO.SND");
  EXPECT_NE(outbox.find("\n~x\tReply\t2\t1204"), std::string::npos) << "still in doubt\n" << outbox;
  EXPECT_NE(outbox.find("\n~D\tCompose\t3"), std::string::npos) << outbox;
}

TEST(UnansweredConfirmation, AMailWhoseAnswerIsLostWaitsInDoubt) {
  SimulatedSession s("mail-in-doubt");
  s.copyData("MAIL.SND");
  s.writeFile("SENDMAIL.SCR", "SENDMAIL &MESSAGEPATH\\MAIL.SND\r\nLOGOFF\r\n");
  ASSERT_TRUE(s.startHost({"--drop-after-confirm", "1"}));
  CommandResult first = s.runZephyn({"--session", "mail", "SCRIPT=" + s.home + "/SENDMAIL.SCR"});
  EXPECT_EQ(first.exitCode, 4) << first.out << first.err;
  EXPECT_NE(first.out.find("    MAIL: Seed swap"), std::string::npos) << first.out;
  EXPECT_NE(s.read("MAIL.SND").find("\n~x\tCompose\t0"), std::string::npos) << s.read("MAIL.SND");
  s.stopHost();

  ASSERT_TRUE(s.startHost());
  CommandResult second = s.runZephyn({"--session", "mail", "SCRIPT=" + s.home + "/SENDMAIL.SCR"});
  EXPECT_NE(second.out.find("Items sent: 0"), std::string::npos) << second.out << second.err;
  EXPECT_EQ(occurrences(s.readRecord("mail.txt"), "Subject: Seed swap"), 1) << s.readRecord("mail.txt");
}

TEST(UnansweredConfirmation, ALongMessageBrokenOffAfterItsFirstPartSendsOnlyTheRestNextTime) {
  SimulatedSession s("parts");
  s.setProgramOption("MsgSplitAtLine", "10");
  // The answer time is waited out at the silence; the answers before it have that long on a loaded machine.
  ASSERT_TRUE(s.setProgramOption("MaximumCisResponseTime", "10"));
  s.writeFile("LONG.SND", longMessage(15));
  s.writeFile("SENDLONG.SCR", "GO CIS:WRITERS\r\n@SENDMSGS &MESSAGEPATH\\LONG.SND\r\nLOGOFF\r\n");
  // Commands after the logon: GO TOP, GO CIS:WRITERS, Compose, Post (the first part is posted); the
  // host says nothing to the Reply that would open the second part.
  ASSERT_TRUE(s.startHost({"--silent-after", "4"}));
  CommandResult first = s.runZephyn({"--session", "messages", "SCRIPT=" + s.home + "/SENDLONG.SCR"});
  EXPECT_EQ(first.exitCode, 4) << first.out << first.err;
  std::string posts = s.readRecord("posts.txt");
  EXPECT_EQ(occurrences(posts, "body line 101 "), 1) << posts;
  EXPECT_EQ(occurrences(posts, "body line 115 "), 0) << posts;
  std::string outbox = s.read("LONG.SND");
  EXPECT_NE(outbox.find("\n~D\tCompose\t3\t0"), std::string::npos) << outbox;
  long firstPart = numberAfter(outbox, "\n~X\tReply\t3\t");
  ASSERT_GT(firstPart, 0) << "the rest waits as a reply to the part that went\n" << outbox;
  EXPECT_NE(outbox.find("[<<< Message:" + std::to_string(firstPart) + "  Continued >>>]\r\nbody line 1"),
            std::string::npos)
      << outbox;
  EXPECT_EQ(occurrences(outbox, "body line 101 "), 1) << outbox;
  if (HasFailure()) std::cerr << "The first session:\n" << s.sessionTrace();
  s.stopHost();

  ASSERT_TRUE(s.setProgramOption("MaximumCisResponseTime", "30"));   // no silence in the second session
  ASSERT_TRUE(s.startHost());
  CommandResult second = s.runZephyn({"--session", "messages", "SCRIPT=" + s.home + "/SENDLONG.SCR"});
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
  posts = s.readRecord("posts.txt");
  for (int line = 101; line <= 115; ++line)
    EXPECT_EQ(occurrences(posts, "body line " + std::to_string(line) + " "), 1) << line << "\n" << posts;
  // The restarted service no longer holds the first part, so the rest goes as a new message naming it.
  EXPECT_NE(posts.find("Subject: #" + std::to_string(firstPart) + "-A long one"), std::string::npos) << posts;
  EXPECT_EQ(occurrences(posts, "Continued >>>]"), 1) << posts;
  EXPECT_EQ(s.read("LONG.SND").find("\n~X\t"), std::string::npos) << s.read("LONG.SND");
}

// Mail in three parts: the first goes, the second is confirmed and its answer lost. The outbox keeps, in
// doubt, an item that begins with that second part and holds the rest; nothing of it goes again by itself.
TEST(UnansweredConfirmation, AMailInPartsKeepsThePartInDoubtAndTheRestInDoubtToo) {
  SimulatedSession s("mail-parts");
  s.setProgramOption("MailSplitAtLine", "10");
  std::string item = "\r\n~X\tCompose\t0\t0\t0\t5\t04-05-1995\t10:05:00\tSeed list\t70000,222\tPat Example\t \t\t\r\n";
  for (int i = 1; i <= 25; ++i) item += "seed line " + std::to_string(100 + i) + " of the list\r\n";
  s.writeFile("MAIL.SND", item);
  s.writeFile("SENDMAIL.SCR", "SENDMAIL &MESSAGEPATH\\MAIL.SND\r\nLOGOFF\r\n");
  ASSERT_TRUE(s.startHost({"--drop-after-confirm", "2"}));
  CommandResult first = s.runZephyn({"--session", "mail", "SCRIPT=" + s.home + "/SENDMAIL.SCR"});
  EXPECT_EQ(first.exitCode, 4) << first.out << first.err;
  EXPECT_NE(first.out.find("    MAIL: Seed list"), std::string::npos) << first.out;
  std::string mail = s.readRecord("mail.txt");
  EXPECT_EQ(occurrences(mail, "Subject: Seed list"), 2) << mail;
  std::string outbox = s.read("MAIL.SND");
  EXPECT_NE(outbox.find("\n~D\tCompose\t0"), std::string::npos) << outbox;
  size_t rest = outbox.find("\n~x\tCompose\t0");
  ASSERT_NE(rest, std::string::npos) << outbox;
  std::string kept = outbox.substr(rest);
  EXPECT_NE(kept.find("[<<< Continued >>>]\r\nseed line 1"), std::string::npos) << outbox;
  EXPECT_EQ(kept.find("seed line 101 "), std::string::npos) << "the first part went\n" << outbox;
  EXPECT_NE(kept.find("seed line 125 "), std::string::npos) << outbox;
  s.stopHost();

  ASSERT_TRUE(s.startHost());
  CommandResult second = s.runZephyn({"--session", "mail", "SCRIPT=" + s.home + "/SENDMAIL.SCR"});
  EXPECT_NE(second.out.find("Items sent: 0"), std::string::npos) << second.out << second.err;
  EXPECT_EQ(occurrences(s.readRecord("mail.txt"), "Subject: Seed list"), 2) << s.readRecord("mail.txt");
}
