// file_table_test.cpp: buffered append-only output files and the print queue.
#include "zephyn/online/file_table.h"
#include "zephyn/online/print_queue.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace zephyn::online;

namespace {
std::string readAll(const fs::path& p) { return zephyn::testing::readText(p.string()); }
struct TempDir {
  zephyn::testing::TempDir scratch{"zephyn-filetable"};
  // Must follow scratch, because members are initialised in declaration order and this one reads
  // the directory's path.
  fs::path path = scratch.path();
};
}  // namespace

TEST(FileTable, BuffersUntilFullOrClosedAndAppendsToWhatIsThere) {
  TempDir d;
  fs::path f = d.path / "CAP.MSG";
  // The unnamed stream is destroyed at the end of this statement, so the old line is on disk
  // before the table opens the file.
  std::ofstream(f) << "old\n";
  FileTable t;
  // With a limit of 8, "abc" stays in memory and "defgh" brings the count to 3 + 5 = 8, which
  // writes all of it. The later "ij" reaches the file through close.
  int e = t.open(f.string(), 8);
  ASSERT_GE(e, 0);
  EXPECT_EQ(t.write(e, "abc"), 0);
  EXPECT_EQ(readAll(f), "old\n");   // still in the buffer
  EXPECT_EQ(t.write(e, "defgh"), 0);
  EXPECT_EQ(readAll(f), "old\nabcdefgh");
  EXPECT_EQ(t.write(e, "ij"), 0);
  EXPECT_EQ(t.close(e), 0);
  EXPECT_EQ(readAll(f), "old\nabcdefghij");
  EXPECT_FALSE(t.isOpen(e));
}

TEST(FileTable, AFailedWriteClosesTheEntryWithTheErrorNumber) {
  TempDir d;
  FileTable t;
  // A limit of 1 makes the one-byte write go to disk at once, so the missing directory shows up
  // there.
  int e = t.open((d.path / "missing-dir" / "X.MSG").string(), 1);
  EXPECT_NE(t.write(e, "x"), 0);
  EXPECT_FALSE(t.isOpen(e));
  EXPECT_NE(t.write(e, "y"), 0);
}

TEST(FileTable, RunsOutOfEntries) {
  FileTable t;
  for (int i = 0; i < FileTable::kEntries; ++i) EXPECT_GE(t.open("/tmp/x"), 0);
  EXPECT_EQ(t.freeEntries(), 0);
  EXPECT_EQ(t.open("/tmp/x"), -1);
  // With all other entries taken, the next open has to reuse number 3.
  t.close(3);
  EXPECT_EQ(t.open("/tmp/y"), 3);
}

TEST(PrintQueue, CompleteLinesOnly) {
  PrintQueue q;
  // "sec" has no line end yet, so it waits and is joined with "ond" from the next append.
  q.append("first\r\nsec");
  EXPECT_EQ(q.size(), 1u);
  q.append("ond\r\n\r\nrest");
  EXPECT_EQ(q.takeLine(), "first");
  EXPECT_EQ(q.takeLine(), "second");
  // An empty text is also a real line, from the two line ends in a row, so hasLines has to tell
  // whether the queue is empty.
  EXPECT_EQ(q.takeLine(), "");
  EXPECT_FALSE(q.hasLines());
  EXPECT_EQ(q.pending(), "rest");
  q.clearPending();
  EXPECT_EQ(q.pending(), "");
}
