// template_variables_test.cpp: substituting "&&" variables: exact case, unknown words, repeats, control characters.
#include "zephyn/builder/template_variables.h"

#include <gtest/gtest.h>

#include <set>

namespace zephyn::builder {
namespace {

// Checks the replacement of "&&" names in template lines by values, and the quoting that
// substituteScriptLine adds for names holding a blank. The tests fill a VariableValues first and
// then compare whole lines, mostly from tables of input and expected text. The values set here
// serve the test of exact names; the other tests set their own, so a change here leaves them
// alone.
VariableValues sample() {
  VariableValues v;
  v.set(Variable::ForumName, "WRITERS");
  v.set(Variable::DownloadCount, "12");
  v.set(Variable::SysMessagePath, "C:\\MSG\\");
  v.set(Variable::MessagePath, "D:\\FORUM\\");
  v.set(Variable::Library, "&&LIBRARY");  // a value holding its own name is inserted once
  v.set(Variable::UserName, "&&FORUMNAME");  // substituted later in table order: replaced as well
  return v;
}

TEST(TemplateVariables, ANameWithABlankIsQuotedForTheScriptToReadItWhole) {
  VariableValues v;
  v.set(Variable::ForumName, "WRITERS");
  // This path and the download path hold a blank and the control path does not, so the cases show
  // both outcomes.
  v.set(Variable::MessagePath, "/home/pat/My Files/");
  v.set(Variable::ControlPath, "/home/pat/ctl/");
  v.set(Variable::DownloadPath, "/home/pat/My Downloads/");
  v.set(Variable::DownloadFile, "STYLE.TXT");
  v.set(Variable::DownloadUploader, "76701,250");
  // Holds a blank too, yet "IF NAME" expects it without quotes: the blank alone does not bring
  // them, the place in the command counts as well.
  v.set(Variable::UserName, "Pat Example");
  struct Case {
    std::string line, expected;
  };
  // The quotes go around the whole word after substitution, including its literal tail: path,
  // WRITERS and ".SND" end up inside one pair. "&DATE" has a single ampersand and passes through.
  const Case cases[] = {
      {"@@COPYFILE &&MESSAGEPATH&&FORUMNAME.SND &&MESSAGEPATH&&FORUMNAME-&DATE.BAK",
       "@@COPYFILE \"/home/pat/My Files/WRITERS.SND\" \"/home/pat/My Files/WRITERS-&DATE.BAK\""},
      {"@DOWNLOAD &&DOWNLOADFILE &&DOWNLOADPATH &&DOWNLOADUPLD",
       "@DOWNLOAD STYLE.TXT \"/home/pat/My Downloads/\" 76701,250"},
      {"@ READ &&MESSAGEPATH&&FORUMNAME.MSG REA NEW", "@ READ \"/home/pat/My Files/WRITERS.MSG\" REA NEW"},
      {"@IF NOT FILEEXISTS &&MESSAGEPATHX", "@IF NOT FILEEXISTS \"/home/pat/My Files/X\""},
      {"SET 2 FILEEXISTS &&MESSAGEPATHX", "SET 2 FILEEXISTS \"/home/pat/My Files/X\""},
      // Words without a blank, words that are no names, and what the template quotes itself stay as they are.
      {"@KILLFILE &&CONTROLPATH&&FORUMNAME.LXR", "@KILLFILE /home/pat/ctl/WRITERS.LXR"},
      {"LOG Catalog into &&MESSAGEPATH&&FORUMNAME.LBR", "LOG Catalog into /home/pat/My Files/WRITERS.LBR"},
      {"IF NAME &&USERNAME", "IF NAME Pat Example"},
      {"; &&MESSAGEPATH in a comment", "; /home/pat/My Files/ in a comment"},
      {"KILLFILE \"&&MESSAGEPATH\"X.SND", "KILLFILE \"/home/pat/My Files/\"X.SND"},
      {"  KILLFILE   &&MESSAGEPATHX.SND  ", "  KILLFILE   \"/home/pat/My Files/X.SND\"  "},
      {"GO &&FORUMNAME", "GO WRITERS"},
  };
  for (const Case& c : cases) EXPECT_EQ(substituteScriptLine(c.line, v), c.expected) << c.line;
}

TEST(TemplateVariables, LinesAreSubstitutedByTheExactNames) {
  struct Case {
    std::string line, expected;
  };
  // A name ends where its table entry ends, not at a blank: "&&MESSAGEPATHX.MSG" is the path
  // followed by "X.MSG". Case decides as well, so "&&DOWNLOADCount" gives 12 while the form in
  // capitals stays.
  const Case cases[] = {
      {"GO &&FORUMNAME", "GO WRITERS"},
      {"GO &&forumname", "GO &&forumname"},
      {"ECHO &&FOO and &&FORUMNAME", "ECHO &&FOO and WRITERS"},
      {"&&FORUMNAME/&&FORUMNAME", "WRITERS/WRITERS"},
      {"N=&&DOWNLOADCount", "N=12"},
      {"N=&&DOWNLOADCOUNT", "N=&&DOWNLOADCOUNT"},
      {"&&SYSMESSAGEPATHMAIL.MSG &&MESSAGEPATHX.MSG", "C:\\MSG\\MAIL.MSG D:\\FORUM\\X.MSG"},
      {"LIB &&LIBRARY", "LIB &&LIBRARY"},
      {"NAME &&USERNAME", "NAME WRITERS"},
      {"no variables & one ampersand", "no variables & one ampersand"},
  };
  VariableValues v = sample();
  for (const Case& c : cases) EXPECT_EQ(substituteVariables(c.line, v), c.expected) << c.line;
}

TEST(TemplateVariables, ValuesCannotEndTheLine) {
  VariableValues v;
  // The length 18 is given because the NUL would otherwise end the string after LOGOFF. The
  // literal is split after \x7f since the "e" of "end" would be read as another hex digit.
  v.set(Variable::DownloadTitle, std::string("Nice\r\nLOGOFF\x00\x1f\x7f" "end", 18));
  // Each control character becomes one blank: two for CR LF, three for the codes 00, 1F and 7F.
  EXPECT_EQ(v.get(Variable::DownloadTitle), "Nice  LOGOFF   end");
  // A line end in a title would otherwise make LOGOFF a command line of its own.
  EXPECT_EQ(substituteVariables("ECHO &&DOWNLOADTITLE", v).find_first_of("\r\n"), std::string::npos);
  v.set(Variable::DownloadTitle, std::string("a\0b", 3));
  EXPECT_EQ(substituteVariables("ECHO &&DOWNLOADTITLE", v), "ECHO a b");
}

TEST(TemplateVariables, TheTableHasThirtyThreeDistinctNames) {
  std::set<std::string_view> names;
  // The set drops repeats, so its size equals kVariableCount only when no two names are the same.
  for (size_t i = 0; i < kVariableCount; ++i) names.insert(variableName(static_cast<Variable>(i)));
  EXPECT_EQ(names.size(), kVariableCount);
  EXPECT_EQ(variableName(Variable::UserId), "&&USERID");
  EXPECT_EQ(variableName(Variable::SysScriptPath), "&&SYSSCRIPTPATH");
}

}  // namespace
}  // namespace zephyn::builder
