// forum_sort_test.cpp: SORTFORUMS and SORTVIEW over forum records, and SORTMSGIDX over the message index.
#include "library_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace zephyn::testing {
namespace {

using host::OwnedString;

class RecordSorts : public LibraryTest {
 protected:
  HostString text(const std::string& t) {
    owned_.emplace_back(host::runtime().strings.create(t.data(), static_cast<uint16_t>(t.size())));
    return owned_.back().get();
  }
  // A record whose other bytes carry its number, so that they can be seen to move with it.
  ForumRecord forum(const std::string& title, const std::string& name, uint8_t tag) {
    ForumRecord r;
    std::memset(&r, tag, sizeof r);
    r.firstKey = text(title);
    r.secondKey = text(name);
    return r;
  }
  std::string title(const ForumRecord& r) { return host::runtime().strings.str(r.firstKey); }
  std::string subject(const MessageIndexEntry& e) { return host::runtime().strings.str(e.subject); }

 void TearDown() override {
    owned_.clear();  // released before the fixture counts the host's strings
    LibraryTest::TearDown();
  }

 private:
  std::vector<OwnedString> owned_;
};

bool wholeRecordIs(const ForumRecord& r, uint8_t tag) {
  for (uint8_t b : r.leading)
    if (b != tag) return false;
  for (uint8_t b : r.trailing)
    if (b != tag) return false;
  return true;
}

TEST_F(RecordSorts, ForumsSortByTitleThenNameOrByNameThenTitle) {
  std::vector<ForumRecord> records = {forum("Writers' Workshop Forum", "WRITERS", 1),
                                      forum("gardening forum", "GARDEN", 2), forum("Astronomy Forum", "ASTRO", 3),
                                      forum("Gardening Forum", "ALLOTMENT", 4)};
  EXPECT_EQ(lib().SORTFORUMS(records.data(), 4, 1), 0);
  EXPECT_EQ(title(records[0]), "Astronomy Forum");
  EXPECT_EQ(title(records[1]), "Gardening Forum");  // equal titles without case: the name decides
  EXPECT_EQ(title(records[2]), "gardening forum");
  EXPECT_EQ(title(records[3]), "Writers' Workshop Forum");
  EXPECT_TRUE(wholeRecordIs(records[1], 4));
  EXPECT_TRUE(wholeRecordIs(records[2], 2));
  lib().SORTFORUMS(records.data(), 4, 0);
  EXPECT_TRUE(wholeRecordIs(records[0], 4));  // ALLOTMENT
  EXPECT_TRUE(wholeRecordIs(records[1], 3));  // ASTRO
  EXPECT_TRUE(wholeRecordIs(records[2], 2));  // GARDEN
  EXPECT_TRUE(wholeRecordIs(records[3], 1));  // WRITERS
}

TEST_F(RecordSorts, NameFirstFallsBackToTheTitle) {
  std::vector<ForumRecord> records = {forum("Zed", "SAME", 1), forum("alpha", "same", 2)};
  lib().SORTFORUMS(records.data(), 2, 0);
  EXPECT_TRUE(wholeRecordIs(records[0], 2));
}

TEST_F(RecordSorts, AViewIsSortedAndItsRecordsStayInPlace) {
  std::vector<ForumRecord> records = {forum("PC Tech Support Forum", "PCTECH", 0),
                                      forum("Astronomy Forum", "ASTRO", 1), forum("Gardening Forum", "GARDEN", 2)};
  std::vector<ForumRecord> before = records;
  std::vector<uint16_t> view = {2, 0, 1};
  EXPECT_EQ(lib().SORTVIEW(view.data(), 3, 1, records.data()), 0);
  EXPECT_EQ(view, (std::vector<uint16_t>{1, 2, 0}));
  EXPECT_EQ(std::memcmp(records.data(), before.data(), sizeof(ForumRecord) * records.size()), 0);
  view = {0, 2};  // a view need not name every record
  lib().SORTVIEW(view.data(), 2, 0, records.data());
  EXPECT_EQ(view, (std::vector<uint16_t>{2, 0}));  // GARDEN before PCTECH
}

TEST_F(RecordSorts, ACountOfZeroOrOneLeavesTablesUnchanged) {
  std::vector<ForumRecord> records = {forum("b", "b", 1), forum("a", "a", 2)};
  lib().SORTFORUMS(records.data(), 1, 1);
  EXPECT_TRUE(wholeRecordIs(records[0], 1));
  std::vector<uint16_t> view = {1, 0};
  lib().SORTVIEW(view.data(), 0, 1, records.data());
  EXPECT_EQ(view, (std::vector<uint16_t>{1, 0}));
  EXPECT_EQ(lib().SORTVIEW(view.data(), 2, 1, nullptr), 0);
  EXPECT_EQ(view, (std::vector<uint16_t>{1, 0}));
  MessageIndexEntry index[2] = {{1, 0, 9, text("b")}, {2, 0, 1, text("a")}};
  for (uint16_t count : {0, 1}) {
    EXPECT_EQ(lib().SORTMSGIDX(index, count), 0);
    EXPECT_EQ(+index[0].position, 1u);
  }
}

TEST_F(RecordSorts, MessageIndexSortsBySectionSubjectAndDate) {
  auto entry = [&](uint32_t position, uint32_t when, int16_t section, const std::string& s) {
    MessageIndexEntry e;
    e.position = position;
    e.when = when;
    e.section = section;
    e.subject = text(s);
    return e;
  };
  const uint32_t feb7 = 0xB8470000u, jan9 = 0xBA290000u;  // 07-Feb-92, 09-Jan-93
  std::vector<MessageIndexEntry> index = {
      entry(1, feb7, 10, "Modems"),      entry(2, jan9, 2, "Re: modem"), entry(3, feb7, 2, "zebra"),
      entry(4, feb7, 2, "RE: MODEM"),    entry(5, feb7, -1, "Forum Announcement"),
      entry(6, 0xFFFF0000u, 2, "Re: modem")};
  EXPECT_EQ(lib().SORTMSGIDX(index.data(), static_cast<uint16_t>(index.size())), 0);
  std::vector<uint32_t> positions;
  for (const MessageIndexEntry& e : index) positions.push_back(static_cast<uint32_t>(e.position));  // a copy: the field is packed
  // section -1 first; in section 2 the two "re: modem" next to each other, earliest first,
  // the largest date (as unsigned) after them; section 10 last.
  EXPECT_EQ(positions, (std::vector<uint32_t>{5, 4, 2, 6, 3, 1}));
  EXPECT_EQ(subject(index[5]), "Modems");
}

}  // namespace
}  // namespace zephyn::testing
