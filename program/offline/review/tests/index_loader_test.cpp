// index_loader_test.cpp: the sliced load gives the library's own index, whatever the slices, with the progress texts in order.
#include "review_fixture.h"

#include "zephyn/host/host_services.h"
#include "zephyn/host/library_binding.h"

#include <set>

namespace zephyn::review {
namespace {

using namespace testing;

// Loads message files into an index and checks its order, its section filter and its behaviour on
// unreadable input. The larger cases load one file twice, with loadAll as the reference and with
// an IndexLoader set to small slices, and compare entry by entry. Slices and the streaming
// callback are set before the first step, and the index is looked at once the loader has finished.
TEST(IndexLoader, ForumCaptureInIndexOrder) {
  MessageIndex index = loadAll(fixture("forum.cap"), MessageKind::Forum);
  ASSERT_EQ(index.size(), 5u);
  std::vector<int> sections;
  std::vector<std::string> subjects;
  for (size_t i = 0; i < index.size(); ++i) {
    sections.push_back(index[i].section);
    subjects.emplace_back(index.subject(i));
  }
  // The section is the first sort key and is signed, so -1 comes before 2. Entries 2 and 3 share
  // section 4, and there the earlier time comes first.
  EXPECT_EQ(sections, (std::vector<int>{-1, 2, 4, 4, 4}));
  EXPECT_EQ(subjects[0], "Welcome");
  EXPECT_EQ(subjects[2], "Printer setup");  // the thread reference is gone
  EXPECT_LT(index[2].when, index[3].when);
}

// In file order the section, subject and time play no part; the positions alone must rise.
TEST(IndexLoader, FileOrderKeepsPositionsRising) {
  MessageIndex index = loadAll(fixture("mail.cap"), MessageKind::Mail, IndexOrder::File);
  ASSERT_EQ(index.size(), 3u);
  EXPECT_LT(index[0].position, index[1].position);
  EXPECT_LT(index[1].position, index[2].position);
}

// Slices of one byte, one position and runs of two entries cross every boundary: the
// merge of the runs must give what one sort of the library gives.
TEST(IndexLoader, TinySlicesGiveTheSameIndex) {
  TempDir dir;
  std::string path = dir.file("BIG.MSG");
  writeText(path, forumCapture(700));
  MessageIndex whole = loadAll(path, MessageKind::Forum);
  ASSERT_EQ(whole.size(), 700u);

  IndexLoader sliced(path, MessageKind::Forum);
  // Runs of 16 cut the 700 entries into 43 full runs and a last one of 12, so the merge also has
  // to handle a short run.
  sliced.setSlices({.scanBytes = 97, .scanPositions = 3, .loadPositions = 5, .sortRun = 16, .mergeEntries = 7});
  std::vector<std::string> texts;
  int steps = 0;
  do {
    // A text is added only when it differs from the last one, so the list would show a phase that
    // came back or was skipped. It is read before each step, so what the loader says after its
    // last step is not in the list.
    if (texts.empty() || texts.back() != sliced.progressText()) texts.emplace_back(sliced.progressText());
    EXPECT_GE(sliced.percent(), 0);
    EXPECT_LE(sliced.percent(), 100);
    ++steps;
  } while (sliced.step());
  // Shows that the small slices really divided the work; a load in a few large steps would pass
  // the comparisons below without crossing a border.
  EXPECT_GT(steps, 100);
  EXPECT_EQ(texts, (std::vector<std::string>{"Scanning Messages", "Loading Messages", "Sorting Messages",
                                             "Analyzing Messages"}));
  const MessageIndex& parts = sliced.index();
  ASSERT_EQ(parts.size(), whole.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(parts[i].position, whole[i].position) << i;
    EXPECT_EQ(parts.subject(i), whole.subject(i)) << i;
  }
  // Both indexes are still in scope here, so the subjects they return do not depend on live
  // library strings.
  EXPECT_EQ(host::runtime().strings.liveCount(), 0u) << "every subject string was released";
}

TEST(IndexLoader, MoreThanOneLibrarySortRunMergesInOrder) {
  TempDir dir;
  std::string path = dir.file("RUNS.MSG");
  writeText(path, forumCapture(1500, 7, 0));
  IndexLoader loader(path, MessageKind::Forum);
  // Only the run length is changed, the other slices keep their defaults: 1500 entries make 15
  // runs to merge.
  loader.setSlices({.sortRun = 100});
  loader.run();
  const MessageIndex& index = loader.index();
  ASSERT_EQ(index.size(), 1500u);
  std::set<uint32_t> positions;
  for (size_t i = 0; i < index.size(); ++i) {
    positions.insert(index[i].position);
    if (i > 0) {
      // Asks that no entry sorts before its predecessor, which still allows ties; asking for
      // strict order would fail on equal entries.
      EXPECT_FALSE(indexOrder(index, index[i], index[i - 1])) << i;
    }
  }
  // The order check alone would miss an entry merged twice in place of another. With 1500 entries,
  // 1500 different positions rule that out.
  EXPECT_EQ(positions.size(), 1500u) << "every message once";
}

// Streaming hands out what the file-order index holds, stretch by stretch, and keeps nothing.
TEST(IndexLoader, StreamingGivesTheFileOrderIndex) {
  TempDir dir;
  std::string path = dir.file("STREAM.MSG");
  writeText(path, forumCapture(500));
  MessageIndex whole = loadAll(path, MessageKind::Forum, IndexOrder::File);
  IndexLoader streaming(path, MessageKind::Forum);
  streaming.setSlices({.scanBytes = 4000, .scanPositions = 7, .loadPositions = 3, .sortRun = 5});
  std::vector<uint32_t> handed;
  // Each entry goes to the callback in file order, so the positions can be compared with the
  // file-order index without sorting.
  streaming.streamTo([&](const IndexEntry& e, std::string_view subject) {
    handed.push_back(e.position);
    EXPECT_FALSE(subject.empty());
  });
  streaming.run();
  ASSERT_EQ(handed.size(), whole.size());
  for (size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(handed[i], whole[i].position) << i;
  EXPECT_TRUE(streaming.index().empty());
}

TEST(IndexLoader, MissingEmptyAndMalformedFilesGiveEmptyIndexes) {
  TempDir dir;
  writeText(dir.file("EMPTY.MSG"), "");
  // The length is given because the literal holds a zero byte, at which a plain C string would
  // end. The 40 bytes stop after "not a" in the last line.
  writeText(dir.file("BAD.MSG"), std::string("\r\n#: x S/\r\n\0\xff#: 12 S3/\r\n#: 5 S1/x\r\nnot a date\r\n", 40));
  // The last path is the directory itself: it exists but cannot be read as a file, and must also
  // end in Done with no entries.
  for (const std::string& path : {dir.file("MISSING.MSG"), dir.file("EMPTY.MSG"), dir.file("BAD.MSG"), dir.path()}) {
    IndexLoader loader(path, MessageKind::Forum);
    loader.run();
    EXPECT_TRUE(loader.index().empty()) << path;
    EXPECT_EQ(loader.phase(), LoadPhase::Done);
  }
}

// The filter only selects: section 2 is named first, yet "Welcome" from section -1 still leads, as
// the index order is unchanged.
TEST(IndexLoader, SectionFilterKeepsChosenSections) {
  IndexLoader loader(fixture("forum.cap"), MessageKind::Forum, ",2,-1,");
  loader.run();
  ASSERT_EQ(loader.index().size(), 2u);
  EXPECT_EQ(loader.index().subject(0), "Welcome");
  EXPECT_EQ(loader.index().subject(1), "Gardening tools");
}

}  // namespace
}  // namespace zephyn::review
