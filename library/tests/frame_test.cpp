// frame_test.cpp: the library's export table, its version text and the output-string rule.
#include "command_output.h"
#include "library_fixture.h"

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace zephyn::testing {
namespace {

// The names of the library's table, kept by hand. A new export has to be added here and to the
// header, or the two ExportTable tests fail; ZPHNSETHOST is left out and allowed for separately.
const std::set<std::string> kTableNames = {
    "WEP", "W07LOADLIST", "W20LOADCATALOG", "W30LOADLIST", "W42LOADHDRS", "W42LOADCTLS",
    "W43ANALYZESNDHDR", "W43SCANMSGS", "W43LOADIDX", "W43LOADTXT", "FASTFINDMSG", "W43PARSEID",
    "W43SUBJECT", "WCARDLISTI", "WCARDLIST", "WCARDI", "WCARD", "SORTTABLE", "SORTMSGIDX",
    "SORTVIEW", "SORTFORUMS", "PATTERNMATCH", "SECSINDAY", "HUNDSECSINDAY", "DLLVERSION",
    "SCKDTRANGE", "LCKDTRANGE", "CONVERTTIME", "CMPMDYY", "CMPMDY", "CMPDT", "CONVERTMDYY",
    "CONVERTMDY", "CONVERTDATE", "TIMESTAMP", "DISPLAYTIME", "DISPLAYMDY", "DISPLAYDATE",
    "SETLISTRANGE", "GETLISTRANGE", "SETLISTINDEX", "GETLISTINDEX", "GETCNTRLID",
    "SENDCONTROLMSG", "ISFILEMARK", "FILESTATS", "GETFILEDATE", "SETFILEDATE", "FULLPATH",
    "MAKEPATH", "SPLITPATH", "FASTFINDSTRING", "FASTFINDOPEN", "FASTFINDCLOSE", "LBSORT"};

// nm prints an address, a type letter and a name for each defined dynamic symbol. Type A, an
// absolute symbol, is skipped because it is no function. Lines with fewer than three fields are
// passed over, so a failed command gives an empty set.
std::set<std::string> exportedNames() {
  std::istringstream lines(zephyn::testing::runCommand("nm -D --defined-only " + host::defaultLibraryPath()).out);
  std::set<std::string> names;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string address, type, name;
    if (fields >> address >> type >> name && type != "A") names.insert(name);
  }
  return names;
}

// The exports the library's header declares.
std::set<std::string> declaredNames() {
  // Read from the source tree, not from an installed copy. If the file cannot be opened the set
  // stays empty, and the count check in EveryDeclaredExportIsExported fails.
  std::ifstream header(std::string(ZEPHYN_SOURCE_DIR) + "/library/include/zphnprj.h");
  std::stringstream text;
  text << header.rdbuf();
  std::string s = text.str();
  // Takes the capitals, digits and underscores directly before the first "(" after ZPHN_API. The
  // text between may not hold ";" or "(", so a match cannot run on into the next declaration.
  std::regex declaration(R"(ZPHN_API\s+[^;(]*?\b([A-Z0-9_]+)\s*\()");
  std::set<std::string> names;
  for (std::sregex_iterator it(s.begin(), s.end(), declaration), end; it != end; ++it) names.insert((*it)[1]);
  return names;
}

TEST(ExportTable, ExportsOnlyTableNamesAndTheHostHandOver) {
  std::set<std::string> exported = exportedNames();
  // Stops here when nm gave nothing, instead of reporting every name of the table as missing.
  ASSERT_FALSE(exported.empty());
  for (const std::string& name : exported)
    EXPECT_TRUE(kTableNames.count(name) || name == "ZPHNSETHOST") << "unexpected export " << name;
  for (const std::string& name : kTableNames) EXPECT_TRUE(exported.count(name)) << name << " is in the table but not exported";
  EXPECT_TRUE(exported.count("ZPHNSETHOST"));
}

TEST(ExportTable, EveryDeclaredExportIsExported) {
  std::set<std::string> exported = exportedNames();
  std::set<std::string> declared = declaredNames();
  // Each declared name is checked below to be in the table or to be ZPHNSETHOST, so equal counts
  // also prove that the header leaves none out.
  EXPECT_EQ(declared.size(), kTableNames.size() + 1) << "the header declares every export and the host hand-over";
  for (const std::string& name : declared) {
    EXPECT_TRUE(exported.count(name)) << name << " is declared but not exported";
    EXPECT_TRUE(kTableNames.count(name) || name == "ZPHNSETHOST") << name << " is not in the table";
  }
}

using Frame = LibraryTest;

TEST_F(Frame, VersionGivesTwoSeparateStringsWithTheSameText) {
  host::OwnedString a(lib().DLLVERSION());
  host::OwnedString b(lib().DLLVERSION());
  // Both strings are alive at this point, so each caller must get a handle of its own that it can
  // release without harming the other's.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a.str(), b.str());
  // rfind with start 0 can match only at the front, which makes this a prefix test; the text after
  // the comma is left open.
  EXPECT_EQ(a.str().rfind("ZPHNPRJ.DLL Version 0.92, ", 0), 0u);
  EXPECT_EQ(host::runtime().strings.length(a.get()), a.str().size());
}

TEST_F(Frame, UnloadReportsSuccess) { EXPECT_EQ(lib().WEP(0), 1); }

TEST_F(Frame, StringsMadeByTheLibraryStayValidAfterUse) {
  // Held as a bare handle, so the test must release it itself at the end. The string belongs to
  // the host and has to outlive the library's WEP call in between.
  HostString raw = lib().DLLVERSION();
  std::string before = host::runtime().strings.str(raw);
  lib().WEP(1);
  EXPECT_EQ(host::runtime().strings.str(raw), before);
  host::runtime().strings.release(raw);
}

}  // namespace
}  // namespace zephyn::testing
