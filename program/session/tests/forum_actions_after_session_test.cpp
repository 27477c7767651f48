// forum_actions_after_session_test.cpp: after a session on a copy of the demo directory, the marks of the
// downloads and threads not done go back into their files (whatever the script deleted), those done go, and
// only the chosen actions whose steps were done are cleared.
#include "forum_actions_after_session.h"
#include "support/catalog_marks.h"
#include "support/simulated_session.h"
#include "zephyn/builder/automated_script.h"
#include "zephyn/shell/forum_actions.h"
#include "zephyn/store/download_marks.h"
#include "zephyn/store/thread_selections.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zephyn;
using builder::PlannedStep;

namespace {

const std::string kGhostEntry =
    "[76701,250]   Lib: 1\r\nGHOST.TXT/Asc  Bytes: 99, Count: 1, 02-Jan-95(15-Mar-95)\r\n\r\n"
    "   Title   : A file the library no longer holds\r\n   Keywords: GONE\r\n\r\n";

PlannedStep download(uint32_t position, const std::string& file) {
  PlannedStep s;
  s.kind = PlannedStep::Kind::Download;
  s.forum = "WRITERS";
  s.action = shell::kActionGetDownloads;
  s.catalogPosition = position;
  s.fileName = file;
  return s;
}

PlannedStep thread(int section, uint32_t number) {
  PlannedStep s;
  s.kind = PlannedStep::Kind::MarkedThread;
  s.forum = "WRITERS";
  s.action = shell::kActionReadPending;
  s.section = section;
  s.thread = number;
  return s;
}

// The lines of one section of a private-profile file, up to the next section.
std::string sectionOf(const std::string& ini, const std::string& name) {
  size_t at = ini.find("[" + name + "]");
  if (at == std::string::npos) return "";
  size_t end = ini.find("\n[", at + 1);
  return ini.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

struct AfterSession {
  e2e::SimulatedSession s{"after-session"};
  shell::ProgramSettings settings{s.home};
  std::optional<shell::Configuration> configuration;
  std::vector<std::string> problems;
  const uint32_t ghost = static_cast<uint32_t>(e2e::kStyleEntry.size() + 1);

  AfterSession() {
    configuration.emplace(settings, std::nullopt);
    configuration->loadAll(builder::configurationFilePath(s.home, {}));
    s.writeFile("WRITERS.LBR", e2e::kStyleEntry + kGhostEntry);
  }
  std::vector<session::ForumActionsLine> run(const session::WorkDone& work, bool completed = true) {
    return session::forumActionsAfterSession(settings, *configuration, shell::SessionKind::Actions, completed, work,
                                             problems);
  }
  std::vector<uint32_t> downloadMarks() { return store::readDownloadMarks(s.home + "/WRITERS.LXR").value(); }
};

}  // namespace

TEST(ForumActionsAfterSession, TheMarksOfWorkNotDoneGoBackAndThoseOfWorkDoneGo) {
  AfterSession a;
  session::WorkDone work;
  work.done = {download(1, "STYLE.TXT"), thread(3, 1204)};
  // GHOST.TXT did not come; the entry at position 1 names STYLE.TXT, not OLD.TXT (a catalog captured anew).
  work.notDone = {download(a.ghost, "GHOST.TXT"), download(1, "OLD.TXT"), thread(3, 1206)};
  work.actionsNotDone["WRITERS"] = shell::kActionGetDownloads | shell::kActionReadPending;

  // The script deleted both marks files after the steps ran.
  a.run(work);
  EXPECT_EQ(a.downloadMarks(), std::vector<uint32_t>{a.ghost});
  EXPECT_EQ(store::readThreadMarks(a.s.home + "/WRITERS.MXS").value(), (std::vector<store::ThreadMark>{{3, 1206}}));

  // A template that keeps the files: the marks done go, the others (marked by hand meanwhile too) stay.
  a.s.writeFile("WRITERS.LXR", e2e::downloadMarks({1, 7777, a.ghost}));
  a.run(work);
  EXPECT_EQ(a.downloadMarks(), (std::vector<uint32_t>{7777, a.ghost}));
  EXPECT_TRUE(a.problems.empty());

  // Everything done: the marks files go.
  session::WorkDone all;
  all.done = {download(7777, "ANY"), download(a.ghost, "GHOST.TXT"), thread(3, 1206)};
  a.run(all);
  EXPECT_FALSE(std::filesystem::exists(a.s.home + "/WRITERS.LXR"));
  EXPECT_FALSE(std::filesystem::exists(a.s.home + "/WRITERS.MXS"));
}

TEST(ForumActionsAfterSession, OnlyTheChosenActionsWhoseStepsWereDoneAreCleared) {
  AfterSession a;
  session::WorkDone work;
  work.actionsNotDone["WRITERS"] = shell::kActionReadNew;   // the read broke off; the scan was done
  work.actionsNotDone["ASTRO"] = shell::kAllActions;        // the forum was not entered
  // A session that did not complete keeps every chosen action.
  a.run(work, false);
  std::string forums = a.s.read("FORUMS.INI");
  EXPECT_NE(forums.find("Actions=ReadNew,ScanHeaders"), std::string::npos) << forums;
  EXPECT_NE(forums.find("Actions=ReadWaiting,ReadNew"), std::string::npos) << forums;

  std::vector<session::ForumActionsLine> lines = a.run(work);
  forums = a.s.read("FORUMS.INI");
  std::string writers = sectionOf(forums, "WRITERS");
  EXPECT_NE(writers.find("Actions=ReadNew"), std::string::npos) << forums;
  EXPECT_EQ(writers.find("ScanHeaders"), std::string::npos) << forums;
  EXPECT_NE(sectionOf(forums, "ASTRO").find("Actions=Join"), std::string::npos) << "ASTRO keeps its join\n" << forums;
  EXPECT_EQ(sectionOf(forums, "GARDEN").find("Actions="), std::string::npos) << "GARDEN's were done\n" << forums;
  bool listed = false;
  for (const auto& l : lines)
    if (l.forum == "WRITERS") listed = l.actions.find("New") != std::string::npos;
  EXPECT_TRUE(listed);
}
