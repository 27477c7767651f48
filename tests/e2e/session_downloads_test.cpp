// session_downloads_test.cpp: an "actions" session downloads with B Plus the files marked in a forum's
// catalog (one of them 1 MB, in another library), and its summary lists them.
#include "support/catalog_marks.h"
#include "support/simulated_session.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace zephyn::e2e;

namespace {

// A second long-form catalog entry (STYLE.TXT's is shared).
const std::string kManusEntry =
    "[70000,555]   Lib: 6\r\nMANUS.ZIP/Bin  Bytes: 1048576, Count: 17, 10-Feb-95(12-Feb-95)\r\n\r\n"
    "   Title   : Manuscript templates for word processors\r\n   Keywords: TEMPLATE MANUSCRIPT FORMAT\r\n\r\n";

std::string worldFile(const std::string& name)
{
    return zephyn::testing::readText(zephyn::testing::simulatedServiceWorld() + "/forums/WRITERS/files/" + name);
}

} // namespace

TEST(ActionsSession, DownloadsTheMarkedFilesAndListsThemInItsSummary)
{
    SimulatedSession s("downloads");
    s.writeFile("WRITERS.LBR", kStyleEntry + kManusEntry);
    s.writeFile("WRITERS.LXR", downloadMarks({1, static_cast<uint32_t>(kStyleEntry.size() + 1)}));
    ASSERT_TRUE(s.startHost());

    CommandResult r = s.runZephyn({"--session", "actions"}, 240);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Errors: 0"), std::string::npos) << r.out;
    std::string script = s.read("Zephyn.SCR");
    EXPECT_NE(script.find("@DOWNLOAD STYLE.TXT"), std::string::npos) << script;
    EXPECT_NE(script.find("@DOWNLOAD MANUS.ZIP"), std::string::npos) << script;

    // The summary lists both files among those downloaded (the binary mail is one more).
    size_t listed = r.out.find("Files downloaded: ");
    ASSERT_NE(listed, std::string::npos) << r.out;
    std::string list = r.out.substr(listed);
    EXPECT_NE(list.find("STYLE.TXT"), std::string::npos) << r.out;
    EXPECT_NE(list.find("MANUS.ZIP"), std::string::npos) << r.out;

    // Whole files, and nothing that looks half done.
    EXPECT_EQ(s.read("STYLE.TXT"), worldFile("STYLE.TXT"));
    EXPECT_EQ(s.read("MANUS.ZIP").size(), 1048576u);
    EXPECT_FALSE(s.exists("MANUS.ZIP.part"));
    std::string downloads = s.readRecord("downloads.txt");
    EXPECT_NE(downloads.find("Name: MANUS.ZIP"), std::string::npos) << downloads;
    EXPECT_NE(downloads.find("Bytes: 1048576"), std::string::npos) << downloads;
    EXPECT_NE(downloads.find("Name: STYLE.TXT"), std::string::npos) << downloads;
}

// A carrier lost at 57 % of the session's first transfer (the binary mail): the part that arrived is kept,
// and the next session resumes it where the host offers resume instead of fetching it whole again.
TEST(ActionsSession, ADownloadBrokenOffResumesInTheNextSession)
{
    SimulatedSession s("resume");
    s.writeFile("WRITERS.LBR", kManusEntry);
    s.writeFile("WRITERS.LXR", downloadMarks({1}));
    ASSERT_TRUE(s.startHost({"--drop-in-transfer", "0.57"}));

    CommandResult first = s.runZephyn({"--session", "actions"}, 240);
    EXPECT_EQ(first.exitCode, 4) << first.out << first.err;
    std::vector<std::string> parts = s.filesMatching("", ".part");
    ASSERT_EQ(parts.size(), 1u) << "the part that arrived is kept for the next session";
    EXPECT_GT(s.read(parts[0]).size(), 0u);

    CommandResult second = s.runZephyn({"--session", "actions"}, 240);
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    std::string transcript = s.hostTranscript();
    EXPECT_NE(transcript.find("bplus: resume offered at "), std::string::npos) << "resumed, not fetched anew";
    EXPECT_EQ(transcript.find("check value differs"), std::string::npos);
    EXPECT_TRUE(s.filesMatching("", ".part").empty());
    EXPECT_EQ(s.read("MANUS.ZIP").size(), 1048576u);
}

// A forum whose download and control directories have blanks in their names: the script quotes them, so
// the file lands in the download directory and the marks are read from (and reset in) the control one.
TEST(ActionsSession, DirectoriesWithBlanksStayWholeInTheScript)
{
    SimulatedSession s("blank-dirs");
    const std::string downloads = s.home + "/My Files", control = s.home + "/My Control";
    std::filesystem::create_directories(downloads);
    std::filesystem::create_directories(control);
    s.writeFile("My Control/WRITERS.LBR", kStyleEntry);
    s.writeFile("My Control/WRITERS.LXR", downloadMarks({1}));
    std::string forums = s.read("FORUMS.INI");
    size_t writers = forums.find("[WRITERS]\r\n");
    if (writers == std::string::npos)
        writers = forums.find("[WRITERS]\n");
    ASSERT_NE(writers, std::string::npos) << forums;
    size_t eol = forums.find('\n', writers);
    forums.insert(eol + 1, "DownloadFiles=" + downloads + "\r\nControlFiles=" + control + "\r\n");
    s.writeFile("FORUMS.INI", forums);
    s.setProgramOption("ForumDirectorys", "1");
    ASSERT_TRUE(s.startHost());

    CommandResult r = s.runZephyn({"--session", "actions"}, 240);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::string script = s.read("Zephyn.SCR");
    EXPECT_NE(script.find("@DOWNLOAD STYLE.TXT \"" + downloads), std::string::npos) << script;
    EXPECT_EQ(s.read("My Files/STYLE.TXT"), worldFile("STYLE.TXT"));
    EXPECT_FALSE(s.exists("My")) << "nothing went to the directory's first word";
    EXPECT_FALSE(s.exists("STYLE.TXT"));
    EXPECT_NE(r.out.find(downloads + "/STYLE.TXT"), std::string::npos) << r.out;
}
