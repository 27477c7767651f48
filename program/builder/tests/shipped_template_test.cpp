// shipped_template_test.cpp: the template shipped in demo/ builds a script of valid commands for every button.
#include "builder_harness.h"
#include "script_lines.h"
#include "zephyn/store/download_marks.h"
#include "zephyn/store/scan_list.h"
#include "zephyn/store/search_patterns.h"
#include "zephyn/store/thread_selections.h"


namespace zephyn::testing {
namespace {

namespace b = builder;

// Points at the template in the source tree, so these tests read the file as it is shipped and not
// the short sections.tpl the harness sets by default.
const std::string kShippedTemplate = std::string(ZEPHYN_SOURCE_DIR) + "/demo/Zephyn.TPL";

// Runs the builder over the shipped template with four forums that have something for every action
// to do. If an outbox, mark or pattern were absent, its step would drop out silently and its
// sections would go unchecked.
class ShippedTemplateTest : public BuilderTest {
 protected:
  void SetUp() override {
    setup.templatePath = kShippedTemplate;
    setup.settings.readMailOption = "Always";
    setup.settings.sendMailOption = "Always";
    for (std::string name : {"WRITERS", "GARDEN", "PCTECH", "ASTRO"}) {
      b::ForumDefinition& f = forum(name);
      f.readSections = "ALL";
      f.scanSections = "1,3";
      f.messageReset = "SCAN";
      b::ForumFiles files = forums.files(name);
      writeText(files.outbox, "\r\n~X\tCompose\t1\t0\t0\t1\t03-01-1995\t10:00:00\tHi\tSysop\tPat\t \t\r\nText\r\n");
      ASSERT_FALSE(store::writeThreadMarks(files.threadMarks, {{1, 1201}}));
      const std::string catalog = "[70000,100]   Lib: 2\r\nGRAPH.ZIP/Bin  Bytes: 2048, Count: 12, 07-Feb-92\r\n"
                                  "   Title   : Chart\r\nBOOK.ZIP 3 12K 02-Mar-92 A book\r\n";
      writeText(files.catalog, catalog);
      // Marks both catalog entries, counted from 1: the first stands at 1, and BOOK, at offset 92,
      // gets 93. The two are written in different layouts, so both ways of reading an entry are
      // used.
      ASSERT_FALSE(store::writeDownloadMarks(files.downloadMarks, {1, uint32_t(catalog.find("BOOK") + 1)}));
      // The name is left at its default, while the scan list below asks for "All Files"; the two
      // must agree or no scan is built.
      store::SearchPattern p;
      p.created = 1;
      p.age = 7;
      p.keywords = "charts";
      ASSERT_FALSE(store::writePattern(files.patterns, p));
      ASSERT_FALSE(store::writeScanList(files.scanList, {"All Files"}));
    }
  }

  void expectValid(const std::string& script) { expectValidScript(script); }
};

// A section that is not there does not fail a build, it only leaves an "UNKNOWN FUNCTION" comment
// line in the script. Looking up each name directly catches a misspelt header, also for sections
// that only some option words call for.
TEST_F(ShippedTemplateTest, EverySectionTheProgramNamesIsThere) {
  b::TemplateFile t;
  ASSERT_EQ(t.open(kShippedTemplate), b::TemplateStatus::Ok);
  for (const char* name :
       {"PROLOG", "EPILOG", "READ MAIL", "SEND MAIL", "APPEND MAIL OUTBOX", "OVERWRITE MAIL OUTBOX", "GO FORUM",
        "JOIN FORUM", "SET FORUM DEFAULTS", "UPDATE FORUM SECTIONS", "READ FORUM ANNOUNCEMENTS", "GO MESSAGES",
        "READ WAITING FORUM MESSAGES", "READ NEW FORUM MESSAGES", "QUICKSCAN FORUM MESSAGE HEADERS",
        "READ FORUM MESSAGES", "RESET READ FORUM MESSAGES", "SEND FORUM MESSAGE", "APPEND MESSAGE OUTBOX",
        "OVERWRITE MESSAGE OUTBOX", "SET HIGH MESSAGE CountER", "GO LIB", "APPEND CATALOG", "OVERWRITE CATALOG",
        "FULL CATALOG SCAN", "SHORT CATALOG SCAN", "RESET SCAN CATALOG", "DOWNLOAD FILES", "RESET DOWNLOAD FILES",
        "UPLOAD FILES"})
    EXPECT_TRUE(t.section(name)) << name;
}

// Two runs are needed because the option words pick one section or the other: the first uses the
// append sections and a full scan, the second the overwrite sections and the short scan.
TEST_F(ShippedTemplateTest, ActionsWithEveryActionBuildValidCommands) {
  std::string script = run({{b::kForumActions, "WRITERS", 0x0FFF}, {b::kForumActions, "GARDEN", 0x0FFF}});
  expectValid(script);
  // BOOK's entry carries no number in brackets, so the command has to end right after the
  // directory, with no stray operand or blank.
  EXPECT_NE(script.find("@DOWNLOAD BOOK.ZIP /zephyn\\\r\n"), std::string::npos) << script;
  setup.settings.keepMailOutBox = "Overwrite";
  setup.settings.keepMsgOutBox = "OVERWRITE";
  ASSERT_FALSE(store::setCatalogCaptureMode(forums.files("PCTECH").patterns, "Overwrite"));
  store::SearchPattern shortScan;
  shortScan.created = 1;
  shortScan.scanType = "Short";
  ASSERT_FALSE(store::writePattern(forums.files("PCTECH").patterns, shortScan));
  expectValid(run({{b::kForumActions, "PCTECH", 0x0FFF}, {b::kForumActions, "ASTRO", b::kJoin | b::kSections}}));
}

TEST_F(ShippedTemplateTest, MessagesAndMailBuildValidCommands) {
  expectValid(run({{b::kForumMessages, "WRITERS", b::kMessageActions}, {b::kForumMessages, "ASTRO", b::kMessageActions}}));
  // Switched from Always because the mail part writes its lines only for "Only".
  setup.settings.readMailOption = "Only";
  setup.settings.sendMailOption = "Only";
  std::string mail = run({{b::kMailPart, "", 0}, {b::kPrologOnly, "", 0}});
  expectValid(mail);
  EXPECT_NE(mail.find("READMAIL /zephyn\\MAIL.MSG\r\n"), std::string::npos) << mail;
  EXPECT_NE(mail.find("SENDMAIL /zephyn\\MAIL.SND\r\n"), std::string::npos) << mail;
  // The CR LF in front makes sure LOGOFF stands on a line of its own, so that a session for mail
  // alone also ends the connection.
  EXPECT_NE(mail.find("\r\nLOGOFF\r\n"), std::string::npos) << mail;
}

}  // namespace
}  // namespace zephyn::testing
