// session_dialects_test.cpp: the actions session against the simulated service speaking as other hosts do
// (every dialect at once) ends with the same captures, downloads and sent items as against the plain one;
// one mail whose editor the engine does not know fails that mail only, and the session logs off normally.
#include "support/simulated_session.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

using namespace zephyn::e2e;

namespace {

const std::string kMarkedThread("\x03\x00\xb6\x04\x00\x00", 6);
const std::string kStyleEntry =
    "[76701,250]   Lib: 1\r\nSTYLE.TXT/Asc  Bytes: 123, Count: 42, 02-Jan-95(15-Mar-95)\r\n\r\n"
    "   Title   : House style notes for contributors\r\n   Keywords: STYLE GUIDE EDITING\r\n\r\n";
const std::string kOutbox =
    "\r\n~X\tReply\t2\t1204\t1204\t0\t04-05-1995\t10:00:00\tSonnet form\tJane Writer 70000,111\tPat Example\tPoetry "
    "Workshop\t\t\r\nI still write them, Jane: the volta is the point.\r\n\r\n~X\tCompose\t3\t0\t0\t0\t04-05-1995\t10:05:00\t"
    "A question on villanelles\tAll\tPat Example\tForms\t\t\r\nWho here has written one with a refrain that changes?\r\n";
const std::string kTwoMails =
    "\r\n~X\tCompose\t0\t0\t0\t5\t04-05-1995\t10:05:00\tSeed swap\t70000,222\tPat Example\t \t\t\r\n"
    "Yes, I will bring the runner beans.\r\n\r\n~X\tCompose\t0\t0\t0\t5\t04-05-1995\t10:06:00\tCompost bins\t70000,222\t"
    "Pat Example\t \t\t\r\nThe bins are ready.\r\n";

// Dates and times of the day vary between runs (markers, the news flash block): both runs lose them alike.
std::string withoutClock(const std::string& text) {
  static const std::regex clock("[0-9]{2}:[0-9]{2}(:[0-9]{2})?");
  static const std::regex date("[0-9]{2}-[A-Za-z]{3}-[0-9]{2}");
  return std::regex_replace(std::regex_replace(text, clock, "T"), date, "D");
}

struct Result {
  CommandResult run;
  std::map<std::string, std::string> files;   // captures, downloads and outboxes by name
  std::string posts, mail;
};

Result actionsSession(const std::string& name, const std::vector<std::string>& hostFlags) {
  SimulatedSession s(name);
  s.copyData("MAIL.SND");
  s.writeFile("WRITERS.SND", kOutbox);
  s.writeFile("WRITERS.MXS", kMarkedThread);
  s.writeFile("WRITERS.LBR", kStyleEntry);
  s.writeFile("WRITERS.LXR", std::string("\x01\x00\x00\x00", 4));
  Result r;
  if (!s.startHost(hostFlags)) {
    ADD_FAILURE() << "the simulated service did not start with " << (hostFlags.empty() ? "" : hostFlags.back());
    return r;
  }
  r.run = s.runZephyn({"--session", "actions"}, 240);
  for (const char* file : {"MAIL.MSG", "WRITERS.MSG", "WRITERS.MQS", "GARDEN.MSG", "PCTECH.MSG", "STYLE.TXT"})
    r.files[file] = withoutClock(s.read(file));
  for (const std::string& f : s.filesMatching("CM", ".001")) r.files["binary mail"] = s.read(f);
  r.posts = s.readRecord("posts.txt");
  r.mail = s.readRecord("mail.txt");
  return r;
}

}  // namespace

TEST(DialectSession, EveryDialectAtOnceEndsWithTheSameFilesAndSentItems) {
  Result plain = actionsSession("dialects-none", {});
  ASSERT_EQ(plain.run.exitCode, 0) << plain.run.out << plain.run.err;
  Result other = actionsSession("dialects-all", {"--dialect", "all"});
  EXPECT_EQ(other.run.exitCode, 0) << other.run.out << other.run.err;
  EXPECT_NE(other.run.out.find("Errors: 0"), std::string::npos) << other.run.out;
  EXPECT_NE(other.run.out.find("Items sent: 3"), std::string::npos) << other.run.out;
  EXPECT_NE(other.run.out.find("\"Read action !\" prompts answered: "), std::string::npos) << other.run.out;

  ASSERT_FALSE(plain.files["WRITERS.MSG"].empty());
  ASSERT_FALSE(plain.files["STYLE.TXT"].empty()) << plain.run.out;
  ASSERT_FALSE(plain.files["binary mail"].empty());
  for (const auto& [file, content] : plain.files) EXPECT_EQ(other.files[file], content) << file;
  EXPECT_NE(plain.posts.find("Subject: A question on villanelles"), std::string::npos) << plain.posts;
  EXPECT_EQ(other.posts, plain.posts);
  EXPECT_EQ(other.mail, plain.mail);
}

TEST(DialectSession, OneMailWithAnUnknownEditorFailsThatMailOnly) {
  SimulatedSession s("odd-editor");
  s.writeFile("MAIL.SND", kTwoMails);
  ASSERT_TRUE(s.startHost({"--dialect", "odd-mail-editor"}));
  // The engine gives up on the editor after "MaximumCisResponseTime" of silence: keep it short.
  ASSERT_TRUE(s.setProgramOption("MaximumCisResponseTime", "5"));
  CommandResult r = s.runZephyn({"--session", "actions"}, 240);   // the demo sends its mail with the forums
  EXPECT_EQ(r.exitCode, 3) << r.out << r.err;
  EXPECT_NE(r.out.find("Items sent: 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Items not sent: 1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("MAIL item not sent: Seed swap"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("NOT RESPONDING"), std::string::npos) << r.out;
  std::string mail = s.readRecord("mail.txt");
  EXPECT_EQ(occurrences(mail, "Subject: Compost bins"), 1) << mail;
  EXPECT_EQ(occurrences(mail, "Subject: Seed swap"), 0) << mail;
  EXPECT_NE(s.readRecord("events.txt").find("Event: logoff"), std::string::npos) << "logged off normally";
  // The failed mail stays queued for the next session, wherever the outbox was kept.
  std::string kept = s.read("MAIL.SND");
  for (const std::string& f : s.filesMatching("MAIL-", ".BAK")) kept += s.read(f);
  EXPECT_NE(kept.find("~X\tCompose\t0\t0\t0\t5\t04-05-1995\t10:05:00\tSeed swap"), std::string::npos) << kept;
}
