// commands_test.cpp: each host command answers in the shapes the library's loaders and the engine read:
// message blocks and reply count lines, thread reads, quick scans, JOIN, announcements, options, posting
// with its variants, catalogs in both forms, mail with its Action! prompt, paging, over the pty.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/pty_client.h"

using hostsim::testing::HostSim;
using hostsim::testing::splitLines;

namespace {

// The lines between the echoed command and the prompt.
std::vector<std::string> answer(HostSim& sim, const std::string& command, const std::string& prompt) {
  std::string said = sim.command(command, prompt);
  auto lines = splitLines(said);
  if (!lines.empty()) lines.erase(lines.begin());   // the echo
  // The prompt is searched for within the last line, not compared with all of it. A last line
  // without it is kept, so no answer text is lost.
  if (!lines.empty() && lines.back().find(prompt) != std::string::npos) lines.pop_back();
  return lines;
}

// Leaves the session at the Forum ! prompt. GARDEN first stops at a page that wants <CR>, which
// the empty command answers.
void inForum(HostSim& sim, const std::string& forum) {
  sim.dial();
  sim.logon();
  sim.command("GO " + forum, forum == "GARDEN" ? "Press <CR> !" : "Forum !");
  if (forum == "GARDEN") sim.command("", "Forum !");
}

// Compares whole lines, so leading blanks count and part of a line does not match.
bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(Reading, MessageBlockShapeAndReplyCountLines) {
  HostSim sim;
  inForum(sim, "WRITERS");
  sim.command("MES", "Messages !");
  auto lines = answer(sim, "REA NUM:1204", "Messages !");
  // The block opens with an empty line, and another separates the body from the reply count. These
  // lines are compared in full, so a change in blanks or indents fails here.
  std::vector<std::string> want{"",
                                "#: 1204 S2/Poetry Workshop",
                                "    29-Mar-95  09:45:10",
                                "Sb: Sonnet form",
                                "Fm: Jane Writer 70000,111",
                                "To: All",
                                "",
                                "Does anybody still write Petrarchan sonnets?",
                                "",
                                "The volta always trips me up.",
                                "",
                                "There is 1 Reply."};
  EXPECT_EQ(lines, want);
  // A reply's subject carries the number it answers; a dot-stuffed body line comes back with one dot.
  lines = answer(sim, "REA 1205,1207", "Messages !");
  EXPECT_TRUE(has(lines, "Sb: #1204-Sonnet form"));
  EXPECT_TRUE(has(lines, ".This line starts with a dot."));
  EXPECT_FALSE(has(lines, "There is 1 Reply.")) << "neither has replies";
  // The line counts direct answers: 1201 shows 1 here, while the quick scan counts the whole
  // thread and gives it 2, for 1202 and 1203.
  lines = answer(sim, "REA NUM:1201", "Messages !");
  EXPECT_TRUE(has(lines, "There is 1 Reply."));
  lines = answer(sim, "REA 9999", "Messages !");
  EXPECT_EQ(lines, std::vector<std::string>{"Can't find message #9999"});
}

TEST(Reading, ThreadNewWaitingAndMarked) {
  HostSim sim;
  inForum(sim, "WRITERS");
  // A thread read of any message gives the whole thread in order.
  auto lines = answer(sim, "REA THR NUM:1203", "Forum !");
  std::vector<std::string> headers;
  // Seven characters are "#: " plus a four-digit number, which leaves out the section that
  // follows.
  for (auto& l : lines)
    if (l.rfind("#: ", 0) == 0) headers.push_back(l.substr(0, 7));
  EXPECT_EQ(headers, (std::vector<std::string>{"#: 1201", "#: 1202", "#: 1203"}));
  // Waiting: addressed to the caller and unread; reading them clears them.
  headers.clear();
  for (auto& l : answer(sim, "REA WAI", "Forum !"))
    if (l.rfind("#: ", 0) == 0) headers.push_back(l.substr(0, 7));
  EXPECT_EQ(headers, (std::vector<std::string>{"#: 1206", "#: 1210"}));
  // The same command again finds nothing, because the first read cleared both messages.
  EXPECT_EQ(answer(sim, "REA WAI", "Forum !"), std::vector<std::string>{"No messages."});
  // New: above the last message read (1203), limited to sections.
  headers.clear();
  // Sections 2 and 4 leave out 1206 and 1207 (section 3) and 1211 (section 6). Message 1210 comes
  // again although it was just read as waiting: newness goes by the pointer, and reading waiting
  // messages did not move that past 1203.
  for (auto& l : answer(sim, "REA NEW SEC:2,4", "Forum !"))
    if (l.rfind("#: ", 0) == 0) headers.push_back(l.substr(0, 7));
  EXPECT_EQ(headers, (std::vector<std::string>{"#: 1204", "#: 1205", "#: 1208", "#: 1209", "#: 1210"}));
  headers.clear();
  for (auto& l : answer(sim, "REA MAR", "Forum !"))
    if (l.rfind("#: ", 0) == 0) headers.push_back(l.substr(0, 7));
  EXPECT_EQ(headers, std::vector<std::string>{"#: 1207"});
  // The high-message pointer: after HI and a new visit nothing is new.
  sim.command("MES", "Messages !");
  EXPECT_EQ(answer(sim, "HI", "Messages !"), std::vector<std::string>{"High message pointer set to 1211"});
  // The pointer is checked over a new visit, so the test leaves for another forum and comes back;
  // the entry text then names the last message read.
  sim.command("GO PCTECH", "Forum !");
  std::string again = sim.command("GO WRITERS", "Forum !");
  EXPECT_NE(again.find("Last message you've read:   1211"), std::string::npos);
  EXPECT_EQ(answer(sim, "REA NEW", "Forum !"), std::vector<std::string>{"No messages."});
}

TEST(Reading, QuickScanThreadLines) {
  HostSim sim;
  inForum(sim, "WRITERS");
  auto lines = answer(sim, "SCA QUI NEW", "Forum !");
  // Threads are listed by their first message, with the replies counted below and no count line
  // when there are none. The thread of 1201 is missing because it ends at 1203, the last message
  // read; 1208 has two replies, 1209 and 1210.
  std::vector<std::string> want{"1204: Sonnet form S 2/Poetry Workshop",
                                "      1 Reply",
                                "1206: Your lighthouse story S 3/Fiction",
                                "1207: Contest entries S 3/Fiction",
                                "1208: Interviewing tips S 4/Non-Fiction",
                                "      2 Replies",
                                "1211: Agents open to short fiction S 6/Markets and Agents"};
  EXPECT_EQ(lines, want);
  // Typed-ahead commands in one line, as offline readers send them.
  lines = answer(sim, "MESS;SCA QUI ALL SEC:1;M", "Forum !");
  EXPECT_EQ(lines, (std::vector<std::string>{"1201: Welcome to the workshop S 1/General Writing", "      2 Replies"}));
}

TEST(Forum, JoinAnnouncementsOptionsAndDescriptions) {
  HostSim sim;
  inForum(sim, "ASTRO");
  // Joining takes a name, a confirmation and a <CR>, and the forum prompt comes back after the
  // last. A second JOIN is answered at once, without asking for a name.
  sim.command("JOIN", "Please enter your name: ");
  sim.command("Pat Example", "Is this correct (Y or N)? ");
  std::string joined = sim.command("Y", "Press <CR> !");
  EXPECT_NE(joined.find("Thank You For Joining Astronomy Forum !"), std::string::npos);
  sim.command("", "Forum !");
  EXPECT_NE(sim.command("JOIN", "Forum !").find("already a member"), std::string::npos);
  EXPECT_NE(sim.recorded("events.txt").find("Event: join"), std::string::npos);

  sim.command("GO WRITERS", "Forum !");
  auto list = answer(sim, "ANN", "Enter choice or M for menu !");
  EXPECT_TRUE(has(list, "1 Welcome to the Writers' Workshop"));
  EXPECT_TRUE(has(list, "2 Spring short-story contest"));
  sim.command("M", "Forum !");
  // The 2 picks the announcement straight away. The host still pauses after its text, so an empty
  // command is needed to reach the forum prompt.
  auto text = answer(sim, "ANN;2;M;M", "Press <CR> !");
  EXPECT_TRUE(has(text, "Spring short-story contest"));
  EXPECT_TRUE(has(text, "Post entries privately to the sysop in section 3."));
  EXPECT_FALSE(has(text, "1 Welcome to the Writers' Workshop")) << "typed ahead, the menu is not shown";
  sim.command("", "Forum !");

  // Typed-ahead option settings print nothing between the echo and the prompt.
  EXPECT_TRUE(answer(sim, "OPT;TYP N;SKI N;MOD COM;P", "Forum !").empty());
  auto de = answer(sim, "DE", "Forum !");
  // The listing gives the message sections before the libraries. Numbers are padded to two
  // columns, hence the leading blank in the lines checked below.
  EXPECT_EQ(de.front(), "Message Sections:");
  EXPECT_TRUE(has(de, " 2 Poetry Workshop"));
  EXPECT_TRUE(has(de, "Libraries:"));
  EXPECT_TRUE(has(de, " 6 Tools and Templates"));
}

TEST(Posting, ComposeReplyAndTheirRecords) {
  HostSim sim;
  inForum(sim, "WRITERS");
  sim.command("MES", "Messages !");
  // The editor sends no prompt per line, so the steps below wait for the end of the line's own
  // echo, such as "message\r\n", before sending the next.
  std::string intro = sim.command("Compose", "(/Exit When Done)\r\n");
  sim.command("First line of a new message", "message\r\n");
  sim.command("", "\r\n");
  // A line that starts with a slash but is no editor command must stay in the text; the record
  // checked below contains it.
  sim.command("/usr/bin is not an editor command", "command\r\n");
  sim.command("/Exit", "Post action !");
  // Sub: runs to the end of the line, so the semicolon belongs to the subject and does not split
  // the line into two commands. The number follows the highest one in the forum, 1211.
  std::string posted = sim.command("Post To:Sysop Sec:3 Sub:Joe-s file; a subject with blanks", "Messages !");
  EXPECT_NE(posted.find("Message #1212 Posted."), std::string::npos) << posted;
  std::string reply = sim.command("Reply1204", "(/Exit When Done)\r\n");
  EXPECT_NE(reply.find("Reply to #1204"), std::string::npos);
  sim.command("I still write them.", "them.\r\n");
  sim.command("/Exit", "Post action !");
  // A bare Post is enough for a reply: section 2, the subject and the recipient in its record all
  // come from message 1204.
  EXPECT_NE(sim.command("Post", "Messages !").find("Message #1213 Posted."), std::string::npos);
  // Unformatted and private variants; the mail variant goes to the recipient's mailbox.
  sim.command("Compose", "(/Exit When Done)\r\n");
  sim.command("Private words", "words\r\n");
  sim.command("/Exit", "Post action !");
  EXPECT_NE(sim.command("Post PRI UNF To:70000,111 Sec:3 Sub:Entry", "Messages !").find("#1214 Posted."), std::string::npos);
  sim.command("Compose", "(/Exit When Done)\r\n");
  sim.command("/Exit", "Post action !");
  // Mail in place of Post sends the item to mail.txt, where Via: names the forum it came from. The
  // empty text is accepted.
  EXPECT_NE(sim.command("Mail To:70000,111 Sub:By mail", "Messages !").find("Posted (mailed to 70000,111)."), std::string::npos);

  auto posts = sim.recorded("posts.txt");
  // A parent of 0 marks a message that answers nothing; the reply further down has 1204 there.
  EXPECT_NE(posts.find("Number: 1212\nOptions: POST\nParent: 0\nSection: 3\nSubject: Joe-s file; a subject with blanks\nTo: Sysop\n"),
            std::string::npos)
      << posts;
  // The text follows the header fields, keeps its empty line, and ends with a line holding a
  // single dot.
  EXPECT_NE(posts.find("\nFirst line of a new message\n\n/usr/bin is not an editor command\n.\n"), std::string::npos);
  EXPECT_NE(posts.find("Number: 1213\nOptions: POST\nParent: 1204\nSection: 2\nSubject: Sonnet form\nTo: Jane Writer 70000,111\n"),
            std::string::npos);
  EXPECT_NE(posts.find("Options: POST PRI UNF"), std::string::npos);
  EXPECT_NE(sim.recorded("mail.txt").find("Subject: By mail\nTo: 70000,111\nVia: forum WRITERS"), std::string::npos);
  // The new messages can be read back.
  auto lines = answer(sim, "REA 1213", "Messages !");
  // The record stores the plain subject. The #1204- prefix appears when the reply is read back.
  EXPECT_TRUE(has(lines, "Sb: #1204-Sonnet form"));
  EXPECT_TRUE(has(lines, "Fm: Pat Example 71234,567"));
}

TEST(Posting, RefusedPrivatePostUnknownReplyAndAbandon) {
  HostSim sim;
  inForum(sim, "PCTECH");
  EXPECT_NE(sim.command("Reply99999", "Forum !").find("Can't find message #99999"), std::string::npos);
  sim.command("Compose", "(/Exit When Done)\r\n");
  sim.command("/Exit", "Post action !");
  // A refusal returns to the post action with the text still held, so the same item can be posted
  // without PRI and gets number 5005.
  std::string refused = sim.command("Post PRI To:Sysop Sec:6 Sub:Help", "Post action !");
  EXPECT_NE(refused.find("Private messages are not allowed in this forum."), std::string::npos);
  EXPECT_EQ(refused.find("Posted"), std::string::npos);
  EXPECT_NE(sim.command("Post To:Sysop Sec:6 Sub:Help", "Forum !").find("Message #5005 Posted."), std::string::npos);
  // ETX in the editor, then 3 and Y: the item is abandoned and nothing is recorded.
  sim.command("Compose", "(/Exit When Done)\r\n");
  sim.command("a line", "line\r\n");
  // ETX is sent as a bare byte with no line to echo, so send and expect are used here in place of
  // command.
  sim.send("\x03");
  sim.expect("Enter choice !");
  sim.command("3", "(Y or N)? ");
  EXPECT_NE(sim.command("Y", "Forum !").find("Message aborted."), std::string::npos);
  // An invalid section is refused at the post action.
  sim.command("Compose", "(/Exit When Done)\r\n");
  sim.command("/Exit", "Post action !");
  EXPECT_NE(sim.command("Post To:All Sec:77 Sub:Nowhere", "Post action !").find("Invalid section number 77."), std::string::npos);
  // The item refused for its section is still pending, so it has to be dropped before the forum
  // prompt returns.
  sim.command("A", "Forum !");
  auto posts = sim.recorded("posts.txt");
  // One sum checks two things: no # stands anywhere in the record, and the record of 5005 is
  // there, since a missing one would add 99.
  EXPECT_EQ(std::count(posts.begin(), posts.end(), '#') + (posts.find("Number: 5005") != std::string::npos ? 0 : 99), 0);
  EXPECT_EQ(posts.find("a line"), std::string::npos);
}

TEST(Library, CatalogFormsAndFilters) {
  HostSim sim;
  inForum(sim, "WRITERS");
  // An unknown library leaves the caller in the forum, so the prompt awaited is still Forum !.
  EXPECT_NE(sim.command("LIB 99", "Forum !").find("Library 99 does not exist"), std::string::npos);
  sim.command("LIB 6", "LIB 6 !");
  auto lines = answer(sim, "SCA /DES/LONG * LIB:6", "LIB 6 !");
  // The long form gives the size in bytes and two dates, the second in parentheses. Title,
  // keywords and description follow as indented lines, and an empty line closes the entry.
  std::vector<std::string> want{"[70000,555]   Lib: 6",
                                "MANUS.ZIP/Bin  Bytes: 1048576, Count: 17, 10-Feb-95(12-Feb-95)",
                                "",
                                "   Title   : Manuscript templates for word processors",
                                "   Keywords: TEMPLATE MANUSCRIPT FORMAT",
                                "",
                                "   Templates that set up a standard manuscript page: 12-point Courier,",
                                "   double spacing, one-inch margins.",
                                ""};
  EXPECT_EQ(lines, want);
  // The pattern drops MANUS.ZIP and keeps the three text files. The bracketed words narrow
  // nothing, and LIB:ALL widens the scan without changing the current library, so the prompt
  // remains LIB 6 !.
  lines = answer(sim, "SCA *.TXT LIB:ALL [None Specified]", "LIB 6 !");
  EXPECT_EQ(lines, (std::vector<std::string>{"STYLE.TXT     1     1K 15-Mar-95 House style notes for contributors",
                                             "SONNETS.TXT   2     1K 05-Mar-95 Ten sonnets",
                                             "LIGHT.TXT     3     1K 28-Mar-95 The Lighthouse Keeper (draft)"}));
  // The filters combine: STYLE.TXT is in library 1 but lacks the keyword, which leaves the one
  // file from library 3.
  lines = answer(sim, "DIR LIB:1,3 KEY:FICTION", "LIB 6 !");
  EXPECT_EQ(lines, std::vector<std::string>{"LIGHT.TXT     3     1K 28-Mar-95 The Lighthouse Keeper (draft)"});
  // Files of 1995 are far older than a week.
  EXPECT_EQ(answer(sim, "DIR LIB:ALL AGE:7", "LIB 6 !"), std::vector<std::string>{"No files found."});
  // The file is looked for in the current library. The second request names a file that exists
  // there, so it gets as far as the protocol and is turned down for that; both return to the
  // library prompt.
  EXPECT_NE(sim.command("DOW NOSUCH.ZIP PROTO:QB", "LIB 6 !").find("File NOSUCH.ZIP not found in library 6."), std::string::npos);
  EXPECT_NE(sim.command("DOW MANUS.ZIP PROTO:XMODEM", "LIB 6 !").find("not available"), std::string::npos);
  sim.command("M", "Forum !");
}

TEST(Mail, EntryModesReadingAndSending) {
  HostSim sim;
  sim.dial();
  sim.logon();
  std::string entry = sim.command("GO CIS:MAIL", "Enter choice !");
  EXPECT_NE(entry.find("CompuServe Mail\r\n"), std::string::npos);
  EXPECT_NE(entry.find("Messages Pending: 3\r\n"), std::string::npos);
  // Command mode replaces the menu prompt "Enter choice !" with "Mail!", which the steps below
  // wait for.
  sim.command("SET MODE COMMAND", "Mail!");
  sim.command("SET PAGE NO", "Mail!");
  sim.command("SET EDIT NO", "Mail!");
  // READ ALL shows one message and stops at Action!, where the next command decides what happens
  // to the message just shown.
  auto first = answer(sim, "READ ALL", "Action!");
  std::vector<std::string> want{"",
                                "Date: 03-Apr-95 09:12 EST",
                                "From: Chris Gardener [70000,222]",
                                "Subj: Seed swap on Saturday",
                                "",
                                "Pat,",
                                "",
                                "Are you coming to the seed swap on Saturday?  Bring the runner beans",
                                "if you can spare some.",
                                "",
                                "Chris"};
  EXPECT_EQ(first, want);
  // Delete removes the message on screen and moves on, so its answer holds the confirmation and
  // then the next message.
  auto second = answer(sim, "Delete", "Action!");
  EXPECT_EQ(second.front(), "Message deleted.");
  EXPECT_TRUE(has(second, "From: INTERNET:editor@press.example"));
  auto third = answer(sim, "Next", "Action!");
  EXPECT_TRUE(has(third, "Subj: Photo of the comet"));
  // A binary message shows its header and this one line in place of its contents.
  EXPECT_TRUE(has(third, "% Message is Binary (COMET.GIF, 5000 bytes); DOWNLOAD it to receive it."));
  // After the last message there is nothing to move on to, so Delete ends the reading and the
  // prompt is Mail! again.
  EXPECT_NE(sim.command("Delete", "Mail!").find("Last message read."), std::string::npos);
  EXPECT_NE(sim.recorded("events.txt").find("Event: mail deleted\nFrom: Chris Gardener [70000,222]"), std::string::npos);

  sim.command("Compose", "(/Exit When Done)\r\n");
  sim.command("Dear editor,", "\r\n");
  sim.command("thank you.", "\r\n");
  // /Send ends the text and starts the questions for recipient, subject, name and confirmation, in
  // that order. The /Receipt added to it becomes "Receipt: yes" in the record.
  sim.command("/Send/Receipt", "Send to (Name or User ID): ");
  sim.command(">INTERNET:editor@press.example", "Subject: ");
  sim.command("Re: Your manuscript", "Your Name: ");
  sim.command("Pat Example [71234,567]", "Send message (Y or N)? ");
  EXPECT_NE(sim.command("Y", "Mail!").find("Message sent to >INTERNET:editor@press.example."), std::string::npos);
  // Abandoning at the subject: ETX, 3, Y.
  sim.command("Compose", "(/Exit When Done)\r\n");
  sim.command("/Send", "Send to (Name or User ID): ");
  sim.command("70000,222", "Subject: ");
  sim.send("\x03");
  sim.expect("Enter choice !");
  sim.command("3", "(Y or N)? ");
  sim.command("Y", "Mail!");
  auto mail = sim.recorded("mail.txt");
  EXPECT_NE(mail.find("From: Pat Example [71234,567]\nReceipt: yes\nSubject: Re: Your manuscript\n"), std::string::npos) << mail;
  EXPECT_NE(mail.find("\nDear editor,\nthank you.\n.\n"), std::string::npos);
  // The part that matters is the second: the mail abandoned at its subject must leave no "To:
  // 70000,222" behind. The first is met by the dot that ends the mail already sent.
  EXPECT_EQ(std::count(mail.begin(), mail.end(), '.') >= 1 && mail.find("To: 70000,222") == std::string::npos, true);
  // A second entry: one message left, and the count says so.
  sim.command("EXIT", "Enter choice !");
  // Three messages less the two deleted leave 1. The editor's mail was passed with Next, so it
  // stays.
  EXPECT_NE(sim.command("GO MAIL", "Enter choice !").find("Messages Pending: 1"), std::string::npos);
}

TEST(Paging, PressCrForMoreAndSetPage) {
  HostSim sim({"--page-lines", "5"});
  inForum(sim, "WRITERS");
  // Twelve lines: a pause after the fifth and the tenth.
  std::string first = sim.command("REA 1204", "Press <CR> for more !");
  EXPECT_NE(first.find("#: 1204"), std::string::npos);
  sim.command("", "Press <CR> for more !");
  EXPECT_NE(sim.command("", "Forum !").find("There is 1 Reply."), std::string::npos);
  // Any answer but <CR> ends the listing.
  sim.command("REA ALL", "Press <CR> for more !");
  // 1211 is the highest message, so its absence shows that the listing stopped early.
  EXPECT_EQ(sim.command("N", "Forum !").find("#: 1211"), std::string::npos);
  // The command overrides the page length given at the start, so the same twelve lines now arrive
  // without a pause.
  sim.command("SET PAGE NO", "Forum !");
  EXPECT_EQ(sim.command("REA 1204", "Forum !").find("Press <CR>"), std::string::npos);
}
