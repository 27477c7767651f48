// catalog_entry_test.cpp: reading one catalog entry back at its position, to the keywords or with its description.
#include "library_fixture.h"
#include "temp_dir.h"
#include "zephyn/store/catalog_entry.h"

#include <filesystem>
#include <vector>

namespace zephyn::testing {
namespace {

using store::CatalogEntry;
using store::readCatalogEntry;

const std::string kCatalog =
    "[70000,100]   Lib: 3\r\n"                                            // 1
    "GRAPH.ZIP/Bin  Bytes: 2048, Count: 12, 07-Feb-92(09-Feb-92)\r\n"
    "   Title   : Chart program\r\n"
    "      for the office\r\n"
    "   Keywords: GRAPH CHART\r\n"
    "\r\n"
    "   Draws charts: bars and pies.\r\n"
    "   All kinds.\r\n"
    "[70000,101]   Lib: 2\r\n"                                            // 196
    "NOTES.TXT/Asc  Bytes: 1200, Count: 3, 01-Mar-92\r\n"
    "   Keywords: TEXT\r\n"
    "   Title : Notes\r\n"
    "BOOK.ZIP 2 12K 02-Mar-92 A book\r\n"                                 // 284
    "[70000,102]   Lib: 0\r\n"                                            // 317
    "ZERO.ZIP/Bin  Bytes: 10, Count: 1, 02-Mar-92\r\n"
    "[70000,103]   Lib: 4\r\n"                                            // 385
    "NODOT/Bin  Bytes: 10, Count: 1, 02-Mar-92\r\n"
    "[70000,104]   Lib: 4\r\n"                                            // 449
    "SHORT.ZIP 4 3K 01-Jan-93\r\n";

class CatalogEntryTest : public LibraryTest {
 protected:
  // A folder of its own: test programs of other checkouts may run at the same time.
  TempDir dir;
  std::string path = [this] {
    writeText(dir.file("catalog_entry.lbr"), kCatalog);
    return dir.file("catalog_entry.lbr");
  }();
  uint32_t at(const std::string& text) { return static_cast<uint32_t>(kCatalog.find(text) + 1); }
};

TEST_F(CatalogEntryTest, LongFormToTheKeywordsAndWithTheDescription) {
  std::optional<CatalogEntry> e = readCatalogEntry(path, 1, store::kCatalogDepthKeywords);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->library, 3);
  EXPECT_EQ(e->uploader, "70000,100");
  EXPECT_EQ(e->fileName, "GRAPH.ZIP");
  EXPECT_EQ(e->fileType, "Bin");
  EXPECT_EQ(e->size, 2048u);
  EXPECT_EQ(e->count, 12u);
  EXPECT_EQ(e->date, "07-Feb-92(09-Feb-92)");
  EXPECT_EQ(e->title, "Chart program for the office");
  EXPECT_EQ(e->keywords, "GRAPH CHART");
  EXPECT_EQ(e->description, "");
  e = readCatalogEntry(path, 1, store::kCatalogDepthAll);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description, "Draws charts: bars and pies. All kinds.");
}

TEST_F(CatalogEntryTest, KeywordsBeforeTheTitleAndTheEntryEndsAtAnUnindentedLine) {
  std::optional<CatalogEntry> e = readCatalogEntry(path, at("[70000,101]"), store::kCatalogDepthAll);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->library, 2);
  EXPECT_EQ(e->fileName, "NOTES.TXT");
  EXPECT_EQ(e->keywords, "TEXT");
  EXPECT_EQ(e->title, "Notes");
  EXPECT_EQ(e->description, "");
}

TEST_F(CatalogEntryTest, ShortFormLinesStandOnTheirOwnOrAfterALibraryLine) {
  std::optional<CatalogEntry> e = readCatalogEntry(path, at("BOOK.ZIP"), store::kCatalogDepthKeywords);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->library, 2);
  EXPECT_EQ(e->uploader, "");
  EXPECT_EQ(e->size, 12u * 1024);
  EXPECT_EQ(e->date, "02-Mar-92");
  EXPECT_EQ(e->title, "A book");
  e = readCatalogEntry(path, at("[70000,104]"), store::kCatalogDepthKeywords);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->library, 4);
  EXPECT_EQ(e->uploader, "70000,104");
  EXPECT_EQ(e->fileName, "SHORT.ZIP");
  EXPECT_EQ(e->title, "");
}

TEST_F(CatalogEntryTest, UnreadableEntries) {
  EXPECT_FALSE(readCatalogEntry(path, at("[70000,102]"), 99));  // library 0
  EXPECT_FALSE(readCatalogEntry(path, at("[70000,103]"), 99));  // no "." in the name
  EXPECT_FALSE(readCatalogEntry(path, at("GRAPH.ZIP"), 99));    // not the start of an entry
  EXPECT_FALSE(readCatalogEntry(path, 0, 99));
  EXPECT_FALSE(readCatalogEntry(path, static_cast<uint32_t>(kCatalog.size() + 1), 99));
  EXPECT_FALSE(readCatalogEntry(path + ".missing", 1, 99));
}

// One reader walks the entries in any order, back and forth and after reading to the end of the
// file, with what a read of each entry on its own gives; an entry the file no longer holds reads as none.
TEST_F(CatalogEntryTest, OneReaderGivesWhatEachEntryReadAloneGives) {
  const uint32_t end = static_cast<uint32_t>(kCatalog.size() + 1);
  const std::vector<uint32_t> positions = {at("[70000,104]"), 1, at("BOOK.ZIP"), at("[70000,102]"), end,
                                           at("[70000,101]"), 0, at("GRAPH.ZIP"), 1, at("[70000,104]")};
  store::CatalogEntryReader reader(path);
  ASSERT_TRUE(reader.ok());
  for (int depth : {store::kCatalogDepthKeywords, store::kCatalogDepthAll})
    for (uint32_t p : positions) {
      SCOPED_TRACE("position " + std::to_string(p) + ", depth " + std::to_string(depth));
      std::optional<CatalogEntry> alone = readCatalogEntry(path, p, depth);
      EXPECT_EQ(reader.read(p, depth), alone);
    }
  EXPECT_EQ(reader.read(1, store::kCatalogDepthAll)->description, "Draws charts: bars and pies. All kinds.");

  // A capture received again, shorter than when the positions were stored.
  std::filesystem::resize_file(path, at("[70000,101]") - 1);
  store::CatalogEntryReader shorter(path);
  EXPECT_TRUE(shorter.read(1, store::kCatalogDepthAll));
  EXPECT_FALSE(shorter.read(at("[70000,104]"), store::kCatalogDepthAll));
  EXPECT_EQ(shorter.entryText(at("[70000,104]")), "");

  store::CatalogEntryReader missing(path + ".missing");
  EXPECT_FALSE(missing.ok());
  EXPECT_FALSE(missing.read(1, store::kCatalogDepthAll));
  EXPECT_EQ(missing.entryText(1), "");
}

// The text searched: the library line, its file line and the indented lines, up to the next entry.
TEST_F(CatalogEntryTest, EntryTextEndsAtTheNextEntryOrAnUnindentedLine) {
  store::CatalogEntryReader reader(path);
  EXPECT_EQ(reader.entryText(at("[70000,101]")),
            "[70000,101]   Lib: 2\nNOTES.TXT/Asc  Bytes: 1200, Count: 3, 01-Mar-92\n   Keywords: TEXT\n   Title : Notes");
  EXPECT_EQ(reader.entryText(at("BOOK.ZIP")), "BOOK.ZIP 2 12K 02-Mar-92 A book");
  EXPECT_EQ(reader.entryText(1).find("   All kinds."), reader.entryText(1).size() - 13);
  EXPECT_EQ(reader.entryText(at("[70000,104]")), "[70000,104]   Lib: 4\nSHORT.ZIP 4 3K 01-Jan-93");
  EXPECT_EQ(reader.entryText(0), "");
  EXPECT_EQ(reader.entryText(static_cast<uint32_t>(kCatalog.size() + 1)), "");
  writeText(path, "[1,2]   Lib: 1\r\nA.ZIP/Bin  Bytes: 1, Count: 1, 01-Jan-93\r\n<1BOF;ZPHN100;Catalog>\r\n   indented\r\n");
  EXPECT_EQ(store::CatalogEntryReader(path).entryText(1), "[1,2]   Lib: 1\nA.ZIP/Bin  Bytes: 1, Count: 1, 01-Jan-93");
}

// A host can send an entry of any length: a field joined from its lines stays bounded.
TEST_F(CatalogEntryTest, FieldsJoinedFromVeryManyLinesKeepOnlyTheirBeginning) {
  std::string catalog = "[70000,100]   Lib: 3\r\nLONG.ZIP/Bin  Bytes: 10, Count: 1, 07-Feb-92\r\n   Title   : Start\r\n";
  for (int i = 0; i < 20000; ++i) catalog += "   and the title goes on and on\r\n";
  catalog += "   Keywords: K\r\n";
  writeText(path, catalog);
  std::optional<CatalogEntry> e = readCatalogEntry(path, 1, store::kCatalogDepthKeywords);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title.rfind("Start and the title goes on", 0), 0u);
  EXPECT_LE(e->title.size(), 32u * 1024);
  EXPECT_EQ(e->keywords, "K");  // the entry is still read to its end
}

}  // namespace
}  // namespace zephyn::testing
