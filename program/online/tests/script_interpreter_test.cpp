// script_interpreter_test.cpp: condition flags and levels, SET, conditions, variables and carets.
#include "support/transcript.h"
#include "zephyn/online/automated_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

using namespace zephyn::online;
using namespace zephyn::online::testing;

namespace {

// Runs script lines through the interpreter of an EngineHarness and judges them by the return
// value, the flags, the files on disk and the events the view has seen. The fixture builds a new
// harness for each test from a transcript that has nothing but a name, so the peer has no steps to
// play. Conditions and variables read the engine's navigation state, which setNavigation() changes
// between lines. Flags, navigation and files carry over from one line to the next, so the order of
// statements inside a test matters.
struct Interpreter : ::testing::Test {
  // Declared before h, so it is destroyed after the harness that was built from it.
  Transcript none;
  std::unique_ptr<EngineHarness> h;
  void SetUp() override {
    none.name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    h = std::make_unique<EngineHarness>(none, ZEPHYN_TEST_DATA);
  }
  ScriptInterpreter& in() { return *h->interpreter; }
  // Works on a copy of the current state and hands the whole of it back, so fields the callback
  // leaves alone keep their values. Two calls in a row therefore add up, as Conditions needs for
  // forum and gateway.
  void setNavigation(const std::function<void(NavigationState&)>& change) {
    NavigationState n = h->engine->host().navigation();
    change(n);
    h->engine->host().setNavigation(n);
  }
};

}  // namespace

// A caret and a letter of either case give the control character: ^M is 13 and ^y is 25. ^Z is
// left as it stands, as is a caret before a digit or at the end. The transcripts' unescape() has
// other rules: it converts ^Z too, but takes capitals only.
TEST(Carets, ControlCharactersAndLiteralCaret) {
  EXPECT_EQ(convertCarets("GO TOP^M"), "GO TOP\r");
  EXPECT_EQ(convertCarets("^C"), "\x03");
  EXPECT_EQ(convertCarets("^a^y"), "\x01\x19");
  EXPECT_EQ(convertCarets("^Z stays, ^^ is one"), "^Z stays, ^ is one");
  EXPECT_EQ(convertCarets("end^"), "end^");
  EXPECT_EQ(convertCarets("^1"), "^1");
}

TEST_F(Interpreter, SetKeepsFlagsInRangeAndItsResultInItsLevel) {
  EXPECT_TRUE(in().executeLine("SET 12 TRUE"));
  EXPECT_TRUE(in().flags[0]);
  EXPECT_TRUE(in().flags[1]);   // the line's own result
  // SET returns the value it stored, not whether it worked. Without a prefix that result also goes
  // to flag 1, the very flag being set here.
  EXPECT_FALSE(in().executeLine("SET 1 FALSE"));
  EXPECT_FALSE(in().flags[1]);
  // A number serves as a condition: nonzero is true, so the 1 sets flag 7.
  EXPECT_TRUE(in().executeLine("SETERRORLEVEL 7 1"));
  EXPECT_TRUE(in().flags[7]);
}

// The first prefix character tests flag 1, the second flag 2 and so on, and the command runs only
// if all of them agree. Its result goes one level past the last prefix.
TEST_F(Interpreter, PrefixesTestTheFlagsOfTheirPositions) {
  in().flags.fill(false);
  setNavigation([](NavigationState& n) { n.mailWaiting = true; });
  // Sets two flags: flag 3 by name, and flag 1 because the line has no prefix and its result is
  // true. Only flag 2 is left to stop the next line.
  in().executeLine("SET 3 MAILWAITING");
  EXPECT_TRUE(in().flags[3]);
  EXPECT_FALSE(in().executeLine("@@@ECHO three"));   // flag 2 is still false
  in().flags[2] = true;
  EXPECT_TRUE(in().executeLine("@@@ECHO three"));
  EXPECT_TRUE(in().flags[4]);   // three prefixes: level 4
  setNavigation([](NavigationState& n) { n.mailWaiting = false; });
  // Now flags 1 and 3 both become false while flag 2 stays true. That stops '@@@' at once, and
  // stops '%%%' at its second character only.
  in().executeLine("SET 3 MAILWAITING");
  EXPECT_FALSE(in().executeLine("@@@ECHO three"));
  EXPECT_FALSE(in().executeLine("%%%ECHO skipped")) << "flag 2 is true";
  in().flags[2] = false;
  EXPECT_TRUE(in().executeLine("%%%ECHO runs")) << "'%' runs when the flag is false";
  in().flags[1] = false;
  // '?' takes up a level without testing it: flag 1 is false and the line still runs. Its result
  // goes to flag 2, and flag 1 is left alone.
  EXPECT_TRUE(in().executeLine("?IF TRUE"));
  EXPECT_TRUE(in().flags[2]);
  EXPECT_FALSE(in().flags[1]);
}

TEST_F(Interpreter, Conditions) {
  namespace fs = std::filesystem;
  std::string missing = h->directory + "/X.TXT", present = h->directory + "/Y.TXT";
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before a condition looks for it.
  std::ofstream(present) << "y";
  setNavigation([](NavigationState& n) { n.forum = "WRITERS"; });
  setNavigation([](NavigationState& n) { n.gateway = "CIS:"; });
  // The rows pin down how exact each test is. FORUM ignores case, GATEWAY matches with or without
  // the colon, NAME needs the whole name and YEAR all four digits. JOIN and JOINED are different
  // conditions with opposite results here, and an unknown word is false, not an error.
  struct Case {
    std::string condition;
    bool value;
  } cases[] = {
      {"NOT FILEEXISTS " + missing, true},
      {"FILEEXISTS " + missing, false},
      {"FILEEXISTS " + present, true},
      {"FORUM writers", true},
      {"NOT FORUM GARDEN", true},
      {"NOT FORUM WRITERS", false},
      {"NOT TRUE", false},
      {"NOT FILEEXISTS " + present, false},
      {"GATEWAY CIS", true},
      {"GATEWAY CIS:", true},
      {"USERID 71234,567", true},
      {"NAME Pat Example", true},
      {"NAME Pat", false},
      {"DATE 03-01-1995", true},
      {"MONTH 3", true},
      {"YEAR 1995", true},
      {"YEAR 95", false},
      {"JOINED", false},
      {"NOTJOINED", true},
      {"JOIN", true},
      {"NOMSGS", true},
      {"NOMAIL", true},
      {"TRUE", true},
      {"FALSE", false},
      {"0", false},
      {"17", true},
      {"whatever", false},
  };
  for (const auto& c : cases) EXPECT_EQ(in().condition(c.condition), c.value) << c.condition;
}

TEST_F(Interpreter, VariablesInOneRoundAndThePasswordMaskedForShow) {
  setNavigation([](NavigationState& n) { n.forum = "GARDEN"; });
  // Variable names ignore case, and a backslash or a blank ends a name.
  EXPECT_EQ(in().substitute("&zephynpath\\X &FORUM &NAME &USERID", false),
            h->directory + "\\X GARDEN Pat Example 71234,567");
  EXPECT_EQ(in().substitute("pw=&PASSWORD", false), "pw=demo-secret");
  // The mask is eight asterisks for a password of eleven characters, so it does not follow the
  // real length.
  EXPECT_EQ(in().substitute("pw=&PASSWORD", true), "pw=********");
  EXPECT_EQ(in().substitute("&DATE &TIME", false), "03-01-1995 12:00:00");
  // A lone ampersand and an unknown name stay in the text as written.
  EXPECT_EQ(in().substitute("a & b &UNKNOWN", false), "a & b &UNKNOWN");
  // A value holding a token is not replaced again.
  setNavigation([](NavigationState& n) { n.forum = "&NAME"; });
  EXPECT_EQ(in().substitute("&FORUM", false), "&NAME");
}

TEST_F(Interpreter, EmptyLinesAndCommentsDoNothing) {
  // Both lines return true, and a line without a prefix would normally store that in flag 1.
  // Clearing the flag first shows that these two store nothing.
  in().flags[1] = false;
  EXPECT_TRUE(in().executeLine(""));
  EXPECT_TRUE(in().executeLine("; GO WRITERS"));
  EXPECT_FALSE(in().flags[1]);
}

TEST_F(Interpreter, FilesKilledCopiedAndMarked) {
  namespace fs = std::filesystem;
  std::string a = h->directory + "/A.SND", b = h->directory + "/A.BAK";
  std::ofstream(a) << "outbox";
  // Two days back, so the time on the copy can only match if COPYFILE carried it over; a freshly
  // written file would show the present.
  auto when = fs::last_write_time(a) - std::chrono::hours(48);
  fs::last_write_time(a, when);
  EXPECT_TRUE(in().executeLine("COPYFILE " + a + " " + b));
  EXPECT_EQ(fs::file_size(b), 6u);
  EXPECT_EQ(fs::last_write_time(b), when);
  // A wildcard is refused even though it would match an existing file, so one line cannot remove
  // several.
  EXPECT_FALSE(in().executeLine("KILLFILE " + h->directory + "/*.SND"));
  EXPECT_TRUE(fs::exists(a));
  // A name with a blank is refused whole: its first word must not stand for the file.
  fs::create_directories(h->directory + "/My Files");
  std::ofstream(h->directory + "/My") << "not the outbox";
  std::ofstream(h->directory + "/My Files/A.SND") << "outbox";
  EXPECT_FALSE(in().executeLine("KILLFILE " + h->directory + "/My Files/A.SND"));
  EXPECT_TRUE(fs::exists(h->directory + "/My"));
  EXPECT_TRUE(fs::exists(h->directory + "/My Files/A.SND"));
  EXPECT_TRUE(in().executeLine("KILLFILE " + a));
  EXPECT_FALSE(fs::exists(a));
  EXPECT_FALSE(in().executeLine("COPYFILE " + a + " " + b)) << "a missing source copies nothing";
  // Braces are needed: with parentheses this would declare a new stream named a. Opening it
  // creates A.SND again with no bytes in it.
  std::ofstream{a};
  EXPECT_FALSE(in().executeLine("COPYFILE " + a + " " + b)) << "an empty source copies nothing";
  // Still the six bytes of "outbox": neither refused copy may empty or replace the target.
  EXPECT_EQ(fs::file_size(b), 6u);
  EXPECT_TRUE(in().executeLine("FILEMARK " + h->directory + "/M.MSG Title GARDEN"));
  std::string text = zephyn::testing::readText(h->directory + "/M.MSG");
  // The date and time in the header are those of the harness's simulated clock, which is why they
  // can be written out here.
  EXPECT_EQ(text, "\r\n<1BOF;ZPHN100;Title;01-Mar-95;12:00:00;GARDEN>\r\n");
}

// What each line of the script came to, as the session's work is judged by it: a KILLFILE of a file that
// is already gone leaves its flag false but did its work; one that cannot remove the file failed.
TEST_F(Interpreter, AFileAlreadyGoneIsNoFailureOfTheLineThatKillsIt) {
  namespace fs = std::filesystem;
  const std::string present = h->directory + "/P.SEC", script = h->directory + "/LINES.SCR";
  std::ofstream(present) << "sections";
  // A folder with a file in it stands under the name to be killed, so the removal fails whatever
  // rights the test runs with.
  fs::create_directories(h->directory + "/FULL.SEC");
  std::ofstream(h->directory + "/FULL.SEC/keep") << "a folder that is not empty";
  std::ofstream(script) << "KILLFILE " << present << "\r\n"
                        << "KILLFILE " << h->directory << "/GONE.SEC\r\n"
                        << "KILLFILE " << h->directory << "/FULL.SEC\r\n"
                        << "KILLFILE " << h->directory << "/*.SEC\r\n";
  // The script as a whole returns true although two of its lines failed; only outermostLines()
  // tells them apart.
  EXPECT_TRUE(in().runScriptFile(script));
  EXPECT_FALSE(fs::exists(present));
  using L = LineOutcome;
  // One outcome for each line, in script order: the file was removed, the file was not there, the
  // folder could not be removed, the wildcard was refused.
  EXPECT_EQ(in().outermostLines(), (std::vector<L>{L::Succeeded, L::ConditionFalse, L::Failed, L::Failed}));
}

TEST_F(Interpreter, NamesWithBlanksInQuotesOrInADirectorysValueStayWhole) {
  namespace fs = std::filesystem;
  const std::string files = h->directory + "/My Files";
  fs::create_directories(files);
  // A decoy: a name cut at its first blank would end up here, and the last check of the test would
  // notice.
  std::ofstream(h->directory + "/My") << "not the outbox";
  // Both directories get the folder with the blank, so &MESSAGEPATH and &CONTROLPATH each expand
  // to a value of two words.
  setNavigation([&](NavigationState& n) {
    n.forum = "GARDEN";
    n.controlDirectory = files;
    n.messageDirectory = files;
  });
  auto make = [&](const std::string& name) { std::ofstream(files + "/" + name) << "outbox"; };

  make("A.SND");
  EXPECT_TRUE(in().executeLine("COPYFILE \"" + files + "/A.SND\" \"" + files + "/A copy.BAK\""));
  EXPECT_EQ(zephyn::testing::readText(files + "/A copy.BAK"), "outbox");
  EXPECT_TRUE(in().executeLine("IF FILEEXISTS \"" + files + "/A copy.BAK\""));
  // Quotes may surround just the middle of a name. The file exists, so the name was read whole if
  // NOT makes the condition false.
  EXPECT_FALSE(in().executeLine("IF NOT FILEEXISTS " + h->directory + "/\"My Files\"/A.SND"));
  EXPECT_TRUE(in().executeLine("SET 4 FILEEXISTS &MESSAGEPATH/A.SND"));
  EXPECT_TRUE(in().flags[4]);
  EXPECT_TRUE(in().executeLine("KILLFILE \"" + files + "/A.SND\""));
  EXPECT_FALSE(fs::exists(files + "/A.SND"));

  // A directory's value with a blank is one word wherever it stands in a name.
  make("B.SND");
  EXPECT_TRUE(in().executeLine("KILLFILE &MESSAGEPATH/B.SND"));
  EXPECT_FALSE(fs::exists(files + "/B.SND"));
  make("C.SND");
  EXPECT_TRUE(in().executeLine("COPYFILE &CONTROLPATH/C.SND &MESSAGEPATH/C.BAK"));
  EXPECT_TRUE(fs::exists(files + "/C.BAK"));
  EXPECT_TRUE(in().executeLine("PUTFILE \"" + files + "/P.TXT\" two  words^M"));
  // Both blanks between the words survive. The first \r comes from ^M, and the \r\n after it is
  // the line end PUTFILE adds.
  EXPECT_EQ(zephyn::testing::readText(files + "/P.TXT"), "two  words\r\r\n");

  // No file dialog was asked for (nobody answers one here: the commands would have failed), and the
  // directory's first word was never taken for a file.
  EXPECT_EQ(zephyn::testing::readText(h->directory + "/My"), "not the outbox");
}

TEST_F(Interpreter, ThePasswordStaysOutOfTheSessionSummary) {
  h->engine->initialize();
  // The filter does not load, and the error recorded for it names the file, which is how the
  // password could reach the summary.
  EXPECT_FALSE(in().executeLine("LOADFILTER &ZEPHYNPATH\\&PASSWORD.FLT"));
  // Without a recorded error the search for the password below would pass on a summary that never
  // mentioned the file.
  ASSERT_FALSE(h->engine->record().errors.empty());
  std::string summary = sessionSummary(h->engine->record(), SessionOutcome{});
  EXPECT_EQ(summary.find("demo-secret"), std::string::npos) << summary;
  EXPECT_NE(summary.find("********.FLT"), std::string::npos) << summary;
}

// Each alias reaches the same handler as its command word; a word outside the table is reported and the
// script goes on.
TEST_F(Interpreter, CommandWordsAndTheirAliasesReachTheSameHandler) {
  struct Case {
    const char* line;
    bool result;
    const char* status;   // the status text it shows; "" for none
  };
  // An operand or command that is not known still returns true, so the status text is the only
  // sign of it. The message repeats the word that was used, PR or PRINT, and puts an unknown
  // command in capitals.
  const Case cases[] = {
      {"ECHO shown", true, "shown"},
      {"EC shown too", true, "shown too"},
      {"SET 5 TRUE", true, ""},
      {"SETERROR 5 FALSE", false, ""},
      {"SETERRORLEVEL 5 TRUE", true, ""},
      {"IF NOT FALSE", true, ""},
      {"PRINT SIDEWAYS", true, "ERROR: Invalid Operand (SIDEWAYS) for PRINT Script Command!"},
      {"PR SIDEWAYS", true, "ERROR: Invalid Operand (SIDEWAYS) for PR Script Command!"},
      {"frobnicate now", true, "ERROR: Invalid Script Command (FROBNICATE) Ignored!"},
  };
  for (const Case& c : cases) {
    // Cleared for each row, so a status left by an earlier line cannot satisfy this one.
    h->view.events.clear();
    EXPECT_EQ(in().executeLine(c.line), c.result) << c.line;
    bool shown = false;
    for (const auto& e : h->view.events) shown = shown || (e.kind == "status" && e.text == c.status);
    // An empty status in the table accepts whatever was shown.
    EXPECT_TRUE(shown || !*c.status) << c.line;
  }
  // These two stand outside the table because they end the script: after them the interpreter
  // reports itself stopped.
  EXPECT_TRUE(in().executeLine("RET"));
  EXPECT_TRUE(in().executeLine("EN"));
  EXPECT_TRUE(in().stopped());
}

// An engine given no prompter has nobody to ask: "&Cancel;&Replace" is never answered by itself, so
// OVERWRITEFILE? keeps the file (a default answer of the second button would have removed it).
TEST(NobodyToAsk, AQuestionWithoutAPrompterIsRefusedAndTheFileKept) {
  zephyn::testing::TempDir dir{"zephyn-nobody"};
  const std::string file = dir.file("KEEP.TXT");
  zephyn::testing::writeText(file, "kept");
  // Built by hand because EngineHarness installs its view as the prompter. Only the program
  // directory is filled in.
  EngineSetup setup;
  setup.config.programDirectory = dir.path();
  SessionEngine engine(std::move(setup));
  ScriptInterpreter interpreter(engine);
  EXPECT_FALSE(interpreter.executeLine("OVERWRITEFILE? " + file + " Replace it?"));
  EXPECT_EQ(zephyn::testing::readText(file), "kept");
}
