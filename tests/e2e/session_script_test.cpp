// session_script_test.cpp: a session that runs the user's own script (SCRIPT=) to download a library file
// with B Plus and read a forum's announcements, and one over a TCP connection instead of a pseudo-terminal.
#include "support/simulated_session.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

using namespace zephyn::e2e;

// A chosen script runs in full against the default host, and the test then checks its effects in
// turn: the summary line, the bytes in home, the service's own download record, and the forum
// capture read back through zephyn-capture.
TEST(ScriptSession, DownloadsALibraryFileWithBPlusAndReadsAnnouncements) {
  SimulatedSession s("script");
  s.copyData("FETCH.SCR");
  ASSERT_TRUE(s.startHost());
  CommandResult r = s.runZephyn({"--session", "actions", "SCRIPT=" + s.home + "/FETCH.SCR"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Files downloaded: 1"), std::string::npos) << r.out;
  std::string expected =
      zephyn::testing::readText(zephyn::testing::simulatedServiceWorld() + "/forums/WRITERS/files/STYLE.TXT");
  // A missing file reads as an empty string, so without this check two missing files would compare
  // equal and the test would pass.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(s.read("STYLE.TXT"), expected);
  EXPECT_EQ(occurrences(s.readRecord("downloads.txt"), "Name: STYLE.TXT"), 1) << s.readRecord("downloads.txt");
  EXPECT_FALSE(s.exists("Zephyn.SCR")) << "a chosen script is run in place of a built one";
  std::string garden = s.read("GARDEN.MSG");
  EXPECT_NE(garden.find("<1BOF;ZPHN100;Read Announcements;"), std::string::npos) << garden;
  EXPECT_NE(garden.find("#: 0 S-1/GARDEN Forum Announcement"), std::string::npos) << garden;
  EXPECT_NE(garden.find("Sb: Seed swap on 8 April"), std::string::npos) << garden;
  EXPECT_NE(garden.find("Bring seeds in labelled envelopes"), std::string::npos) << garden;
  CommandResult index = s.runCapture({"index", s.home + "/GARDEN.MSG", "--kind", "forum"});
  EXPECT_NE(index.out.find("Seed swap on 8 April"), std::string::npos) << index.out << index.err;
}

TEST(ScriptSession, RunsOverATcpConnection) {
  SimulatedSession s("tcp");
  s.copyData("MAILONLY.SCR");
  // Port 0 lets the system pick a free port, so the real number is known only from the host's
  // "ready on" line.
  ASSERT_TRUE(s.startHost({"--tcp", "127.0.0.1:0"}));
  std::smatch m;
  // The text needs a variable of its own, because the match in m holds iterators into it and m[1]
  // is used further down.
  std::string ready = s.hostOutput();
  ASSERT_TRUE(std::regex_search(ready, m, std::regex("ready on tcp:127\\.0\\.0\\.1:([0-9]+)"))) << ready;
  std::string cfg = s.read("ZPHNUSER.CFG");
  cfg = std::regex_replace(cfg, std::regex("PORT=[^\r\n]*"), "PORT=tcp:127.0.0.1:" + m[1].str() + ";19200;None;8;1;Ignore");
  s.writeFile("ZPHNUSER.CFG", cfg);
  CommandResult r = s.runZephyn({"--session", "mail", "SCRIPT=" + s.home + "/MAILONLY.SCR"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("MAIL: MAIL.MSG 3 mail"), std::string::npos) << r.out;
}
