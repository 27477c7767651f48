// search_window_core_test.cpp: the search window's core on a small program directory: the index made on
// opening, hits with their counts and targets, a damaged index rebuilt with a word, a bad query explained.
#include "library_fixture.h"
#include "temp_dir.h"
#include "zephyn/search/search_window_core.h"

namespace zephyn::testing {
namespace {

using search::HitTarget;
using search::SearchWindowCore;

// Lays out a program directory with its INI files and one capture of each kind, so that refresh
// has to find the sources by itself. The message and mail captures are copies of the library's
// test data.
class SearchWindowCoreTest : public LibraryTest {
 protected:
  TempDir home;
  void SetUp() override {
    LibraryTest::SetUp();
    writeText(home.file("Zephyn.INI"), "[User Profile]\r\nFLAGS=YYYYYY\r\n");
    writeText(home.file("FORUMS.INI"), "[WRITERS]\r\nTitle=Writers\r\n");
    writeText(home.file("WRITERS.MSG"), readText(std::string(ZEPHYN_SOURCE_DIR) + "/library/tests/data/messages/forum.cap"));
    writeText(home.file("MAIL.MSG"), readText(std::string(ZEPHYN_SOURCE_DIR) + "/library/tests/data/messages/mail.cap"));
    // A single short-form line, so the entry's position is 1, which the target test checks.
    writeText(home.file("WRITERS.LBR"), "NOTES.TXT 2 12K 02-Mar-92 Printer notes\r\n");
  }
};

// The first refresh creates the index, and that must leave no text for the user, since a new index
// is not a damaged one.
TEST_F(SearchWindowCoreTest, OpeningIndexesAndAHitSaysWhichWindowOpensWhere) {
  SearchWindowCore core(home.path());
  search::UpdateReport report = core.refresh();
  EXPECT_EQ(report.filesRead, 3);
  EXPECT_EQ(core.refreshText(), "");
  ASSERT_TRUE(core.run("printer"));
  ASSERT_GE(core.hits().size(), 2u);
  // Without the "the best" part the total equals the hits held, so the list was not cut.
  EXPECT_EQ(core.countText(), std::to_string(core.hits().size()) + " found");
  bool sawCatalog = false, sawMessage = false;
  for (size_t i = 0; i < core.hits().size(); ++i) {
    HitTarget t = core.target(i);
    if (t.window == HitTarget::Window::Catalog) {
      sawCatalog = true;
      EXPECT_EQ(t.file, home.file("WRITERS.LBR"));
      EXPECT_EQ(t.position, 1u);
    } else {
      sawMessage = true;
      EXPECT_EQ(t.file, home.file("WRITERS.MSG"));
      // The position is 1-based, so one is taken off to reach the "#: " that starts the message.
      EXPECT_EQ(readText(t.file).substr(t.position - 1, 3), "#: ");
    }
  }
  EXPECT_TRUE(sawCatalog && sawMessage);
  // A valid query without hits is still a success: run returns true and only the count text tells.
  EXPECT_TRUE(core.run("zeppelin"));
  EXPECT_EQ(core.countText(), "Nothing found");
}

// A failed query leaves no hits, and countText gives the error in place of a count.
TEST_F(SearchWindowCoreTest, ABadQueryIsExplainedAndADamagedIndexRebuiltWithAWord) {
  {
    SearchWindowCore core(home.path());
    core.refresh();
    EXPECT_FALSE(core.run("printer OR"));
    EXPECT_NE(core.countText().find("cannot be read"), std::string::npos) << core.countText();
    EXPECT_TRUE(core.hits().empty());
  }
  // The first core went out of scope above, so its database is closed before the text replaces it.
  writeText(home.file("SEARCH.DB"), "this is not a database, whatever it once was");
  // A log left by the old database must not be found beside the new file.
  std::remove(home.file("SEARCH.DB-wal").c_str());
  SearchWindowCore core(home.path());
  // The damage is met when this refresh opens the index. It is built again from the captures, so
  // "lunch" is found at once without a second refresh.
  core.refresh();
  EXPECT_NE(core.refreshText().find("built again"), std::string::npos) << core.refreshText();
  EXPECT_TRUE(core.run("lunch"));
  EXPECT_EQ(core.countText(), "1 found");
  EXPECT_EQ(SearchWindowCore::dateText(core.hits()[0].when), "07-Feb-92 13:59:00");
}

}  // namespace
}  // namespace zephyn::testing
