// script_builder_test.cpp: the scripts the builder assembles for the session buttons, checked line for line.
#include "builder_harness.h"
#include "zephyn/builder/session_buttons.h"
#include "zephyn/store/download_marks.h"
#include "zephyn/store/scan_list.h"
#include "zephyn/store/search_patterns.h"
#include "zephyn/store/thread_selections.h"

#include <utime.h>

namespace zephyn::testing {
namespace {

using builder::kEnd;
using builder::kForumActions;
using builder::kForumMessages;
using builder::kMailPart;
using builder::kPrologOnly;
namespace b = builder;

// Comes from the harness setup: version "V1" and the fixed clock of 2 March 1995, 14:05:09,
// written month first. The harness sets TZ to UTC, so the time does not shift with the machine's
// zone.
const std::string kProlog = "PROLOG V1 03-02-1995 14:05:09";

// Builds the forum entry line expected when no directory is configured: all three fall back to the
// program directory "/zephyn" with a backslash added. A forum without a title still gets its empty
// brackets.
std::string goForum(const std::string& name, const std::string& title = "") {
  return "GO CIS:" + name + " (" + title + ") C=/zephyn\\ M=/zephyn\\ D=/zephyn\\";
}

// The prolog waits for a part that has something to write, so two empty action sets leave not even
// that. The build still ends with true, and the script of an earlier session is gone, so it cannot
// be run again by mistake.
TEST_F(BuilderTest, ActionsWithEveryActionSetEmptyWriteNothingAndLeaveNoScript) {
  writeText(setup.scriptPath, "an old script\r\n");
  setup.settings.readMailOption = "Always";  // mail comes only with a forum part
  EXPECT_EQ(run({{kForumActions, "WRITERS", 0}, {kForumActions, "GARDEN", 0}}), "");
  EXPECT_TRUE(endResult);
  EXPECT_FALSE(scriptExists());
  EXPECT_TRUE(prompter.questions().empty());
  EXPECT_EQ(progress.cleared, 1);
}

// The option words match in any case. Mail lines are written once, between the prolog and the
// first forum; the second forum adds only its own entry and actions. JOIN and DEFAULTS show that
// each forum keeps its own action set.
TEST_F(BuilderTest, TwoForumsShareOnePrologAndTheAlwaysMailSections) {
  setup.settings.readMailOption = "always";
  setup.settings.sendMailOption = "ALWAYS";
  forum("WRITERS").title = "Writers' Workshop Forum";
  EXPECT_EQ(run({{kForumActions, "WRITERS", b::kJoin}, {kForumActions, "GARDEN", b::kDefaults}}),
            lines({kProlog, "READ MAIL /zephyn\\MAIL.MSG", "SEND MAIL", "APPEND MAIL OUTBOX",
                   goForum("WRITERS", "Writers' Workshop Forum"), "JOIN", goForum("GARDEN"), "DEFAULTS", "EPILOG"}));
}

// Sending the mail outbox is a step of the plan (its lines the "SEND MAIL" section's), so that a session that
// did not get to it can say so; reading mail is not (the mail is there next time all the same).
TEST_F(BuilderTest, SendingTheMailOutboxIsAStepOfThePlan) {
  setup.settings.readMailOption = "Always";
  setup.settings.sendMailOption = "Always";
  std::string script = run({{kForumActions, "WRITERS", b::kJoin}});
  ASSERT_EQ(script, lines({kProlog, "READ MAIL /zephyn\\MAIL.MSG", "SEND MAIL", "APPEND MAIL OUTBOX", goForum("WRITERS"),
                           "JOIN", "EPILOG"}));
  // Three steps: the mail outbox, the forum's entry and the join. The mail read has a line in the
  // script but no step here.
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].kind, b::PlannedStep::Kind::MailOutbox);
  EXPECT_EQ(plan[0].forum, "MAIL");
  EXPECT_EQ(plan[0].action, 0);
  EXPECT_EQ(plan[0].firstLine, 2u);  // "SEND MAIL", after the prolog and the mail read
  EXPECT_EQ(plan[0].endLine, 3u);
  EXPECT_FALSE(plan[0].sectionMissing);
  EXPECT_EQ(plan[1].kind, b::PlannedStep::Kind::ForumEntry);
}

// Here "Only" brings the mail lines and "Always" does not, the reverse of a forum part. The
// prolog-only part that follows makes sure a script comes out even when the mail part adds
// nothing, as in the Always/Always case.
TEST_F(BuilderTest, MailButtonFollowsTheOnlyOptions) {
  struct Case {
    std::string read, send, keep, script;
  };
  const Case cases[] = {
      {"Only", "Never", "Append", lines({kProlog, "READ MAIL /zephyn\\MAIL.MSG", "EPILOG"})},
      {"Always", "Always", "Append", lines({kProlog, "EPILOG"})},
      {"Never", "only", "Append", lines({kProlog, "SEND MAIL", "APPEND MAIL OUTBOX", "EPILOG"})},
      // The option word names the section; the template writes it in capitals.
      {"Never", "Only", "Overwrite", lines({kProlog, "SEND MAIL", "OVERWRITE MAIL OUTBOX", "EPILOG"})},
      {"Never", "Only", "Keep", lines({kProlog, "SEND MAIL", "; UNKNOWN FUNCTION--> Keep MAIL OUTBOX", "EPILOG"})},
  };
  for (const Case& c : cases) {
    setup.settings.readMailOption = c.read;
    setup.settings.sendMailOption = c.send;
    setup.settings.keepMailOutBox = c.keep;
    // Each run makes a new builder over the same setup, so the options set above take effect and
    // the script of the case before is replaced.
    EXPECT_EQ(run({{kMailPart, "", 0}, {kPrologOnly, "", 0}}), c.script) << c.read << "/" << c.send << "/" << c.keep;
  }
}

// Counterpart of the append case: the word in keepMailOutBox picks which section follows SEND
// MAIL, also when the mail lines come with a forum part.
TEST_F(BuilderTest, FirstForumPartCopiesTheOverwriteMailOutboxSection) {
  setup.settings.sendMailOption = "Always";
  setup.settings.keepMailOutBox = "Overwrite";
  EXPECT_EQ(run({{kForumActions, "WRITERS", b::kJoin}}),
            lines({kProlog, "SEND MAIL", "OVERWRITE MAIL OUTBOX", goForum("WRITERS"), "JOIN", "EPILOG"}));
}

// " all " and "read" show that blanks around the section word and its case do not matter. Both
// reads happen in the same place, so one GO MESSAGES serves them, and the counter is set after the
// last read.
TEST_F(BuilderTest, WaitingAndNewInTheDefaultSectionGoToMessagesOnce) {
  b::ForumDefinition& f = forum("WRITERS");
  f.readSections = " all ";
  f.messageReset = "read";
  EXPECT_EQ(run({{kForumMessages, "WRITERS", b::kReadWaiting | b::kReadNew}}),
            lines({kProlog, goForum("WRITERS"), "GO MESSAGES", "READ WAITING", "READ NEW", "HIGH MESSAGE COUNTER",
                   "EPILOG"}));
}

// A list of numbers becomes a SEC: operand, ALL gives the command without one, and NONE, [None] or
// an empty list drops it. The counter line appears only if the command named by the reset word was
// written: with SCAN, "1,3"/"2" gets it, but "1,3"/"[None]" does not.
TEST_F(BuilderTest, SectionListsDecideTheReadsAndTheCounter) {
  struct Case {
    std::string read, scan, reset, script;
  };
  const Case cases[] = {
      // NONE: no read of new messages, so no counter reset for READ either.
      {"NONE", "[None]", "READ", lines({kProlog, goForum("WRITERS"), "EPILOG"})},
      {"none", "", "SCAN", lines({kProlog, goForum("WRITERS"), "EPILOG"})},
      {"1,3", "2", "SCAN",
       lines({kProlog, goForum("WRITERS"), "GO MESSAGES", "READ NEW SEC:1,3", "QUICKSCAN SEC:2",
              "HIGH MESSAGE COUNTER", "EPILOG"})},
      {"1,3", "[None]", "SCAN", lines({kProlog, goForum("WRITERS"), "GO MESSAGES", "READ NEW SEC:1,3", "EPILOG"})},
      {"[None]", "ALL", "Never", lines({kProlog, goForum("WRITERS"), "GO MESSAGES", "QUICKSCAN", "EPILOG"})},
  };
  for (const Case& c : cases) {
    // The reference points into the forum table, so the builder sees these values at its next
    // load. All three fields are set in every round, leaving nothing over from the case before.
    b::ForumDefinition& f = forum("WRITERS");
    f.readSections = c.read;
    f.scanSections = c.scan;
    f.messageReset = c.reset;
    EXPECT_EQ(run({{kForumMessages, "WRITERS", b::kReadNew | b::kScanHeaders}}), c.script) << c.read << "/" << c.scan;
  }
}

TEST_F(BuilderTest, MessagesPartWithOnlyEmptyMarksStillEntersTheForum) {
  // The Messages button passes the message set whatever the forum holds.
  EXPECT_EQ(run({{kForumMessages, "WRITERS", b::kMessageActions}}),
            lines({kProlog, goForum("WRITERS"), "GO MESSAGES", "READ WAITING", "EPILOG"}));
}

// Expects the sections in rising bit order, whichever files and lists feed them. A new action
// therefore takes its place in the script from the value of its flag.
TEST_F(BuilderTest, ActionSectionsFollowTheOrderOfTheBitValues) {
  b::ForumDefinition& f = forum("WRITERS");
  f.readSections = "ALL";
  f.scanSections = "ALL";
  // The live "~X" item lets SEND MESSAGES through; with no such item the send would drop out of
  // the expected script.
  writeText(forums.files("WRITERS").outbox, "\r\n~X\tReply\t3\t12345\t0\t1\t03-01-1995\t10:00:00\tHi\tSysop\tPat\t \t\r\nText\r\n");
  ASSERT_FALSE(store::writeThreadMarks(forums.files("WRITERS").threadMarks, {{2, 500}}));
  // 0x0FFF sets bits 0 to 11. The library scan and the downloads are asked for too but write
  // nothing, as GARDEN's kind of scan list and download marks were not made for this forum.
  EXPECT_EQ(run({{kForumActions, "WRITERS", 0x0FFF}}),
            lines({kProlog, goForum("WRITERS"), "JOIN", "DEFAULTS", "SECTIONS", "ANNOUNCEMENTS", "GO MESSAGES",
                   "READ WAITING", "READ NEW", "QUICKSCAN", "READ MESSAGE 2/500", "RESET READ", "SEND MESSAGES",
                   "APPEND MESSAGE OUTBOX", "UPLOAD", "EPILOG"}));
}

// A blank name counts as no name, and mode 7 is none of the known ones. These calls return false
// without spoiling the build: the end still returns true, and with no line written there is no
// script.
TEST_F(BuilderTest, CallsWithoutAForumNameOrWithAnUnknownModeAddNothing) {
  b::ScriptBuilder builder(setup, forums, prompter);
  ASSERT_TRUE(builder.build(b::kBegin));
  EXPECT_FALSE(builder.build(kForumActions, "  ", b::kJoin));
  EXPECT_FALSE(builder.build(kForumMessages, "", b::kMessageActions));
  EXPECT_FALSE(builder.build(7, "WRITERS", b::kJoin));
  // Begin alone writes nothing; the prolog would show up here as a line if it were written at
  // once.
  EXPECT_EQ(builder.linesWritten(), 0u);
  EXPECT_TRUE(builder.build(kEnd));
  EXPECT_FALSE(scriptExists());
}

// 0x1001 is bit 0, the join, plus bit 12, which has no section. The number in the comment line is
// the bit's position counted from 0, and the rest of the script is built as usual.
TEST_F(BuilderTest, BitsWithoutAFlagNameTheirNumber) {
  EXPECT_EQ(run({{kForumActions, "WRITERS", 0x1001}}),
            lines({kProlog, goForum("WRITERS"), "JOIN", "; UNKNOWN FUNCTION--> UNKNOWN SECTION#12", "EPILOG"}));
}

TEST_F(BuilderTest, SendPendingNeedsALiveItemInTheOutbox) {
  const std::string outbox = forums.files("WRITERS").outbox;
  // An outbox whose one item is marked "~D" counts as empty: no send and not even a GO MESSAGES.
  // The file's existence or length is not enough to start a send.
  writeText(outbox, "\r\n~D\tReply\t3\t12345\t0\t1\t03-01-1995\t10:00:00\tHi\tSysop\tPat\t \t\r\n");
  EXPECT_EQ(run({{kForumActions, "WRITERS", b::kSendPending}}), lines({kProlog, goForum("WRITERS"), "EPILOG"}));
  // The same kind of item marked "~X" is live, and blanks before the mark do not hide it.
  writeText(outbox, "\r\n  ~X\tCompose\t3\t0\t0\t1\t03-01-1995\t10:00:00\tHi\tSysop\tPat\t \t\r\n");
  // The "KeepMsgOutBox" word names the section that follows the send.
  const std::pair<std::string, std::string> cases[] = {{" Append ", "APPEND MESSAGE OUTBOX"},
                                                       {"OVERWRITE", "OVERWRITE MESSAGE OUTBOX"},
                                                       {"Keep", "; UNKNOWN FUNCTION--> Keep MESSAGE OUTBOX"}};
  // The word is trimmed and matched in any case, so " Append " finds its section. An unknown word
  // does not stop the send; it appears as typed in the comment line that takes the section's
  // place.
  for (const auto& [word, section] : cases) {
    setup.settings.keepMsgOutBox = word;
    EXPECT_EQ(run({{kForumActions, "WRITERS", b::kSendPending}}),
              lines({kProlog, goForum("WRITERS"), "GO MESSAGES", "SEND MESSAGES", section, "EPILOG"}))
        << word;
  }
}

// Marks keep the order of the file rather than being sorted, and section -1 is accepted. Thread
// number 0 names no message and is passed over. Waiting messages come first although the call
// names them second, since bit order decides.
TEST_F(BuilderTest, MarkedMessagesAreReadInMarkOrderSkippingNumberZero) {
  forum("WRITERS").defaultSection = 4;
  ASSERT_FALSE(store::writeThreadMarks(forums.files("WRITERS").threadMarks, {{7, 900}, {2, 0}, {-1, 120}}));
  EXPECT_EQ(run({{kForumActions, "WRITERS", b::kReadPending | b::kReadWaiting}}),
            lines({kProlog, goForum("WRITERS"), "GO MESSAGES", "READ WAITING", "READ MESSAGE 7/900",
                   "READ MESSAGE -1/120", "RESET READ", "EPILOG"}));
}

// Gives GARDEN a captured catalog and a default library for the download tests. A mark is a
// position in the catalog's text counted from 1, so the numbers in the tests hold only for this
// catalog.lbr; editing that data file means working them out again.
class DownloadTest : public BuilderTest {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::string(ZEPHYN_TEST_DATA) + "/catalog.lbr", forums.files("GARDEN").catalog);
    forum("GARDEN").defaultLibrary = 3;
  }
  // The store call gives back an error that is false on success. A failed ASSERT here leaves only
  // this helper, so the test itself would go on without its marks.
  void mark(const std::vector<uint32_t>& positions) {
    ASSERT_FALSE(store::writeDownloadMarks(forums.files("GARDEN").downloadMarks, positions));
  }
};

// GO LIB is written only when the library changes: once for the two files in 3, then for 5, then
// for 2. Downloads follow the order of the marks, and the reset comes once after the last one.
TEST_F(DownloadTest, DownloadsInLibrariesThreeThreeFiveEnterEachLibraryOnce) {
  mark({1, 165, 253, 9999, 342});  // 9999 lies beyond the capture: skipped
  EXPECT_EQ(run({{kForumActions, "GARDEN", b::kGetDownloads}}),
            lines({kProlog, goForum("GARDEN"), "GO LIB 3", "DOWNLOAD GRAPH.ZIP /zephyn\\ 70000,100",
                   "ECHO Chart program (2048 bytes, 07-Feb-92(09-Feb-92), 12)", "DOWNLOAD NOTES.TXT /zephyn\\ 70000,101",
                   "ECHO Notes (1200 bytes, 01-Mar-92, 3)", "GO LIB 5", "DOWNLOAD FONTS.ZIP /zephyn\\ 70000,102",
                   "ECHO Fonts (40960 bytes, 02-Mar-92, 7)", "GO LIB 2", "DOWNLOAD BOOK.ZIP /zephyn\\",
                   "ECHO A book (12288 bytes, 02-Mar-92, 0)", "RESET DOWNLOADS", "EPILOG"}));
}

// Going from messages to files needs a GO of its own even for the default library 3. UPLOAD comes
// after the downloads with no further GO in front of it.
TEST_F(DownloadTest, MovingBetweenMessagesAndLibrariesRepeatsEachGo) {
  mark({1});
  forum("GARDEN").defaultSection = 1;
  EXPECT_EQ(run({{kForumActions, "GARDEN", b::kReadWaiting | b::kGetDownloads | b::kSendUploads}}),
            lines({kProlog, goForum("GARDEN"), "GO MESSAGES", "READ WAITING", "GO LIB 3",
                   "DOWNLOAD GRAPH.ZIP /zephyn\\ 70000,100", "ECHO Chart program (2048 bytes, 07-Feb-92(09-Feb-92), 12)",
                   "RESET DOWNLOADS", "UPLOAD", "EPILOG"}));
}

// The plan names each step with the script lines it wrote, so that after the session each can be told done
// or not: the forum's entry, each action, each marked download and thread; a step whose section is missing
// says so.
TEST_F(DownloadTest, ThePlanGivesEachStepItsScriptLines) {
  mark({1, 342});
  forum("GARDEN").defaultSection = 4;
  ASSERT_FALSE(store::writeThreadMarks(forums.files("GARDEN").threadMarks, {{7, 900}}));
  std::string script =
      run({{kForumActions, "GARDEN", b::kJoin | b::kAnnouncements | b::kReadPending | b::kGetDownloads | 0x1000}});
  std::vector<std::string> scriptLines;
  // Cuts the script at each CR LF so that an index in this list equals the plan's line number.
  // Text after the last CR LF would be dropped, but each script line ends with one.
  for (size_t from = 0, at; (at = script.find("\r\n", from)) != std::string::npos; from = at + 2)
    scriptLines.push_back(script.substr(from, at - from));
  // Copies the half-open range from firstLine to endLine, the same counting the plan uses.
  auto linesOf = [&](const b::PlannedStep& step) {
    std::vector<std::string> out(scriptLines.begin() + static_cast<std::ptrdiff_t>(step.firstLine),
                                 scriptLines.begin() + static_cast<std::ptrdiff_t>(step.endLine));
    return out;
  };
  using Kind = b::PlannedStep::Kind;
  // Nine steps: the entry, the join, the announcements, the pending read and its one thread, the
  // downloads and their two files, and the flag without a section.
  ASSERT_EQ(plan.size(), 9u);
  EXPECT_EQ(plan[0].kind, Kind::ForumEntry);
  EXPECT_EQ(linesOf(plan[0]), std::vector<std::string>{goForum("GARDEN")});
  EXPECT_EQ(linesOf(plan[1]), std::vector<std::string>{"JOIN"});
  EXPECT_EQ(plan[1].action, b::kJoin);
  EXPECT_EQ(plan[2].action, b::kAnnouncements);
  EXPECT_EQ(linesOf(plan[2]), std::vector<std::string>{"ANNOUNCEMENTS"});
  EXPECT_EQ(plan[3].action, b::kReadPending);
  EXPECT_EQ(linesOf(plan[3]), (std::vector<std::string>{"GO MESSAGES", "READ MESSAGE 7/900", "RESET READ"}));
  EXPECT_EQ(plan[4].kind, Kind::MarkedThread);
  EXPECT_EQ(plan[4].section, 7);
  EXPECT_EQ(plan[4].thread, 900u);
  EXPECT_EQ(linesOf(plan[4]), std::vector<std::string>{"READ MESSAGE 7/900"});
  EXPECT_EQ(plan[5].action, b::kGetDownloads);
  EXPECT_EQ(plan[6].kind, Kind::Download);
  EXPECT_EQ(plan[6].catalogPosition, 1u);
  EXPECT_EQ(plan[6].fileName, "GRAPH.ZIP");
  // The move to a library belongs to the file that needs it, so GO LIB 3 counts as part of this
  // download, just as GO LIB 2 opens the next one.
  EXPECT_EQ(linesOf(plan[6]), (std::vector<std::string>{"GO LIB 3", "DOWNLOAD GRAPH.ZIP /zephyn\\ 70000,100",
                                                        "ECHO Chart program (2048 bytes, 07-Feb-92(09-Feb-92), 12)"}));
  EXPECT_EQ(plan[7].fileName, "BOOK.ZIP");
  EXPECT_EQ(plan[7].catalogPosition, 342u);
  EXPECT_EQ(plan[7].action, b::kGetDownloads);
  EXPECT_EQ(linesOf(plan[7]).front(), "GO LIB 2");
  // A flag without a section of its own: the step is there, and says its section is missing.
  EXPECT_EQ(plan[8].action, 0x1000);
  EXPECT_TRUE(plan[8].sectionMissing);
  EXPECT_EQ(linesOf(plan[8]), std::vector<std::string>{"; UNKNOWN FUNCTION--> UNKNOWN SECTION#12"});
  for (size_t i = 0; i < 8; ++i) EXPECT_FALSE(plan[i].sectionMissing) << i;
  for (const b::PlannedStep& step : plan) EXPECT_EQ(step.forum, "GARDEN");
}

// A catalog is outside input: what it says lands in script lines, so it must not be able to end
// a line, start another command, name a script variable or change a command's operands.
TEST_F(DownloadTest, CatalogTextCannotAddScriptLinesOrOperands) {
  const std::string catalog = forums.files("GARDEN").catalog;
  writeText(catalog,
            "[70000,100]   Lib: 3\r\n"
            "EVIL.ZIP/Bin  Bytes: 10, Count: 1, 07-Feb-92\r\n"
            "   Title   : Nice\r\nLOGOFF\r\n"
            "[70000,100]   Lib: 3\r\n"
            "TRAP.ZIP/Bin  Bytes: 10, Count: 1, 07-Feb-92\r\n"
            "   Title   : Ok\rLOGOFF\x0b\x0c" "KILLFILE X &PASSWORD &name\r\n"
            "[70000,100]   Lib: 3\r\n"
            "A.ZIP;OFF/Bin  Bytes: 10, Count: 1, 07-Feb-92\r\n"
            "[70000,100 /etc]   Lib: 3\r\n"
            "B.ZIP/Bin  Bytes: 10, Count: 1, 07-Feb-92\r\n"
            "..\\..\\C.ZIP 3 1K 07-Feb-92 up and away\r\n");
  std::string text = readText(catalog);
  // Turns a piece of catalog text into a mark by adding 1 to its offset. The first three entries
  // share the same header line, so the search text runs on into the file name to tell them apart.
  auto at = [&](const std::string& s) { return static_cast<uint32_t>(text.find(s) + 1); };
  mark({at("[70000,100]   Lib: 3\r\nEVIL"), at("[70000,100]   Lib: 3\r\nTRAP"), at("[70000,100]   Lib: 3\r\nA.ZIP"),
        at("[70000,100 /etc]"), at("..\\..\\C.ZIP")});
  // Two of the five marks give downloads. EVIL's title stops at its line end, so the LOGOFF below
  // is no part of it. In TRAP's, each control character becomes a blank and each "&" a "+". The
  // entries with ";" in the name, extra text in the number or a path before the name are left out
  // whole.
  EXPECT_EQ(run({{kForumActions, "GARDEN", b::kGetDownloads}}),
            lines({kProlog, goForum("GARDEN"), "GO LIB 3", "DOWNLOAD EVIL.ZIP /zephyn\\ 70000,100",
                   "ECHO Nice (10 bytes, 07-Feb-92, 1)", "DOWNLOAD TRAP.ZIP /zephyn\\ 70000,100",
                   "ECHO Ok LOGOFF  KILLFILE X +PASSWORD +name (10 bytes, 07-Feb-92, 1)", "RESET DOWNLOADS", "EPILOG"}));
}

// The failure stays within the download step: JOIN is still written and the build ends normally.
// With no download in the script there must be no RESET DOWNLOADS either, nor a GO LIB.
TEST_F(DownloadTest, UnreadableMarksFileEndsTheStepWithoutReset) {
  // A folder where the marks file should be: it has a length but cannot be read as a file.
  std::filesystem::create_directory(forums.files("GARDEN").downloadMarks);
  EXPECT_EQ(run({{kForumActions, "GARDEN", b::kGetDownloads | b::kJoin}}),
            lines({kProlog, goForum("GARDEN"), "JOIN", "EPILOG"}));
}

// A library scan takes two files: the scan list gives names, and the pattern of that name gives
// the operands. The helpers fill both for GARDEN, and scan() asks for that one action so each test
// compares a whole short script.
class CatalogScanTest : public BuilderTest {
 protected:
  void SetUp() override { forum("GARDEN").defaultLibrary = 3; }
  void pattern(const std::string& name, const std::string& libs, int age, const std::string& keywords,
               const std::string& type, const std::string& files = "*.*") {
    store::SearchPattern p;
    p.name = name;
    p.created = 794000000;
    p.fileName = files;
    p.libraries = libs;
    p.age = age;
    p.keywords = keywords;
    p.scanType = type;
    ASSERT_FALSE(store::writePattern(forums.files("GARDEN").patterns, p));
  }
  void scanList(const std::vector<std::string>& names) {
    ASSERT_FALSE(store::writeScanList(forums.files("GARDEN").scanList, names));
  }
  std::string scan() { return run({{kForumActions, "GARDEN", b::kScanLibraries}}); }
};

TEST_F(CatalogScanTest, PatternsGiveLibAgeAndKeyOperands) {
  pattern("All Files", "ALL", 7, "[None Specified]", "Full");
  pattern("Roses", "3,5", 0, "roses tulips", "Short", "*.ZIP");
  pattern("Invalid", "ALL", 1, "", "Full");
  // Added as raw text to get an entry with nothing but a file name, which the helper above would
  // not write. Its name is in the scan list, yet it gives no scan.
  writeText(forums.files("GARDEN").patterns,
            readText(forums.files("GARDEN").patterns) + "[Stale]\r\nFILENAME=*.TXT\r\n");
  // Blanks around a name are dropped and case is ignored; the script shows the list's spelling,
  // "roses" for "Roses". Empty and unknown names are passed over. Age 0 and "[None Specified]"
  // leave out their operands, while the blanks between operands stay, hence the double spaces.
  scanList({"  All Files ", "", "Missing", "Stale", "roses"});
  EXPECT_EQ(scan(), lines({kProlog, goForum("GARDEN"), "GO LIB 3", "APPEND CATALOG",
                           "FULL SCAN *.* LIB:ALL AGE:7  ;All Files",
                           "SHORT SCAN *.ZIP LIB:3,5  KEY:roses tulips ;roses", "RESET SCAN", "EPILOG"}));
}

// Pattern values go into host commands: no script variable, no second host command (";"), no control
// character, and an age the host can take (a huge AGE= does not wrap into another meaning).
TEST_F(CatalogScanTest, PatternValuesCannotChangeTheCommandAndAgesAreHeldInRange) {
  // Age 99999 is cut to 9999, ";" and the escape character become blanks, and "&" becomes "+". The
  // pattern is still found under its name as stored; only the text written to the script changes.
  pattern("Mine &PASSWORD", "ALL", 99999, "roses;OFF", "Full", "*.ZIP;OFF\x1b[2J");
  pattern("Huge", "ALL", 5, "", "Full", "*.TXT");
  std::string text = readText(forums.files("GARDEN").patterns);
  // Must hold before the replace below: a failed find would hand it a position beyond the text,
  // and it would throw.
  ASSERT_NE(text.find("AGE=5\r\n"), std::string::npos) << text;
  // 4294967297 is 2 to the 32nd plus 1, which would read as age 1 if cut to 32 bits; the script
  // must say 9999 instead. The 7 is the length of "AGE=5" with its CR LF.
  writeText(forums.files("GARDEN").patterns, text.replace(text.find("AGE=5\r\n"), 7, "AGE=4294967297\r\n"));
  scanList({"Mine &PASSWORD", "Huge"});
  EXPECT_EQ(scan(), lines({kProlog, goForum("GARDEN"), "GO LIB 3", "APPEND CATALOG",
                           "FULL SCAN *.ZIP OFF [2J LIB:ALL AGE:9999 KEY:roses OFF ;Mine +PASSWORD",
                           "FULL SCAN *.TXT LIB:ALL AGE:9999  ;Huge", "RESET SCAN", "EPILOG"}));
}

// Also covers the defaults: an empty library list scans ALL and an empty type gives a FULL scan.
TEST_F(CatalogScanTest, NegativeAgeCountsTheDaysSinceTheLastCatalogCapture) {
  pattern("Recent", "", -1, "", "");
  scanList({"Recent"});
  EXPECT_EQ(scan(), lines({kProlog, goForum("GARDEN"), "GO LIB 3", "APPEND CATALOG", "FULL SCAN *.* LIB:ALL   ;Recent",
                           "RESET SCAN", "EPILOG"}));  // no catalog yet: no age
  const std::string catalog = forums.files("GARDEN").catalog;
  writeText(catalog, "");
  // Counted back from the fixed clock the builder is given, not from the real time: 4 * 86400
  // seconds before it gives AGE:4. The catalog may be empty, as its file time alone decides.
  time_t fourDaysAgo = std::chrono::system_clock::to_time_t(fixedNow()) - 4 * 86400;
  utimbuf times{fourDaysAgo, fourDaysAgo};
  ASSERT_EQ(utime(catalog.c_str(), &times), 0);
  EXPECT_EQ(scan(), lines({kProlog, goForum("GARDEN"), "GO LIB 3", "APPEND CATALOG",
                           "FULL SCAN *.* LIB:ALL AGE:4  ;Recent", "RESET SCAN", "EPILOG"}));
}

// Without a scan list the step writes nothing, neither GO LIB nor a reset. The capture mode is
// kept with the patterns, matches in any case and picks the section in front of the scans; unset,
// it is APPEND as in the tests above.
TEST_F(CatalogScanTest, CaptureModeAndMissingFilesDecideTheScan) {
  pattern("All Files", "ALL", 0, "", "Full");
  EXPECT_EQ(scan(), lines({kProlog, goForum("GARDEN"), "EPILOG"}));  // no scan list: no scan
  scanList({"All Files"});
  ASSERT_FALSE(store::setCatalogCaptureMode(forums.files("GARDEN").patterns, "OverWrite"));
  EXPECT_EQ(scan(), lines({kProlog, goForum("GARDEN"), "GO LIB 3", "OVERWRITE CATALOG", "FULL SCAN *.* LIB:ALL   ;All Files",
                           "RESET SCAN", "EPILOG"}));
}

// A forum's own directory wins over the configured one, and that over the program's. A backslash
// is added only where no separator ends the path: CTL gets one, while "MSG\" and "/data/writers/"
// stay as they are.
TEST_F(BuilderTest, DirectoriesComeFromTheForumTheConfigurationOrTheProgram) {
  setup.settings.controlDir = "C:\\ZEPHYN\\CTL";
  setup.settings.messageDir = "C:\\ZEPHYN\\MSG\\";
  b::ForumDefinition& f = forum("WRITERS");
  f.downloadDir = "/data/writers/";
  EXPECT_EQ(run({{kForumActions, "WRITERS", b::kJoin}}),
            lines({kProlog, "GO CIS:WRITERS () C=C:\\ZEPHYN\\CTL\\ M=C:\\ZEPHYN\\MSG\\ D=/data/writers/", "JOIN",
                   "EPILOG"}));
}

// Mail steps are shown under the name MAIL, and the forum in capitals although the call used small
// letters.
TEST_F(BuilderTest, ProgressNamesTheForumAndEachSectionButNotPrologOrEpilog) {
  setup.settings.readMailOption = "Always";
  run({{kForumActions, "writers", b::kJoin}});
  EXPECT_EQ(progress.shown, (std::vector<std::string>{"MAIL|  Read mail", "WRITERS|  Go forum", "WRITERS|  Join forum"}));
  EXPECT_EQ(progress.cleared, 1);
}

TEST_F(BuilderTest, BeginFailuresAreReportedAndLeaveNoScript) {
  struct Case {
    std::string templ, script, message;
  };
  // Three ways for a template to fail: missing, a folder that opens but cannot be read, and a file
  // whose only header is an empty "[]". The good path is copied here because the loop overwrites
  // the one in setup.
  const std::string empty = dir.file("empty.tpl"), good = setup.templatePath;
  writeText(empty, "no sections here\r\n[]\r\n");
  const Case cases[] = {
      {dir.file("missing.tpl"), setup.scriptPath, "Cannot Open the Template file: " + dir.file("missing.tpl")},
      {dir.path(), setup.scriptPath, "Cannot Read the Template file: " + dir.path()},
      {empty, setup.scriptPath, "No Sections defined in the Template file: " + empty},
      {good, dir.file("no/such/dir/Zephyn.SCR"),
       "Cannot create the Automated script file: " + dir.file("no/such/dir/Zephyn.SCR")},
  };
  for (const Case& c : cases) {
    writeText(setup.scriptPath, "old\r\n");
    setup.templatePath = c.templ;
    setup.scriptPath = c.script;
    // Hides the fixture's prompter so that each case counts its questions from zero. The two calls
    // after the failed begin return false without asking again, which leaves exactly one.
    shell::ScriptedPrompter prompter;
    b::ScriptBuilder builder(setup, forums, prompter);
    EXPECT_FALSE(builder.build(b::kBegin));
    EXPECT_FALSE(builder.build(kForumActions, "WRITERS", b::kJoin));
    EXPECT_FALSE(builder.build(kEnd));
    ASSERT_EQ(prompter.questions().size(), 1u) << c.message;
    EXPECT_EQ(prompter.questions()[0].title, "Script File Error!");
    EXPECT_EQ(prompter.questions()[0].message, c.message);
    EXPECT_FALSE(std::filesystem::exists(c.script));
    // Puts the path back after the case with the missing folder, or the next round would write its
    // old script there.
    setup.scriptPath = dir.file("Zephyn.SCR");
  }
}

// A sink whose writes fail as often as asked.
class FailingSink : public b::ScriptSink {
 public:
  // The committed string belongs to the test and must outlive the sink, so the tests declare it
  // before the builder that owns the sink.
  FailingSink(int failures, std::string* committed) : failures_(failures), committed_(committed) {}
  std::error_code start(const std::string&) override {
    content_.clear();
    return {};
  }
  std::error_code write(std::string_view bytes) override {
    // A failing write keeps none of its bytes, so a retry has to hand over the same text again in
    // full.
    if (failures_ > 0) {
      --failures_;
      return std::make_error_code(std::errc::no_space_on_device);
    }
    content_ += bytes;
    return {};
  }
  // Only here does the text reach the test's string; after a discard that string still holds what
  // it held before.
  std::error_code commit() override {
    *committed_ = content_;
    return {};
  }
  void discard() override { content_.clear(); }

 private:
  int failures_;
  std::string content_;
  std::string* committed_;
};

TEST_F(BuilderTest, WriteFailureRetriedWritesTheWholeScript) {
  std::string committed;
  prompter.answer("&Retry");
  prompter.answer("&Retry");
  // Two failures and two Retry answers: the third try of the same write succeeds. The committed
  // script must hold the prolog once and complete, with nothing lost or doubled.
  b::ScriptBuilder builder(setup, forums, prompter, nullptr, std::make_unique<FailingSink>(2, &committed));
  ASSERT_TRUE(builder.build(b::kBegin));
  ASSERT_TRUE(builder.build(kForumActions, "WRITERS", b::kJoin));  // the first write and the first retry fail
  EXPECT_TRUE(builder.build(kEnd));
  EXPECT_EQ(committed, lines({kProlog, goForum("WRITERS"), "JOIN", "EPILOG"}));
  ASSERT_EQ(prompter.questions().size(), 2u);
  EXPECT_EQ(prompter.questions()[0].title, "FILE ERROR " + std::to_string(ENOSPC) + "!");
  EXPECT_EQ(prompter.questions()[0].message, std::generic_category().message(ENOSPC) + "\nCannot build the automated script");
  EXPECT_EQ(prompter.questions()[0].buttons, "&Retry;&Cancel");
}

TEST_F(BuilderTest, WriteFailureCancelledEndsWithoutAScript) {
  std::string committed = "untouched";
  writeText(setup.scriptPath, "old\r\n");
  prompter.answer("&Cancel");
  b::ScriptBuilder builder(setup, forums, prompter, nullptr, std::make_unique<FailingSink>(1, &committed));
  ASSERT_TRUE(builder.build(b::kBegin));
  builder.build(kForumActions, "WRITERS", b::kJoin | b::kDefaults);
  EXPECT_FALSE(builder.build(kEnd));
  EXPECT_EQ(prompter.questions().size(), 1u);  // later writes are ignored, not asked about again
  EXPECT_EQ(committed, "untouched");
  // The sink touches no file, so the old script on disk must have been removed by the builder
  // itself.
  EXPECT_FALSE(scriptExists());
}

TEST_F(BuilderTest, SessionButtonsCallTheBuilderAsTheMainWindowDoes) {
  forum("WRITERS").readSections = "ALL";
  // GARDEN has an empty set of its own, which tells the buttons apart: Actions leaves it out,
  // while Messages enters it all the same.
  std::vector<b::ScopedForum> scope = {{"WRITERS", b::kJoin}, {"GARDEN", 0}};
  {
    b::ScriptBuilder builder(setup, forums, prompter);
    EXPECT_TRUE(b::buildSessionScript(builder, b::SessionButton::Actions, scope));
    EXPECT_EQ(scriptText(), lines({kProlog, goForum("WRITERS"), "JOIN", "EPILOG"}));
  }
  {
    b::ScriptBuilder builder(setup, forums, prompter);
    EXPECT_TRUE(b::buildSessionScript(builder, b::SessionButton::Messages, scope));  // own sets do not count
    EXPECT_EQ(scriptText(), lines({kProlog, goForum("WRITERS"), "GO MESSAGES", "READ WAITING", "READ NEW",
                                   goForum("GARDEN"), "GO MESSAGES", "READ WAITING", "EPILOG"}));
  }
  {
    b::ScriptBuilder builder(setup, forums, prompter);
    // Unlike the builder's own end call, which returns true for an empty build, the button's
    // answer is false when no script came out. The script from the block before must be gone too.
    EXPECT_FALSE(b::buildSessionScript(builder, b::SessionButton::Actions, {{"GARDEN", 0}}));
    EXPECT_FALSE(scriptExists());
  }
  {
    b::ScriptBuilder builder(setup, forums, prompter);
    EXPECT_TRUE(b::buildSessionScript(builder, b::SessionButton::Mail, scope));  // the prolog alone still makes a script
    EXPECT_EQ(scriptText(), lines({kProlog, "EPILOG"}));
  }
}

}  // namespace
}  // namespace zephyn::testing
