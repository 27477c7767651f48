// session_faults_test.cpp: injected faults end in the error report and a closed port, with nothing
// reported as done that was not: a busy line then a connection after the redial, a wrong password, a
// silent host.
#include "support/simulated_session.h"

#include <gtest/gtest.h>

using namespace zephyn::e2e;

namespace {

// Nothing was sent, received or captured from a forum, and the program left the line.
void expectNothingDone(const SimulatedSession& s, const CommandResult& r) {
  EXPECT_NE(r.out.find("Session FAILED"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Items sent: 0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Files downloaded: 0"), std::string::npos) << r.out;
  EXPECT_EQ(s.readRecord("posts.txt"), "");
  EXPECT_EQ(s.readRecord("mail.txt"), "");
  EXPECT_FALSE(s.exists("WRITERS.MSG"));
  EXPECT_TRUE(s.exists("WRITERS.SND")) << "the outbox stays for the next session";
  EXPECT_NE(s.read("WRITERS.SND").find("~X\t"), std::string::npos);
  EXPECT_NE(s.hostTranscript().find("the program left the line"), std::string::npos) << "the port was closed";
  // The actions the user chose wait for the next try.
  std::string forums = s.read("FORUMS.INI");
  EXPECT_NE(forums.find("Actions=ReadNew,ScanHeaders"), std::string::npos) << forums;
  EXPECT_NE(forums.find("Actions=Join"), std::string::npos) << forums;
  EXPECT_NE(r.out.find("actions kept for the next session"), std::string::npos) << r.out;
}

}  // namespace

TEST(FaultySession, BusyLineThenConnectionAfterTheRedial) {
  SimulatedSession s("busy");
  ASSERT_TRUE(s.startHost({"--busy", "1"}));
  CommandResult r = s.runZephyn({"--session", "mail"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Waiting 5 seconds to re-dial"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Logon Completed Sucessfully!"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Session completed"), std::string::npos) << r.out;
  EXPECT_EQ(occurrences(s.hostTranscript(), "modem: dial"), 2) << s.hostTranscript();
}

TEST(FaultySession, WrongPasswordIsTriedTwiceMoreThenReported) {
  SimulatedSession s("password");
  s.copyData("WRITERS.SND");
  ASSERT_TRUE(s.startHost({"--password", "another-secret"}));
  CommandResult r = s.runZephyn({"--session", "actions"});
  EXPECT_EQ(r.exitCode, 4) << r.out << r.err;
  EXPECT_NE(r.err.find("CisLogon COMMUNICATIONS ERRORS"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Userid or Password INCORRECTLY specified!"), std::string::npos) << r.err;
  EXPECT_EQ(occurrences(s.hostTranscript(), "logon refused"), 3) << s.hostTranscript();
  EXPECT_NE(r.out.find("Attempting to Logon to CompuServe!"), std::string::npos);
  expectNothingDone(s, r);
}

TEST(FaultySession, SilentHostIsNotRespondingCodeThree) {
  SimulatedSession s("silent");
  s.copyData("WRITERS.SND");
  ASSERT_TRUE(s.setProgramOption("MaximumCisResponseTime", "3"));
  ASSERT_TRUE(s.startHost({"--silent-after", "0"}));
  CommandResult r = s.runZephyn({"--session", "actions"});
  EXPECT_EQ(r.exitCode, 4) << r.out << r.err;
  EXPECT_NE(r.err.find("CompuServe Host NOT RESPONDING!"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("COMMUNICATIONS ERRORS"), std::string::npos) << r.err;
  expectNothingDone(s, r);
  std::string log = s.read(s.filesMatching("ZPHN", ".LOG").empty() ? "" : s.filesMatching("ZPHN", ".LOG")[0]);
  EXPECT_NE(log.find("ERROR: CisGetToken CompuServe Host NOT RESPONDING!"), std::string::npos) << log;
}
