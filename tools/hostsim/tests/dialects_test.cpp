// dialects_test.cpp: the other hosts' wordings behind --dialect: the library prompt without a number and
// library 0, DOW without the COMPUTER: question, the other editor banners, To: and Subject: first, the
// spaced "is unrecognized !", GO without the gateway form and the per-message "Read action !".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "command_output.h"
#include "options.h"
#include "simulated_service.h"
#include "support/pty_client.h"

using hostsim::testing::HostSim;
using hostsim::testing::splitLines;

namespace {

// Dials, logs on and enters a forum, so the caller starts at the "Forum !" prompt with the
// greeting already read. With no command, "PCTECH" is sent as "GO PCTECH"; a command that isn't
// empty is sent as it stands and the forum name is then ignored.
void inForum(HostSim& sim, const std::string& forum, const std::string& command = "") {
  sim.dial();
  sim.logon();
  sim.command(command.empty() ? "GO " + forum : command, "Forum !");
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Runs the simulator with the arguments; its standard output and exit status.
std::pair<std::string, int> runSimulator(const std::string& args) {
  // Standard error is folded into the output, so a refusal is seen whichever stream it is written
  // to. The arguments go into the command line unquoted.
  zephyn::testing::CommandOutput run =
      zephyn::testing::runCommand(zephyn::testing::simulatedServiceBinary() + " " + args + " 2>&1");
  return {run.out, run.status};
}

}  // namespace

TEST(Dialects, NamesParsedListedAndRefused) {
  hostsim::Options o;
  std::string message;
  // Both spellings are mixed on purpose: a comma list as a separate argument and one name after
  // "=". The second must add to the first, giving three names in the set. The count passed to
  // parseOptions has to match the array.
  const char* some[] = {"sim", "--pty", "x", "--dialect", "ex-editor,bare-lib-prompt", "--dialect=lib-zero"};
  ASSERT_EQ(hostsim::parseOptions(6, const_cast<char**>(some), o, message), hostsim::ParseResult::Run) << message;
  EXPECT_EQ(o.dialects, (std::set<std::string>{"ex-editor", "bare-lib-prompt", "lib-zero"}));

  hostsim::Options every;
  const char* all[] = {"sim", "--pty", "x", "--dialect", "all"};
  ASSERT_EQ(hostsim::parseOptions(5, const_cast<char**>(all), every, message), hostsim::ParseResult::Run);
  EXPECT_FALSE(every.dialect("odd-mail-editor")) << "an editor no program can know is not part of all";
  // Together with the line above, this pins "all" to every known dialect but one. A second dialect
  // left out of "all" would fail here.
  EXPECT_EQ(every.dialects.size() + 1, hostsim::knownDialects().size());

  auto [help, helpStatus] = runSimulator("--help");
  EXPECT_EQ(helpStatus, 0);
  for (const auto& d : hostsim::knownDialects()) EXPECT_NE(help.find(d.name), std::string::npos) << d.name;
  // One unknown name refuses the whole list, although ex-editor on its own is valid.
  auto [refused, status] = runSimulator("--pty x --dialect ex-editor,klingon");
  EXPECT_EQ(status, 2);
  EXPECT_NE(refused.find("bad value for --dialect"), std::string::npos) << refused;
}

TEST(Dialects, LibraryPromptWithoutNumberAndLibraryZero) {
  HostSim sim({"--dialect", "bare-lib-prompt,lib-zero"});
  inForum(sim, "PCTECH");
  std::string list = sim.command("LIB", "Forum !");
  EXPECT_NE(list.find(" 0 New Uploads\r\n"), std::string::npos) << list;
  EXPECT_NE(list.find(" 1 General\r\n"), std::string::npos) << "the world's libraries stay as they are";
  // The wait ends at the first "!" that arrives, so "LIB !" is found only if no other exclamation
  // mark comes before the prompt.
  std::string entered = sim.command("LIB 0", "!");
  EXPECT_NE(entered.find("LIB !"), std::string::npos) << entered;
  EXPECT_NE(sim.command("DIR", "LIB !").find("No files found."), std::string::npos);
  // "LIB 2 !" does not contain "LIB !", so a numbered prompt alone would already fail the wait.
  // The check on the result also rules out a numbered prompt shown ahead of the bare one.
  EXPECT_EQ(sim.command("LIB 2", "LIB !").find("LIB 2 !"), std::string::npos);
}

TEST(Dialects, DownloadStartsWithoutTheComputerQuestion) {
  HostSim sim({"--dialect", "direct-download"});
  inForum(sim, "WRITERS");
  sim.command("LIB 1", "LIB 1 !");
  sim.send("DOW STYLE.TXT PROTO:QB\r");
  // The wait is for the byte 0x05 (ENQ), not for a prompt. All that came before it is returned, so
  // a question asked ahead of the transfer would show up in the text.
  std::string said = sim.expect("\x05");
  EXPECT_EQ(said.find("COMPUTER"), std::string::npos) << said;
}

TEST(Dialects, EditorBannerAndToSubjectFirst) {
  HostSim sim({"--dialect", "ex-editor,to-subject-first"});
  inForum(sim, "WRITERS");
  sim.command("Compose", "To: ");
  sim.command("Sysop", "Subject: ");
  sim.command("Asked first", "Enter /EX to exit EDIT\r\n");
  // No prompt follows a line of text in the editor, so the wait is for the echo of the line's own
  // end. That keeps /EX from going out before the line has been taken.
  sim.command("The text comes after.", "after.\r\n");
  sim.command("/EX", "Post action !");
  EXPECT_NE(sim.command("Post Sec:3", "Forum !").find("Posted."), std::string::npos);
  // A reply keeps its addressee and subject: nothing is asked first.
  sim.command("Reply1204", "Enter /EX to exit EDIT\r\n");
  sim.command("/EX", "Post action !");
  // No section is given this time; the record checked below still shows section 2 for the reply.
  sim.command("Post", "Forum !");
  // In mail the same banner, and /EX sends.
  sim.command("GO MAIL", "Enter choice !");
  sim.command("Compose", "Enter /EX to exit EDIT\r\n");
  sim.command("/EX", "Send to (Name or User ID): ");
  auto posts = sim.recorded("posts.txt");
  // The record is matched as one block, so the order of its fields and the blank line before the
  // text count as well as the values.
  EXPECT_NE(posts.find("Section: 3\nSubject: Asked first\nTo: Sysop\n\nThe text comes after.\n"), std::string::npos) << posts;
  EXPECT_NE(posts.find("Parent: 1204\nSection: 2\nSubject: Sonnet form\n"), std::string::npos) << posts;
}

TEST(Dialects, OddMailEditorOnceAndItsCommandsStay) {
  HostSim sim({"--dialect", "odd-mail-editor"});
  sim.dial();
  sim.logon();
  sim.command("GO MAIL", "Enter choice !");
  std::string first = sim.command("Compose", "Type your letter; a line with /EX ends it\r\n");
  EXPECT_EQ(first.find("(/Exit When Done)"), std::string::npos);
  // The first editor has to be left before Compose can open another. The odd banner is due once
  // only, so the second Compose must show the usual one or the wait fails.
  sim.command("/Abort", "Enter choice !");
  sim.command("Compose", "(/Exit When Done)\r\n");
}

TEST(Dialects, SpacedUnrecognizedAndNoGatewayForm) {
  {
    // The control case: without dialects the gateway form is accepted and the refusal has no
    // space. The inner block ends this simulator before the next one is started.
    HostSim plain;
    plain.dial();
    plain.logon();
    EXPECT_NE(plain.command("GO CIS:WRITERS", "Forum !").find("Welcome to"), std::string::npos);
    EXPECT_NE(plain.command("FROB", "!").find("FROB is unrecognized!"), std::string::npos);
  }
  HostSim sim({"--dialect", "spaced-unrecognized,no-gateway-go"});
  sim.dial();
  sim.logon();
  std::string refused = sim.command("GO CIS:WRITERS", "is unrecognized !");
  EXPECT_NE(refused.find("CIS:WRITERS is unrecognized !"), std::string::npos) << refused;
  EXPECT_EQ(refused.find("Welcome"), std::string::npos);
  // Only the form with "CIS:" is refused; the same forum under its bare name still opens.
  EXPECT_NE(sim.command("GO WRITERS", "Forum !").find("Welcome to"), std::string::npos);
  EXPECT_NE(sim.command("FROB", "unrecognized !").find("FROB is unrecognized !"), std::string::npos);
}

TEST(Dialects, ReadActionAfterEachMessage) {
  HostSim sim({"--dialect", "read-action"});
  inForum(sim, "WRITERS");
  // <CR> goes on to the next message, NS reads the rest without asking.
  std::string first = sim.command("REA NUM:1204,1205,1207", "Read action !");
  EXPECT_NE(first.find("#: 1204 "), std::string::npos);
  EXPECT_EQ(first.find("#: 1205 "), std::string::npos);
  // An empty command sends a lone carriage return.
  std::string second = sim.command("", "Read action !");
  EXPECT_NE(second.find("#: 1205 "), std::string::npos);
  std::string rest = sim.command("NS", "Forum !");
  EXPECT_NE(rest.find("#: 1207 "), std::string::npos);
  // Message 1207 has arrived by now, so a count of zero shows that NS turned the question off for
  // the rest of this read.
  EXPECT_EQ(countOf(rest, "Read action !"), 0);
  // Any other answer ends the read and is the next command: the rest is never shown.
  sim.command("REA NUM:1204,1205", "Read action !");
  // The list of sections proves that DE was carried out, not just taken as a way out of the read.
  std::string cut = sim.command("DE", "Forum !");
  EXPECT_EQ(cut.find("#: 1205 "), std::string::npos);
  EXPECT_NE(cut.find("Message Sections:"), std::string::npos);
  // A scan is never interrupted.
  EXPECT_EQ(countOf(sim.command("SCA QUI NEW", "Forum !"), "Read action !"), 0);
}
