// desktop_rules_test.cpp: the rules the desktop windows forward to: key strings, the file-name dialog's
// specification and checks, the password's second entry, the main window's options and fax coordination.
#include "zephyn/shell/dialog_keys.h"
#include "zephyn/shell/fax_coordination.h"
#include "zephyn/shell/file_choice.h"
#include "zephyn/shell/key_string.h"
#include "zephyn/shell/main_window_options.h"
#include "zephyn/shell/password_entry.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/scripted_prompter.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <deque>

namespace zephyn::shell {
namespace {

// The modifiers go in the order alt, ctrl, shift; the empty second member marks a stroke that has
// a character and no key name.
KeyStroke ch(char c, bool alt = false, bool ctrl = false, bool shift = false) { return {c, {}, alt, ctrl, shift}; }
// A named key carries character 0 and its name in capitals, which is how the parser reports it
// even for "{f4}".
KeyStroke named(const char* n, bool alt = false) { return {0, n, alt, false, false}; }

// Each row pairs a key string with the strokes it must give. A prefix (% for alt, ^ for ctrl, +
// for shift) holds for the next key alone, so "%FE" is Alt+F and then a plain E; parentheses
// spread it over a group, as in "+(ab)c", where c is unshifted again.
TEST(KeyString, ReadsTheNotation) {
  struct Case {
    const char* keys;
    std::vector<KeyStroke> strokes;
  };
  // Braces hold a key name in either case, a name with a repeat count, or one special character to
  // be typed literally; ~ is short for {ENTER}.
  const Case cases[] = {
      {"%FE", {ch('F', true), ch('E')}},
      {"^n+a", {ch('n', false, true), ch('a', false, false, true)}},
      {"{ENTER}~", {named("ENTER"), named("ENTER")}},
      {"%{f4}", {named("F4", true)}},
      {"{TAB 3}", {named("TAB"), named("TAB"), named("TAB")}},
      {"{%}{{}{}}", {ch('%'), ch('{'), ch('}')}},
      {"+(ab)c", {ch('a', false, false, true), ch('b', false, false, true), ch('c')}},
      // What cannot be read is typed as it stands, never dropped nor pressed as something else.
      {"a{NOSUCH}", {ch('a'), ch('{'), ch('N'), ch('O'), ch('S'), ch('U'), ch('C'), ch('H'), ch('}')}},
      {"{ENTER", {ch('{'), ch('E'), ch('N'), ch('T'), ch('E'), ch('R')}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseKeyString(c.keys), c.strokes) << c.keys;
  // A repeat count is capped: 100000 presses are asked for and 256 strokes come back.
  EXPECT_EQ(parseKeyString("{x 100000}").size(), 256u);
}

TEST(KeyString, ScriptOptionTypesTheNameAsItIs) {
  // The name sits between the menu keys %FE and the closing %O. Its +, ~, ( and ) are put in
  // braces, or the parser would take them for shift, Enter and grouping.
  EXPECT_EQ(scriptKeys("/tmp/A+B~(1).SCR"), "%FE/tmp/A{+}B{~}{(}1{)}.SCR%O");
  // An unescaped % here would turn the b after it into an Alt stroke and lose a character of the
  // name.
  const std::vector<KeyStroke> strokes = parseKeyString(scriptKeys("/x/a%b.scr"));
  std::string typed;
  // Skips the two strokes of %FE at the front and the one of %O at the end, leaving just the name.
  // Writing i + 1 < size() avoids subtracting from an unsigned size.
  for (size_t i = 2; i + 1 < strokes.size(); ++i) typed += strokes[i].character;
  EXPECT_EQ(typed, "/x/a%b.scr");
  EXPECT_EQ(strokes.back(), ch('O', true));
}

// The text after the last slash or backslash is the pattern and the text before it the directory.
// The default extension serves only the empty specification: "MSG" becomes "MSG.*" although ".SCR"
// was offered.
TEST(FileChoice, SpecificationRules) {
  struct Case {
    const char *spec, *ext, *dir, *pattern;
  };
  // Whichever half of the pattern is missing becomes a star: ".CFG" gives "*.CFG" and "X." gives
  // "X.*".
  const Case cases[] = {
      {"", ".SCR", "", "*.SCR"}, {"*", ".SCR", "", "*.*"},         {"MSG", ".SCR", "", "MSG.*"},
      {".CFG", "", "", "*.CFG"},  {"/home/a/*.BTN", "", "/home/a", "*.BTN"}, {"C:\\ZEPHYN\\X.", "", "C:\\ZEPHYN", "X.*"},
  };
  for (const Case& c : cases) {
    FileSpecification s = splitFileSpecification(c.spec, c.ext);
    EXPECT_EQ(s.directory, c.dir) << c.spec;
    EXPECT_EQ(s.pattern, c.pattern) << c.spec;
  }
}

// The last argument tells the check whether the file exists, so no file is needed on disk. Each
// p.answer() supplies the button for the question that follows, and questions().back() is then
// that question.
TEST(FileChoice, ModesAskBeforeLosingOrMissingAFile) {
  ScriptedPrompter p;
  EXPECT_EQ(checkChosenFile(p, "/x/new.cfg", FileMode::Open, true).action, FileVerdict::Take);
  p.answer("&Ok");
  EXPECT_EQ(checkChosenFile(p, "/x/gone.cfg", FileMode::Open, false).action, FileVerdict::ChooseAgain);
  EXPECT_EQ(p.questions().back().title, "FILE NOT FOUND!");
  // The name is shown in capitals: 11 characters of path, two line breaks and the first letter of
  // the text make 14.
  EXPECT_EQ(p.questions().back().message.substr(0, 14), "/X/GONE.CFG\n\nT");
  p.answer("&Cancel");
  EXPECT_EQ(checkChosenFile(p, "/x/a.txt", FileMode::SaveNew, true).action, FileVerdict::Cancel);
  EXPECT_EQ(p.questions().back().buttons, "&Cancel;&Replace");
  p.answer("&Append");
  FileVerdict v = checkChosenFile(p, "/x/a.txt", FileMode::SaveOrAppend, true);
  EXPECT_EQ(v.action, FileVerdict::Take);
  // Take alone does not tell appending from replacing; the caller has to look at append as well.
  EXPECT_TRUE(v.append);
  EXPECT_NE(p.questions().back().message.find("APPEND to add on to the file,"), std::string::npos);
  // With no file of that name there is nothing to lose, and no answer is supplied for a question.
  EXPECT_EQ(checkChosenFile(p, "/x/b.txt", FileMode::SaveNew, false).action, FileVerdict::Take);
  p.answer("&Replace");
  EXPECT_EQ(askSaveMode(p), SaveMode::Replace);
  EXPECT_EQ(p.questions().back().title, "SAVE DATA?");
}

// The strings sent are in the key-string notation, so "%O" is Alt+O and "%C" is Alt+C. An empty
// string means that nothing is sent in place of the key: a command button keeps its own Enter, and
// a multi-line field keeps both keys.
TEST(DialogKeys, EnterIsOkAndEscapeIsCancelOutsideMultiLineFields) {
  using F = DialogFocus;
  using K = DialogKey;
  struct Case {
    K key;
    F focus;
    std::string_view sent;
  };
  const Case cases[] = {
      {K::Enter, F::Other, "%O"},          {K::Escape, F::Other, "%C"},
      {K::Enter, F::CommandButton, ""},    {K::Escape, F::CommandButton, "%C"},
      {K::Enter, F::MultiLineText, ""},    {K::Escape, F::MultiLineText, ""},
      {K::Other, F::Other, ""},            {K::Other, F::CommandButton, ""},
  };
  // The enum values are cast to int so that a failing row can be told by its two numbers.
  for (const Case& c : cases)
    EXPECT_EQ(filterDialogKey(c.key, c.focus), c.sent) << static_cast<int>(c.key) << " " << static_cast<int>(c.focus);
}

// The result is true only if the first two arguments differ and the third is false; the last case
// differs but is held, so no keystroke is due.
TEST(DialogKeys, InsertKeystrokeOnlyWhenTheToggleDiffersAndIsNotHeld) {
  EXPECT_TRUE(insertKeystrokeNeeded(false, true, false));
  EXPECT_TRUE(insertKeystrokeNeeded(true, false, false));
  EXPECT_FALSE(insertKeystrokeNeeded(true, true, false));
  EXPECT_FALSE(insertKeystrokeNeeded(false, true, true));
}

// A typed name that leads into a folder that is not there, or through a file, is a bad path; the
// dialog stays open after the message.
TEST(FileChoice, FoldersThatCannotBeListedAreRefused) {
  testing::TempDir dir;
  const std::string home = dir.path();
  // One plain file and one subfolder are enough to tell a folder, a file and a missing name apart
  // below.
  testing::writeText(home + "/A.SCR", "x");
  std::filesystem::create_directory(home + "/SUB");
  // A bare name that is no folder belongs to the current one, while "SUB" exists as a folder and
  // is entered.
  EXPECT_EQ(typedFolder("X.SCR", home), home);
  EXPECT_EQ(typedFolder("SUB", home), home + "/SUB");
  // The part before the slash is taken as a folder without asking whether it exists; folderState()
  // finds that out afterwards.
  EXPECT_EQ(typedFolder("NOSUCH/X.SCR", home), home + "/NOSUCH");
  // An absolute path is not joined to home and keeps its trailing slash.
  EXPECT_EQ(typedFolder("/elsewhere/", home), "/elsewhere/");
  EXPECT_EQ(folderState(home), FolderState::Readable);
  EXPECT_EQ(folderState(home + "/NOSUCH"), FolderState::Missing);
  EXPECT_EQ(folderState(home + "/A.SCR"), FolderState::Missing);  // a file is no folder
  ScriptedPrompter p;
  // True means that the folder was refused and a message shown; a readable folder gives false and
  // asks nothing.
  EXPECT_FALSE(refuseFolder(p, FolderState::Readable));
  EXPECT_TRUE(p.questions().empty());
  EXPECT_TRUE(refuseFolder(p, FolderState::Missing));
  EXPECT_EQ(p.questions().back().title, "Path Error!");
  EXPECT_EQ(p.questions().back().message, "Invalid path specified");
  // The state is passed in directly, so this message is tested without having to make a folder
  // unreadable.
  EXPECT_TRUE(refuseFolder(p, FolderState::Unreadable));
  EXPECT_EQ(p.questions().back().title, "Disk Error!");
  EXPECT_EQ(p.questions().back().message, "Invalid Drive or Drive Not Ready");
  EXPECT_EQ(p.questions().back().buttons, "&Ok");
}

// The object remembers whether the second field is already showing, so the same call means
// different things by turns. The first press only asks for the second entry, the next one
// compares, and a mismatch puts it back to the first press.
TEST(PasswordEntry, SecondPressComparesAndAMismatchStartsOver) {
  ScriptedPrompter p;
  PasswordEntry e;
  EXPECT_EQ(e.ok(p, "abc", ""), PasswordEntry::Step::ShowVerification);
  EXPECT_EQ(e.ok(p, "abc", "abd"), PasswordEntry::Step::Mismatch);
  // One question after two presses: asking for the second entry shows no message, the mismatch
  // does.
  ASSERT_EQ(p.questions().size(), 1u);
  EXPECT_EQ(p.questions()[0].title, "Password Incorrect!");
  // If the mismatch had not reset the state, "xyz" would be compared with the empty second entry
  // here.
  EXPECT_EQ(e.ok(p, "xyz", ""), PasswordEntry::Step::ShowVerification);
  EXPECT_EQ(e.ok(p, "xyz", "xyz"), PasswordEntry::Step::Accept);
}

TEST(MainWindowOptions, CommandLineOverridesAndExitWritesBack) {
  testing::TempDir dir;
  // Raw stored values: 1 is the order by name, 9 lies beyond the last button-bar position, and the
  // leading @ stands for the opening bracket of a built-in view.
  testing::writeText(dir.file("Zephyn.INI"), "[Pgm Options]\nProcessOption=For&um\nViewSortOrder=1\n"
                                             "CurrentView=@Forums...NO Actions\n[User Buttons]\nW11PositionGrid=9\n");
  ProgramSettings settings(dir.path());
  MainWindowOptions o = readMainWindowOptions(settings);
  EXPECT_EQ(o.scope, Scope::Forum);
  EXPECT_EQ(o.order, ForumOrder::ByName);
  EXPECT_EQ(o.position, ButtonBarPosition::Right);  // clamped into 0..3
  CommandLine line;
  line.scope = "view";
  line.view = "MY VIEW";
  applyCommandLine(o, line);
  EXPECT_EQ(o.scope, Scope::View);
  EXPECT_EQ(o.currentView, "MY VIEW");
  line.scope = "everything";  // not a scope: the stored one stays
  // Set by hand, because the earlier command line left View here and a kept Forum could not be
  // seen otherwise.
  o.scope = Scope::Forum;
  applyCommandLine(o, line);
  EXPECT_EQ(o.scope, Scope::Forum);
  // The view to store is the last argument, not o.currentView, which holds "MY VIEW" by now. The
  // result is an error, so false means it was saved.
  ASSERT_FALSE(saveMainWindowOptions(settings, o, "[Forums...Pending Offline]"));
  EXPECT_EQ(settings.readProgramOption("CurrentView"), "@Forums...Pending Offline");
  EXPECT_EQ(settings.readProgramOption("ProcessOption"), "For&um");
}

// A fax program answering from a list, and recording each exchange.
struct ScriptedFax : FaxLink {
  // An entry without a value plays a failed exchange, while an empty string is a successful one
  // with nothing to say.
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> seen;
  // The exchange is recorded before it is answered, so a call beyond the list still shows in seen.
  std::optional<std::string> exchange(const FaxExchange& e, int timeoutTenths) override {
    seen.push_back(e.operation + "|" + e.application + "|" + e.topic + "|" + e.item + "|" + e.command + "@" +
                   std::to_string(timeoutTenths));
    // An empty answer rather than no value: extra calls succeed here, and only the size of seen
    // gives them away.
    if (answers.empty()) return std::string();
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

// An exchange is written as operation|application|topic|item|command. In busy, idle and active the
// bar separates alternative texts to look for in the status answer.
FaxSettings faxOn() {
  FaxSettings f;
  f.check = true;
  // The stray blanks and small letters are cleaned by parsing, except in the item: this one is
  // sent as "REQUEST|FAXAPP|STATUS| State |".
  f.status = " request | faxapp | status| State |";
  f.disable = "execute|faxapp|control||[pause]";
  f.enable = "execute|faxapp|control||[resume]";
  f.busy = "BUSY|SENDING";
  f.idle = "IDLE";
  f.active = "ACTIVE";
  return f;
}

// The fields are trimmed and put in capitals, but the item keeps its blanks and case; a sixth
// field is ignored.
TEST(FaxCoordination, ExchangeFieldsAndAnswers) {
  FaxExchange e = parseFaxExchange(" poke | app |topic| Item x |run it|extra");
  EXPECT_EQ(e.operation, "POKE");
  EXPECT_EQ(e.application, "APP");
  EXPECT_EQ(e.topic, "TOPIC");
  EXPECT_EQ(e.item, " Item x ");
  EXPECT_EQ(e.command, "RUN IT");
  // The match ignores case and accepts a word anywhere in the answer.
  EXPECT_TRUE(faxAnswerMatches("sending page 2", "BUSY|SENDING"));
  EXPECT_FALSE(faxAnswerMatches("idle", "BUSY|SENDING"));
  // "|" holds nothing but empty alternatives, and these must not match, or every answer would
  // count as busy.
  EXPECT_FALSE(faxAnswerMatches("anything", "|"));
}

TEST(FaxCoordination, ReleasesThePortAndGivesItBack) {
  ScriptedFax fax;
  // Answers in call order: status before the session, pause, status after it, resume. READY
  // matches none of the busy, idle and active words.
  fax.answers = {std::string("READY"), std::string(), std::string("READY"), std::string()};
  ScriptedPrompter p;
  // The callable does nothing and returns at once, so the coordinator spends no time in it.
  FaxCoordinator c(faxOn(), fax, [](int) {}, 0);
  ASSERT_TRUE(c.beforeSession(p));
  EXPECT_TRUE(c.released());
  c.afterSession();
  ASSERT_EQ(fax.seen.size(), 4u);
  // The number after @ is the timeout in tenths of a second: 50 is five seconds.
  EXPECT_EQ(fax.seen[0], "REQUEST|FAXAPP|STATUS| State |@50");
  EXPECT_EQ(fax.seen[1], "EXECUTE|FAXAPP|CONTROL||[PAUSE]@50");
  EXPECT_EQ(fax.seen[3], "EXECUTE|FAXAPP|CONTROL||[RESUME]@50");
  EXPECT_TRUE(p.questions().empty());
}

TEST(FaxCoordination, BusyStopsTheSessionAfterTheAttempts) {
  ScriptedFax fax;
  // As many busy answers as attempts allowed. A fourth exchange would get the empty answer and
  // make seen one longer.
  for (int i = 0; i < 3; ++i) fax.answers.push_back(std::string("BUSY"));
  ScriptedPrompter p;
  FaxSettings f = faxOn();
  f.busyAttempts = 3;
  FaxCoordinator c(f, fax, [](int) {}, 0);
  EXPECT_FALSE(c.beforeSession(p));
  EXPECT_EQ(fax.seen.size(), 3u);
  ASSERT_EQ(p.questions().size(), 1u);
  EXPECT_EQ(p.questions()[0].title, "FAX SOFTWARE USING COM PORT");
}

TEST(FaxCoordination, FailedOrIdleStatusLeavesTheSoftwareAlone) {
  // Two ways to leave the port alone: no value is a failed status request, and "idle now" matches
  // IDLE.
  for (std::optional<std::string> answer : {std::optional<std::string>(), std::optional<std::string>("idle now")}) {
    ScriptedFax fax;
    fax.answers = {answer};
    ScriptedPrompter p;
    std::vector<std::string> debug;
    FaxCoordinator c(faxOn(), fax, [](int) {}, 0);
    // The lambda holds debug by reference, so debug is declared before the coordinator and
    // outlives it.
    c.debug = [&](const std::string& l) { debug.push_back(l); };
    EXPECT_TRUE(c.beforeSession(p));
    EXPECT_FALSE(c.released());
    c.afterSession();
    // One status request is the whole traffic: since nothing was released, afterSession() neither
    // asks again nor resumes.
    EXPECT_EQ(fax.seen.size(), 1u);
    // A failed request leaves one debug line, an idle answer none; neither one bothers the user.
    EXPECT_EQ(debug.size(), answer ? 0u : 1u);
    EXPECT_TRUE(p.questions().empty());
  }
}

TEST(FaxCoordination, AfterTheSessionAnActiveOrBusySoftwareIsNotResumed) {
  ScriptedFax fax;
  // The third answer is the status after the session. It contains ACTIVE, so the resume command
  // that would be the fourth exchange is not sent.
  fax.answers = {std::string("READY"), std::string(), std::string("ACTIVE: receiving")};
  ScriptedPrompter p;
  FaxCoordinator c(faxOn(), fax, [](int) {}, 0);
  ASSERT_TRUE(c.beforeSession(p));
  c.afterSession();
  EXPECT_EQ(fax.seen.size(), 3u);
}

}  // namespace
}  // namespace zephyn::shell
