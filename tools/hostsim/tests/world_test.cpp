// world_test.cpp: the shipped world as the simulator loads it, the record files it and the recorder share,
// the command operands, and the password digest.
#include <gtest/gtest.h>

#include <set>

#include "host/session.h"
#include "simulated_service.h"
#include "host/text.h"
#include "sha256.h"
#include "world.h"

using namespace hostsim;

// Checks the loaded world against literal values, so a change to the shipped world's account,
// forums, files or mail may need the same change here. Loading is an ASSERT because every later
// check reads what it filled in.
TEST(World, TheShippedWorldMatchesTheDemo) {
  World world;
  std::string error;
  ASSERT_TRUE(loadWorld(zephyn::testing::simulatedServiceWorld(), world, error)) << error;
  EXPECT_EQ(world.account.userId, "71234,567");
  EXPECT_EQ(world.account.name, "Pat Example");
  // The world keeps the hex SHA-256 digest, not the password. The same password is the default of
  // HostSim::logon, so the two must change together.
  EXPECT_EQ(world.account.passwordDigest, sha256Hex("demo-secret"));
  struct Expect {
    const char* name;
    const char* title;
    size_t sections;
    bool joined;
  };
  for (const Expect& e : {Expect{"WRITERS", "Writers' Workshop Forum", 6, true}, Expect{"GARDEN", "Gardening Forum", 8, true},
                          Expect{"PCTECH", "PC Tech Support Forum", 10, true}, Expect{"ASTRO", "Astronomy Forum", 4, false}}) {
    // Stops the test on a missing forum, before at() on the next line would throw.
    ASSERT_TRUE(world.forums.count(e.name)) << e.name;
    const Forum& f = world.forums.at(e.name);
    EXPECT_EQ(f.title, e.title);
    EXPECT_EQ(f.sections.size(), e.sections);
    EXPECT_EQ(f.libraries.size(), e.sections);
    EXPECT_EQ(f.sections.begin()->first, 1);
    EXPECT_EQ(f.joined, e.joined);
    EXPECT_FALSE(f.messages.empty());
    for (auto& m : f.messages) {
      EXPECT_TRUE(f.sections.count(m.section)) << e.name << " #" << m.number;
      // Parent 0 means the message answers nothing. Otherwise the parent must have a lower number,
      // which also rules out reply loops.
      EXPECT_TRUE(m.parent == 0 || m.parent < m.number);
      // dayNumber gives -1 for a malformed date and 0 for 01-Jan-70, so this accepts only
      // well-formed dates after that day.
      EXPECT_EQ(dayNumber(m.date) > 0, true) << m.date;
    }
    for (auto& file : f.files) EXPECT_TRUE(f.libraries.count(file.library)) << file.name;
  }
  // A file of about a megabyte and a small text file; one binary mail among the user's mail.
  const auto& files = world.forums.at("WRITERS").files;
  size_t largest = 0;
  for (auto& f : files) largest = std::max(largest, f.content.size());
  EXPECT_EQ(largest, 1048576u);
  // Depends on file order: the text file must stay first in WRITERS. 17 is the length of the
  // expected opening words.
  EXPECT_EQ(files.front().content.substr(0, 17), "House style notes");
  int binary = 0;
  for (auto& m : world.mail) binary += m.binary ? 1 : 0;
  EXPECT_EQ(binary, 1);
  EXPECT_GT(world.menus.at("HOBBIES").size(), 100u);
}

TEST(World, GeneratedContentHasEveryByteAndRunsOfTheFramingBytes) {
  std::string bytes = generatedBytes(8192, 1);
  // The set drops duplicates, so a size of 256 proves that each byte value occurs at least once.
  std::set<unsigned char> seen(bytes.begin(), bytes.end());
  EXPECT_EQ(seen.size(), 256u);
  EXPECT_NE(bytes.find(std::string("\x10\x10\x03\x03\x05", 5)), std::string::npos);
  EXPECT_EQ(bytes, generatedBytes(8192, 1)) << "the same seed gives the same bytes";
  EXPECT_EQ(generatedBytes(0, 1), "");
  EXPECT_EQ(generatedBytes(3, 1).size(), 3u);
}

TEST(Records, FieldsBodiesDotsAndErrors) {
  std::string error;
  auto records = readRecords(std::string(ZEPHYN_TEST_DATA) + "/records.txt", error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].get("key"), "one");
  EXPECT_EQ(records[0].get("other"), "two words");
  EXPECT_EQ(records[0].get("missing", "x"), "x");
  EXPECT_EQ(records[0].body, (std::vector<std::string>{"body line", ".dot line", ""}));
  EXPECT_EQ(records[1].get("key"), "bodiless");
  EXPECT_TRUE(records[1].body.empty());
  // error is still empty here thanks to the ASSERT above, so the message checked next comes from
  // this call.
  EXPECT_TRUE(readRecords(std::string(ZEPHYN_TEST_DATA) + "/unclosed.txt", error).empty());
  EXPECT_NE(error.find("closing"), std::string::npos);
  // Clears the message of the unclosed file, so that it can't be mistaken for one about the
  // missing file.
  error.clear();
  EXPECT_TRUE(readRecords("/nonexistent/file", error).empty());
  EXPECT_EQ(error, "") << "a missing file is an empty one";
}

TEST(Operands, VerbOptionsNamesAndOwners) {
  struct Case {
    const char* command;
    const char* name;
    const char* owner;
    std::vector<std::string> options;
  };
  // Options may follow the verb or the name, after a slash or a space, and come back in upper
  // case. The owner's brackets may stand on either side of the name. Slashes inside a path stay in
  // the name, while the one before PROTO:QB in GRAPH.ZIP/PROTO:QB ends it.
  const Case cases[] = {
      {"DOW GRAPH.ZIP PROTO:QB", "GRAPH.ZIP", "", {"PROTO:QB"}},
      {"DOW GRAPH.ZIP[70000,100] PROTO:QB", "GRAPH.ZIP", "70000,100", {"PROTO:QB"}},
      {"DOW [70000,100]GRAPH.ZIP/PROTO:QB", "GRAPH.ZIP", "70000,100", {"PROTO:QB"}},
      {"DOW/PROTO:B GRAPH.ZIP", "GRAPH.ZIP", "", {"PROTO:B"}},
      {"Upload/Type:Binary/Proto:QB C:\\ZEPHYN\\F.BIN", "C:\\ZEPHYN\\F.BIN", "", {"TYPE:BINARY", "PROTO:QB"}},
      {"Upload/Type:Ascii/Proto:QB /home/pat/PROJECTS/notes.txt", "/home/pat/PROJECTS/notes.txt", "", {"TYPE:ASCII", "PROTO:QB"}},
      {"UPL NEW.ZIP/PRO:B/TYP:BIN", "NEW.ZIP", "", {"PRO:B", "TYP:BIN"}},
      {"DOW", "", "", {}},
  };
  for (const auto& c : cases) {
    Operands ops = parseOperands(c.command);
    EXPECT_EQ(ops.name, c.name) << c.command;
    EXPECT_EQ(ops.owner, c.owner) << c.command;
    EXPECT_EQ(ops.options, c.options) << c.command;
  }
  // The option is found by a shortened key: PRO matches PROTO:QB, and the part after the colon is
  // returned.
  EXPECT_EQ(parseOperands("DOW X.ZIP/PROTO:QB").value("PRO"), "QB");
}

TEST(Text, ListsWildcardsAndDates) {
  // Ranges include both ends, so 5-7 gives 5, 6, 7. Blanks are ignored and the non-number x is
  // skipped without ending the list.
  EXPECT_EQ(numberList("1,3,5-7, x ,9"), (std::vector<long>{1, 3, 5, 6, 7, 9}));
  EXPECT_TRUE(numberList("").empty());
  EXPECT_TRUE(wildcardMatch("*.TXT", "style.txt"));
  EXPECT_TRUE(wildcardMatch("S?YLE.*", "STYLE.TXT"));
  EXPECT_TRUE(wildcardMatch("*", ""));
  EXPECT_FALSE(wildcardMatch("*.ZIP", "STYLE.TXT"));
  // The doubled star works like one: it takes the leading xx, then a matches, the next star takes
  // xx, and b ends the text.
  EXPECT_TRUE(wildcardMatch("**a*b", "xxaxxb"));
  EXPECT_EQ(dayNumber("01-Jan-70"), 0);
  EXPECT_EQ(dayNumber("02-Jan-70"), 1);
  // Also pins the century: 29 February lies between the two dates only if 00 is read as 2000,
  // since 1900 had no such day.
  EXPECT_EQ(dayNumber("01-Mar-00") - dayNumber("28-Feb-00"), 2) << "2000 is a leap year";
  EXPECT_EQ(dayNumber("1-Jan-95"), -1);
  EXPECT_EQ(dayNumber("01-Xyz-95"), -1);
  // The third argument is the fewest letters accepted: REA has three and passes, RE is too short,
  // and READS runs past the full word.
  EXPECT_TRUE(abbreviates("REA", "READ", 3));
  EXPECT_FALSE(abbreviates("RE", "READ", 3));
  EXPECT_FALSE(abbreviates("READS", "READ", 3));
}

TEST(Digest, Sha256KnownValues) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // At 56 bytes, the padding byte and 8-byte length make 65, more than one 64-byte block, so this
  // input exercises the second block.
  EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}
