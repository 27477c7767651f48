// session_breakoff_test.cpp: a session that breaks off while it sends the outbox (the host falls silent
// after the first post): it fails with code 3, what was posted is marked sent, the next session sends the
// rest, and the service receives each item exactly once.
#include "support/simulated_session.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace zephyn::e2e;

TEST(BreakOff, WhileSendingTheOutboxEachItemReachesTheServiceOnce) {
  SimulatedSession s("breakoff");
  s.copyData("TWO.SND");
  s.copyData("SENDONLY.SCR");
  // The first session ends by waiting out the silent host, three times over (the command's echo, the prompt,
  // the break): the host answer time is that wait, yet every answer before the silence must come within it
  // on a loaded machine too.
  ASSERT_TRUE(s.setProgramOption("MaximumCisResponseTime", "10"));
  // Commands after the logon: GO TOP, GO CIS:WRITERS, Reply1204, Post; then the host says no more.
  ASSERT_TRUE(s.startHost({"--silent-after", "4"}));
  CommandResult first = s.runZephyn({"--session", "messages", "SCRIPT=" + s.home + "/SENDONLY.SCR"});
  EXPECT_EQ(first.exitCode, 4) << first.out << first.err;
  EXPECT_NE(first.err.find("CompuServe Host NOT RESPONDING!"), std::string::npos) << first.out << first.err;
  EXPECT_NE(first.out.find("Items sent: 1"), std::string::npos) << first.out;
  std::string outbox = s.read("TWO.SND");
  EXPECT_NE(outbox.find("~D\tReply\t2\t1204"), std::string::npos) << outbox;
  EXPECT_NE(outbox.find("~X\tCompose\t3"), std::string::npos) << outbox;
  if (HasFailure()) std::cerr << "The first session:\n" << s.sessionTrace();
  s.stopHost();

  // The second session measures no silence: its host gets the program's usual answer time.
  ASSERT_TRUE(s.setProgramOption("MaximumCisResponseTime", "30"));
  ASSERT_TRUE(s.startHost());
  CommandResult second = s.runZephyn({"--session", "messages", "SCRIPT=" + s.home + "/SENDONLY.SCR"});
  EXPECT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_NE(second.out.find("Items sent: 1"), std::string::npos) << second.out;
  std::string posts = s.readRecord("posts.txt");
  EXPECT_EQ(occurrences(posts, "Subject: Sonnet form"), 1) << posts;
  EXPECT_EQ(occurrences(posts, "Subject: A question on villanelles"), 1) << posts;
  if (HasFailure()) std::cerr << "After the second session:\n" << s.sessionTrace();
}
