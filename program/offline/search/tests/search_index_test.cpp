// search_index_test.cpp: indexing captures, following them as they grow, lose messages and are purged,
// rebuilding a damaged index, and queries with their filters through bound values only.
#include "library_fixture.h"
#include "temp_dir.h"
#include "zephyn/search/search_index.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <fstream>

namespace zephyn::testing {
namespace {

using search::CaptureSource;
using search::EntryKind;
using search::SearchHit;
using search::SearchIndex;
using search::SearchRequest;

// The leading line break makes the marker start on a line of its own when it is appended to a
// capture. Date and time are fixed.
std::string marker(const std::string& activity, const std::string& forum) {
  return "\r\n<1BOF;ZPHN100;" + activity + ";07-Feb-92;14:05:38;" + forum + ">\r\n\r\n";
}

// The time is fixed at 10:00:00, so messages differ in time only by the date passed in.
std::string forumMessage(int number, int section, const std::string& date, const std::string& subject,
                         const std::string& from, const std::string& to, const std::string& body) {
  return "#: " + std::to_string(number) + " S" + std::to_string(section) + "/General\r\n" + date + "  10:00:00\r\n" +
         "Sb: " + subject + "\r\nFm: " + from + "\r\nTo: " + to + "\r\n\r\n" + body + "\r\n\r\n";
}

std::string mailMessage(const std::string& date, const std::string& from, const std::string& subject,
                        const std::string& body) {
  return "Date: " + date + "  13:59 EST\r\nFrom: " + from + "\r\nSubj: " + subject + "\r\n\r\n" + body + "\r\n\r\n";
}

// Two entries in the two catalog forms: a long one that starts at its "[" line and carries title,
// keywords and description, and a short one that is a single line.
const std::string kCatalog =
    "[70000,100]   Lib: 3\r\n"
    "GRAPH.ZIP/Bin  Bytes: 2048, Count: 12, 07-Feb-92\r\n"
    "   Title   : Chart program\r\n"
    "   Keywords: GRAPH CHART\r\n"
    "\r\n"
    "   Draws charts: bars and pies.\r\n"
    "\r\n"
    "NOTES.TXT 2 12K 02-Mar-92 Gardening notes\r\n";

// Makes a sound SQLite file with a table of its own, so that only a look at the schema can tell it
// from a search index. It returns void because ASSERT_EQ needs that.
void makeForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE notes(x); INSERT INTO notes VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Binary mode keeps the CR LF pairs as given, so that positions computed from the text match the
// bytes in the file.
void append(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

// Positions are 1-based, hence the added one. Text that is not found gives 0, because npos + 1
// wraps round, and 0 is no valid position.
uint32_t positionOf(const std::string& path, const std::string& text) {
  return static_cast<uint32_t>(readText(path).find(text) + 1);
}

// Three messages, one mail and two catalog entries make the six entries that the tests count from.
// Message 101 has "network" only in its body, and "printer" occurs in 101 and 102, which the query
// cases rely on.
class SearchIndexTest : public LibraryTest {
 protected:
  // Must stay the first of these members: the paths below are built from it, and sources from
  // those paths, in order of declaration.
  TempDir dir;
  std::string forum = dir.file("WRITERS.MSG"), mail = dir.file("MAIL.MSG"), catalog = dir.file("GARDEN.LBR");
  std::string database = dir.file("SEARCH.DB");
  std::vector<CaptureSource> sources{{"WRITERS", EntryKind::Message, forum},
                                     {"MAIL", EntryKind::Mail, mail},
                                     {"GARDEN", EntryKind::Catalog, catalog}};

  void SetUp() override {
    LibraryTest::SetUp();
    writeText(forum, marker("Read Forum Messages", "WRITERS") +
                         forumMessage(101, 4, "07-Feb-92", "Printer setup", "John Smith 765,210", "All",
                                      "My printer will not print on the network.") +
                         forumMessage(102, 4, "08-Feb-92", "#101-Printer setup", "Jane Doe 1,2", "John Smith 765,210",
                                      "Check the parallel cable first.") +
                         forumMessage(103, 2, "09-Feb-92", "Novel outlines", "Pat Writer 3,4", "All",
                                      "How do you outline a novel?"));
    writeText(mail, marker("Read Mail", "Mail") +
                        mailMessage("10-Feb-92", "Jane Doe 1,2", "Lunch", "Are we still on for lunch near the river?"));
    writeText(catalog, kCatalog);
  }

  // Leaves the other fields of the request at their defaults, so filters typed in the query text
  // are what the cases test.
  std::vector<SearchHit> find(SearchIndex& index, const std::string& query, const std::string& forumName = "") {
    SearchRequest r;
    r.query = query;
    r.forum = forumName;
    return index.search(r);
  }
};

// A hit's position must be that of the entry's first line: the "#:" line of a message, the "Date:"
// line of a mail, the "[" line of a long catalog entry and the file line of a short one.
TEST_F(SearchIndexTest, EveryKindIsFoundAtThePositionItsWindowOpens) {
  SearchIndex index(database);
  search::UpdateReport report = index.update(sources);
  EXPECT_EQ(report.filesRead, 3);
  EXPECT_EQ(report.entriesAdded, 6u);
  EXPECT_TRUE(report.skipped.empty());

  std::vector<SearchHit> hits = find(index, "parallel");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].forum, "WRITERS");
  EXPECT_EQ(hits[0].kind, EntryKind::Message);
  EXPECT_EQ(hits[0].file, forum);
  EXPECT_EQ(hits[0].position, positionOf(forum, "#: 102"));
  EXPECT_EQ(hits[0].number, 102);
  EXPECT_EQ(hits[0].section, 4);
  EXPECT_EQ(hits[0].sender, "Jane Doe 1,2");
  // The snippet encloses the matched word between the start and end marks.
  EXPECT_NE(hits[0].snippet.find(std::string(1, search::kHitStart) + "parallel" + search::kHitEnd), std::string::npos);

  hits = find(index, "lunch");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].kind, EntryKind::Mail);
  EXPECT_EQ(hits[0].position, positionOf(mail, "Date: 10-Feb-92"));

  hits = find(index, "charts");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].kind, EntryKind::Catalog);
  EXPECT_EQ(hits[0].position, positionOf(catalog, "[70000,100]"));
  // A catalog entry has no subject of its own; file name and title together stand in for it.
  EXPECT_EQ(hits[0].subject, "GRAPH.ZIP Chart program");
  EXPECT_EQ(find(index, "gardening").at(0).position, positionOf(catalog, "NOTES.TXT"));
}

// In message 101 five words stand between "printer" and "network", so NEAR with 6 finds it and
// with 2 does not. Queries made of filters alone, such as "forum:MAIL", must work without a match
// expression.
TEST_F(SearchIndexTest, ColumnFiltersForumAndDates) {
  SearchIndex index(database);
  index.update(sources);
  struct Case {
    const char* query;
    size_t hits;
  } cases[] = {
      {"printer", 2},
      {"from:jane", 2},                 // the reply and the mail
      {"from:jane forum:WRITERS", 1},
      {"to:\"John Smith\"", 1},
      {"subject:novel*", 1},
      {"novel*", 1},
      {"\"parallel cable\"", 1},
      {"\"cable parallel\"", 0},
      {"printer NOT network", 1},
      {"NEAR(printer network, 6)", 1},
      {"NEAR(printer network,2)", 0},
      {"from:765,210", 1},
      {"forum:MAIL", 1},
      {"since:08-Feb-92 until:09-Feb-92", 2},
      {"printer since:08-Feb-92", 1},
      {"until:07-Feb-92", 2},            // the first message and the catalog entry of that day
      {"forum:nosuch printer", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(find(index, c.query).size(), c.hits) << c.query;
  SearchRequest r;
  r.query = "printer";
  EXPECT_EQ(index.count(r), 2);
  // The limit shortens the list to one hit, where the count above gave both matches.
  r.limit = 1;
  EXPECT_EQ(index.search(r).size(), 1u);
}

// Both messages have the same words and so the same rank. The later date is on 104, which comes
// first in the file and has the lower number, so an order by falling number or position would fail
// here.
TEST_F(SearchIndexTest, NewestFirstAmongEqualRanks) {
  SearchIndex index(database);
  append(forum, forumMessage(104, 4, "20-Feb-92", "Same words", "A 1,1", "All", "identical text here") +
                    forumMessage(105, 4, "11-Feb-92", "Same words", "A 1,1", "All", "identical text here"));
  index.update(sources);
  std::vector<SearchHit> hits = find(index, "identical");
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].number, 104);
  EXPECT_EQ(hits[1].number, 105);
}

// The forum capture is the only one that grows. Its last message, 103, is removed and added again
// along with 110, so the count goes from 6 to 6 - 1 + 2 = 7. A further update with nothing changed
// reads no file.
TEST_F(SearchIndexTest, AnUpdateReadsOnlyWhatWasAppended) {
  SearchIndex index(database);
  index.update(sources);
  append(forum, marker("Read Forum Messages", "WRITERS") +
                    forumMessage(110, 4, "12-Feb-92", "Modems", "Sam 5,6", "All", "Which modem for fax?"));
  search::UpdateReport report = index.update(sources);
  EXPECT_EQ(report.filesRead, 1);
  EXPECT_EQ(report.filesUnchanged, 2);
  // The message read last before is read again (it may have gone on), and the new one.
  EXPECT_EQ(report.entriesAdded, 2u);
  EXPECT_EQ(report.entriesRemoved, 1u);
  EXPECT_EQ(find(index, "fax").at(0).position, positionOf(forum, "#: 110"));
  EXPECT_EQ(index.entryCount(), 7);
  EXPECT_EQ(index.update(sources).filesRead, 0);
}

// The message goes from the results although the file is rewritten at the same length, and its
// neighbours stay: 101 still answers to "printer", and five of the six entries remain.
TEST_F(SearchIndexTest, AMessageDeletedInPlaceLeavesTheResults) {
  SearchIndex index(database);
  index.update(sources);
  std::string text = readText(forum);
  size_t at = text.find("#: 102");
  // Three bytes replace three bytes, so no position moves and a check of the file's length alone
  // would not notice the change.
  text.replace(at, 3, "~D\t");
  writeText(forum, text);
  index.update(sources);
  EXPECT_TRUE(find(index, "parallel").empty());
  EXPECT_EQ(find(index, "printer").size(), 1u);
  EXPECT_EQ(index.entryCount(), 5);
}

// Message 103 moves towards the start of the file when 101 and 102 go. A row kept from before
// would open the wrong place, so the hit must carry the new position and the two others must be
// gone.
TEST_F(SearchIndexTest, APurgedFileIsReadAgainAtItsNewPositions) {
  SearchIndex index(database);
  index.update(sources);
  // A purge writes a new file without the deleted message and renames it over the old one.
  std::string purged = marker("Read Forum Messages", "WRITERS") +
                       forumMessage(103, 2, "09-Feb-92", "Novel outlines", "Pat Writer 3,4", "All",
                                    "How do you outline a novel?");
  writeText(forum + ".$$$", purged);
  std::filesystem::rename(forum + ".$$$", forum);
  index.update(sources);
  std::vector<SearchHit> hits = find(index, "outline");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].position, positionOf(forum, "#: 103"));
  EXPECT_TRUE(find(index, "printer").empty());
}

// The source is still in the list, but its file is gone. Its one mail leaves the index, 6 - 1 = 5,
// and the update goes on without an error.
TEST_F(SearchIndexTest, AMissingCaptureDropsItsRows) {
  SearchIndex index(database);
  index.update(sources);
  std::filesystem::remove(mail);
  search::UpdateReport report = index.update(sources);
  EXPECT_EQ(report.filesDropped, 1);
  EXPECT_TRUE(find(index, "lunch").empty());
  EXPECT_EQ(index.entryCount(), 5);
}

TEST_F(SearchIndexTest, ADamagedOrForeignDatabaseIsRebuilt) {
  {
    // The inner scope closes the index before its file is overwritten below.
    SearchIndex index(database);
    index.update(sources);
  }
  struct Damage {
    const char* name;
    std::function<void()> apply;
    const char* reason;
  } damages[] = {
      {"not a database", [&] { writeText(database, std::string(8192, 'x')); }, "damaged"},
      {"cut short", [&] {
         // This cuts the database that the previous turn rebuilt. The file still begins as a
         // database does, but its later pages are missing.
         std::string bytes = readText(database);
         writeText(database, bytes.substr(0, bytes.size() / 3));
       }, "damaged"},
      {"another program's database", [&] {
         // Without the removal sqlite3_open would open the existing index, and the notes table
         // would merely be added to it.
         std::filesystem::remove(database);
         makeForeignDatabase(database);
       }, "schema"},
  };
  for (Damage& d : damages) {
    // SQLite keeps its write-ahead log and shared memory beside the database. Left there, they
    // would belong to the old file and not to the damaged one.
    std::filesystem::remove(database + "-wal");
    std::filesystem::remove(database + "-shm");
    d.apply();
    SearchIndex index(database);
    // The reason is known as soon as the index is constructed; the update then fills the empty
    // index and reports the rebuild.
    EXPECT_EQ(index.rebuildReason(), d.reason) << d.name;
    search::UpdateReport report = index.update(sources);
    EXPECT_TRUE(report.rebuilt) << d.name;
    EXPECT_EQ(find(index, "lunch").size(), 1u) << d.name;
  }
}

// A query that FTS5 cannot parse must come back as a QueryError with readable text. The odd
// strings may either find something or raise that error; another kind of exception fails the test,
// and the counts at the end show that the rows are untouched.
TEST_F(SearchIndexTest, BadQueriesAreReadableErrorsAndQueryTextNeverBecomesSql) {
  SearchIndex index(database);
  index.update(sources);
  try {
    find(index, "printer AND");
    // Reached only when the incomplete expression raised no error.
    FAIL() << "no error";
  } catch (const search::QueryError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot be read"), std::string::npos) << e.what();
  }
  for (const char* hostile : {"'); DROP TABLE entries; --", "\" OR 1=1 --", "x' OR '1'='1", "forum:' OR 1=1 --",
                              "*", "NEAR(", ")))", "sender:*"}) {
    try {
      find(index, hostile);
    } catch (const search::QueryError&) {
    }
  }
  // Still the six entries of the fixture, so none of the strings changed the table.
  EXPECT_EQ(index.entryCount(), 6);
  EXPECT_EQ(find(index, "printer").size(), 2u);
}

}  // namespace
}  // namespace zephyn::testing
