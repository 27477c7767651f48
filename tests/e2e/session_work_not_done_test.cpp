// session_work_not_done_test.cpp: an "actions" session in which some steps cannot be done (a forum the host
// does not have, a marked file it does not hold, a template section that is missing) completes with
// errors, names what was not done, and keeps exactly those chosen actions and marks for the next session.
#include "support/catalog_marks.h"
#include "support/simulated_session.h"

#include <gtest/gtest.h>

using namespace zephyn::e2e;

namespace {

const std::string kGhostEntry =
    "[76701,250]   Lib: 1\r\nGHOST.TXT/Asc  Bytes: 99, Count: 1, 02-Jan-95(15-Mar-95)\r\n\r\n"
    "   Title   : A file the library no longer holds\r\n   Keywords: GONE\r\n\r\n";

// The lines of one section of a private-profile file, up to the next section.
std::string sectionOf(const std::string& ini, const std::string& name) {
  size_t at = ini.find("[" + name + "]");
  if (at == std::string::npos) return "";
  size_t end = ini.find("\n[", at + 1);
  return ini.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

TEST(WorkNotDone, ChosenActionsAndMarksStayForExactlyTheStepsThatWereNotDone) {
  SimulatedSession s("work-not-done");
  s.writeFile("WRITERS.LBR", kStyleEntry + kGhostEntry);
  const uint32_t ghost = static_cast<uint32_t>(kStyleEntry.size() + 1);
  s.writeFile("WRITERS.LXR", downloadMarks({1, ghost}));
  std::string forums = s.read("FORUMS.INI");
  size_t astro = forums.find("[ASTRO]");
  ASSERT_NE(astro, std::string::npos);
  forums.replace(forums.find("Actions=Join", astro), 12, "Actions=Join,Announcements");
  s.writeFile("FORUMS.INI", forums + "\r\n[NOSUCH]\r\nTitle=A forum the host does not have\r\nActions=Join,ReadNew\r\n");
  std::string tpl = s.read("Zephyn.TPL");
  size_t section = tpl.find("[READ FORUM ANNOUNCEMENTS]");
  ASSERT_NE(section, std::string::npos);
  tpl.replace(section, 26, "[READ FORUM ANNOUNCEMENTS, NO LONGER USED]");
  s.writeFile("Zephyn.TPL", tpl);
  ASSERT_TRUE(s.startHost());

  CommandResult r = s.runZephyn({"--session", "actions"}, 240);
  EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
  EXPECT_NE(r.out.find("Session completed"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Not done, kept for the next session: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    NOSUCH: the forum was not entered\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    WRITERS: not received: GHOST.TXT\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    ASTRO: Forum(Ann) (a template section is missing)\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("not received: STYLE.TXT"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("    not received: \n"), std::string::npos) << r.out;

  // The file that came is unmarked; the one that did not stays marked.
  EXPECT_FALSE(s.read("STYLE.TXT").empty());
  EXPECT_EQ(s.read("WRITERS.LXR"), downloadMarks({ghost}));
  std::string after = s.read("FORUMS.INI");
  EXPECT_EQ(sectionOf(after, "WRITERS").find("Actions="), std::string::npos) << "all of it done\n" << after;
  EXPECT_NE(sectionOf(after, "NOSUCH").find("Actions=Join,ReadNew"), std::string::npos) << after;
  std::string astroAfter = sectionOf(after, "ASTRO");
  EXPECT_NE(astroAfter.find("Actions=Announcements"), std::string::npos) << after;
  EXPECT_EQ(astroAfter.find("Join"), std::string::npos) << "joined: that action is done\n" << after;
  // The forums' list for the next session says so too.
  EXPECT_NE(r.out.find("Library(Download)"), std::string::npos) << r.out;
}
