// profile_document_test.cpp: the Windows reading rules and the line-preserving edits of a profile file.
#include "zephyn/profile/profile_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zephyn::profile {
namespace {

// Checks how profile text is parsed, looked up, edited and written back, working on strings in
// memory. Most tests parse a text, edit it and compare the serialized bytes, so line ends,
// comments and blank lines count as much as values do. One long pseudo-random run compares an
// edited document with a fresh parse of its own output, and the last test calls the line-splitting
// helpers directly. This sample gathers the awkward cases several tests share: a key before any
// section, a duplicate key, a line without "=", and a second section whose name differs only in
// case and spacing.
const char* kSample =
    "; leading comment\r\n"
    "orphan=before any section\r\n"
    "[Pgm Options]\r\n"
    "; a comment = not a key\r\n"
    "  MsgMaxLine =  72  \r\n"
    "msgmaxline=99\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    "\r\n"
    "[ pgm options ]\r\n"
    "Later=hidden by the first section\r\n"
    "[User Profile]\r\n"
    "FLAGS=YYN\r\n";

TEST(ProfileDocument, ReadsCaseBlindFirstMatchTrimmed) {
  ProfileDocument doc = ProfileDocument::parse(kSample);
  // The optional keeps two results apart: "Empty=" must give an empty string, while an absent key
  // must give nullopt.
  struct Case { const char* section; const char* key; std::optional<std::string> expected; } cases[] = {
      {"PGM OPTIONS", "msgmaxline", "72"},          // first key wins, value trimmed
      {"pgm options", "Empty", ""},                 // present but empty
      {"Pgm Options", "Later", std::nullopt},       // only the first matching section counts
      {"Pgm Options", "; a comment", std::nullopt}, // comments are never keys
      {"Pgm Options", "NoEquals", std::nullopt},
      {"", "orphan", std::nullopt},                 // lines before the first section belong nowhere
      {"user profile", "flags", "YYN"},
      {"Missing", "FLAGS", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(doc.value(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

TEST(ProfileDocument, ListsKeysAndSectionsOnceInFileOrder) {
  ProfileDocument doc = ProfileDocument::parse(kSample);
  // msgmaxline=99 is folded into the first spelling, MsgMaxLine, and "NoEquals" is no key, so two
  // names remain.
  EXPECT_EQ(doc.keys("PGM OPTIONS"), (std::vector<std::string>{"MsgMaxLine", "Empty"}));
  EXPECT_EQ(doc.entries("Pgm Options").size(), 3u);  // the duplicate key line too
  EXPECT_EQ(doc.sections(), (std::vector<std::string>{"Pgm Options", "User Profile"}));
}

TEST(ProfileDocument, MissingOrEmptyContentReadsEmpty) {
  ProfileDocument doc = ProfileDocument::parse("");
  EXPECT_TRUE(doc.sections().empty());
  EXPECT_EQ(doc.value("A", "B"), std::nullopt);
  EXPECT_EQ(doc.serialize(), "");
}

TEST(ProfileDocument, ReplacingAKeyKeepsEveryOtherLine) {
  ProfileDocument doc = ProfileDocument::parse(kSample);
  EXPECT_TRUE(doc.set("PGM OPTIONS", "MsgMaxLine", "80"));
  std::string expected = kSample;
  // The searched text is exactly 20 characters long, so its CR LF stays in place. The spaces
  // around the old key and value go, because the line is rebuilt as key=value.
  expected.replace(expected.find("  MsgMaxLine =  72  "), 20, "MsgMaxLine=80");
  EXPECT_EQ(doc.serialize(), expected);
  EXPECT_FALSE(doc.set("pgm options", "MsgMaxLine", "80"));  // no change, nothing to write
}

// A new key follows the last non-blank line of its section. The blank lines after x=1 therefore
// still separate [A] from [B], and z=3 does not end up right above the next header.
TEST(ProfileDocument, NewKeyGoesAtTheEndOfItsSectionBeforeBlankLines) {
  ProfileDocument doc = ProfileDocument::parse("[A]\nx=1\n\n\n[B]\ny=2\n");
  doc.set("a", "z", "3");
  doc.set("B", "w", "4");
  EXPECT_EQ(doc.serialize(), "[A]\nx=1\nz=3\n\n\n[B]\ny=2\nw=4\n");
}

// The unfinished line x=1 first gets its line end, then a blank line sets the new section apart.
// An empty document has no line ends to follow, so it uses CR LF, and it gets no blank line at the
// top.
TEST(ProfileDocument, NewSectionIsAppendedAfterABlankLineInTheFilesLineEnds) {
  ProfileDocument doc = ProfileDocument::parse("[A]\nx=1");  // LF file, no final line end
  doc.set("New", "k", "v");
  EXPECT_EQ(doc.serialize(), "[A]\nx=1\n\n[New]\nk=v\n");
  ProfileDocument fresh;
  fresh.set("S", "k", "v");
  EXPECT_EQ(fresh.serialize(), "[S]\r\nk=v\r\n");
}

// If only the first line went, msgmaxline=99 would become the first match and the key would seem
// to return with the value 99. A second removal finds nothing and returns false.
TEST(ProfileDocument, RemovingAKeyRemovesItsDuplicatesSoNoneComesBack) {
  ProfileDocument doc = ProfileDocument::parse(kSample);
  EXPECT_TRUE(doc.removeKey("Pgm Options", "MSGMAXLINE"));
  EXPECT_EQ(doc.value("Pgm Options", "MsgMaxLine"), std::nullopt);
  EXPECT_FALSE(doc.removeKey("Pgm Options", "MsgMaxLine"));
  EXPECT_FALSE(doc.removeKey("No Such", "k"));
  EXPECT_NE(doc.serialize().find("; a comment = not a key"), std::string::npos);
}

TEST(ProfileDocument, RemovingASectionRemovesEveryCopyAndKeepsTheRest) {
  ProfileDocument doc = ProfileDocument::parse(kSample);
  EXPECT_TRUE(doc.removeSection("pgm options"));
  // Both spellings of the section go with their comments and blank lines. The lines above the
  // first header belong to no section and so survive.
  EXPECT_EQ(doc.serialize(), "; leading comment\r\norphan=before any section\r\n[User Profile]\r\nFLAGS=YYN\r\n");
  EXPECT_FALSE(doc.removeSection("pgm options"));
}

TEST(ProfileDocument, WrittenValuesCannotAddLines) {
  ProfileDocument doc;
  doc.set("Forum", "Title", "Evil\r\n[Other]\r\nkey=x");
  EXPECT_EQ(doc.sections(), (std::vector<std::string>{"Forum"}));
  // CR and LF each become one space, which is why two spaces stand where each line break was. Kept
  // as they were, they would have started a section named Other.
  EXPECT_EQ(doc.value("Forum", "Title"), "Evil  [Other]  key=x");
}

// Files written by hand or by other programs: each shape reads and edits without loss.
TEST(ProfileDocument, OddFilesReadAndEditWithoutLoss) {
  struct Case {
    const char* name;
    // The content is a std::string built with an explicit length where it holds a NUL, since a
    // plain C string would end there: "[A]\nk=v\0w\n" is 10 bytes.
    std::string content;
    std::optional<std::string> k;  // what [A] k reads
    std::string afterSet;          // the file after setting [A] j=1
  } cases[] = {
      {"CR-only line ends", "[A]\rk=v\r[B]\rx=y\r", "v", "[A]\rk=v\rj=1\r[B]\rx=y\r"},
      {"no final line end", "[A]\nk=v", "v", "[A]\nk=v\nj=1\n"},
      {"CR CR LF line ends", "[A]\r\r\nk=v\r\r\n", "v", "[A]\r\r\nk=v\r\r\nj=1\r\n"},
      {"a NUL byte in a value", std::string("[A]\nk=v\0w\n", 10), std::string("v\0w", 3),
       std::string("[A]\nk=v\0w\nj=1\n", 14)},
      {"a duplicate section", "[A]\nk=v\n[a]\nj=2\n", "v", "[A]\nk=v\nj=1\n[a]\nj=2\n"},
  };
  for (const Case& c : cases) {
    ProfileDocument doc = ProfileDocument::parse(c.content);
    EXPECT_EQ(doc.value("a", "k"), c.k) << c.name;
    // Compared before the edit as well, so a loss in parsing is not mistaken for one caused by
    // set.
    EXPECT_EQ(doc.serialize(), c.content) << c.name;
    doc.set("A", "j", "1");
    EXPECT_EQ(doc.serialize(), c.afterSet) << c.name;
  }
}

// Half a million sections or key lines: listing and removing them takes one sweep, not one per
// line (which would run for many minutes on a file this size).
TEST(ProfileDocument, HugeFilesAreListedAndEditedInOneSweep) {
  // At this size, work that grows with the square of the line count would mean about 250 billion
  // steps.
  const int n = 500000;
  std::string distinct, duplicated, keyed = "[A]\n", repeated = "[A]\n";
  for (int i = 0; i < n; ++i) {
    distinct += "[S" + std::to_string(i) + "]\n";
    duplicated += "[A]\nk=v\n";
    keyed += "k" + std::to_string(i) + "=v\n";
    repeated += "k=v\n";
  }
  EXPECT_EQ(ProfileDocument::parse(distinct).sections().size(), static_cast<size_t>(n));
  EXPECT_EQ(ProfileDocument::parse(keyed).keys("a").size(), static_cast<size_t>(n));
  ProfileDocument sections = ProfileDocument::parse("[Keep]\nx=1\n" + duplicated);
  EXPECT_TRUE(sections.removeSection("a"));
  EXPECT_EQ(sections.serialize(), "[Keep]\nx=1\n");
  // The one different key at the end shows that the sweep drops the matching lines and still keeps
  // what follows them.
  ProfileDocument keys = ProfileDocument::parse(repeated + "j=1\n");
  EXPECT_TRUE(keys.removeKey("A", "K"));
  EXPECT_EQ(keys.serialize(), "[A]\nj=1\n");
}

// Every edit keeps the index true: after each step of a long mixed run of edits (names in other
// cases, duplicate sections and keys, comments, a key line that turns into a header), every
// lookup gives what a fresh reading of the written text gives.
TEST(ProfileDocument, LookupsAfterEditsAgreeWithAFreshReading) {
  // The names are chosen to clash with the syntax. Key "[c" with value "x]" makes the line
  // "[c=x]", which reads back as a header, and key ";x" makes a comment line.
  const std::vector<std::string> sections = {"A", "a", " b ", "[c", "D]", "x=y"};
  const std::vector<std::string> keys = {"k", "K", " j ", "[c", ";x", "v]", "a=b"};
  const std::vector<std::string> values = {"", "1", "two words", "x]", "\r\nnew=line", "=="};
  ProfileDocument doc = ProfileDocument::parse("; top\n[A]\nk=0\n\n[ a ]\nk=hidden\n[[c]\n;x=1\n[c=x\n");
  // A fixed seed repeats the same run every time, so a failing step number can be reproduced. The
  // unsigned product wraps by definition, and the upper bits are used because the low bits of such
  // a generator repeat quickly. The first draw is 54236, and 54236 % 6 = 2 picks section " b ".
  uint32_t seed = 12345;
  auto next = [&](size_t n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<size_t>((seed >> 16) % n);
  };
  for (int step = 0; step < 600; ++step) {
    const std::string& s = sections[next(sections.size())];
    const std::string& k = keys[next(keys.size())];
    // Seven of the ten outcomes set a key, so removals do not keep the document nearly empty.
    switch (next(10)) {
      case 0: doc.removeSection(s); break;
      case 1: case 2: doc.removeKey(s, k); break;
      default: doc.set(s, k, values[next(values.size())]); break;
    }
    const std::string text = doc.serialize();
    // The fresh parse has no history of edits, so a difference points to lookup state that an edit
    // left out of step with the lines.
    const ProfileDocument fresh = ProfileDocument::parse(text);
    ASSERT_EQ(doc.sections(), fresh.sections()) << "step " << step << "\n" << text;
    for (const std::string& section : sections) {
      ASSERT_EQ(doc.hasSection(section), fresh.hasSection(section)) << "step " << step << " " << section;
      ASSERT_EQ(doc.sectionSpelling(section), fresh.sectionSpelling(section)) << "step " << step;
      ASSERT_EQ(doc.keys(section), fresh.keys(section)) << "step " << step << " " << section << "\n" << text;
      for (const std::string& key : keys)
        ASSERT_EQ(doc.value(section, key), fresh.value(section, key))
            << "step " << step << " [" << section << "] " << key << "\n" << text;
    }
  }
}

// The lookup before the copy matters: whatever the document has built for lookups by then is
// copied too, and edits to the copy must not reach the original through it.
TEST(ProfileDocument, ACopyEditedLeavesItsOriginalAsItWas) {
  ProfileDocument original = ProfileDocument::parse(kSample);
  ASSERT_EQ(original.value("Pgm Options", "MsgMaxLine"), "72");   // indexed before the copy
  ProfileDocument copy = original;
  EXPECT_TRUE(copy.set("PGM OPTIONS", "msgmaxline", "80"));
  EXPECT_TRUE(copy.removeSection("User Profile"));
  EXPECT_EQ(copy.value("Pgm Options", "MsgMaxLine"), "80");
  EXPECT_EQ(original.value("Pgm Options", "MsgMaxLine"), "72");
  EXPECT_EQ(original.value("User Profile", "FLAGS"), "YYN");
  EXPECT_EQ(original.serialize(), kSample);
}

TEST(ProfileDocument, SectionSpellingIsTheFirstDefinitions) {
  ProfileDocument doc = ProfileDocument::parse(kSample);
  // The query is trimmed and matched without regard to case, but the answer is the spelling of the
  // first header, not that of the later "[ pgm options ]".
  EXPECT_EQ(doc.sectionSpelling(" PGM OPTIONS "), std::string("Pgm Options"));
  EXPECT_EQ(doc.sectionSpelling("user profile"), std::string("User Profile"));
  EXPECT_EQ(doc.sectionSpelling("missing"), std::nullopt);
}

TEST(ProfileLines, SplitsLinesAsTheReadersDo) {
  EXPECT_EQ(sectionNameOf("  [ Port Options ]  "), "Port Options");
  EXPECT_EQ(sectionNameOf("[unclosed"), std::nullopt);
  EXPECT_EQ(sectionNameOf("x=[y]"), std::nullopt);
  EXPECT_EQ(sectionNameOf("[My [best] forums]"), std::string("My [best] forums"));  // up to the last "]"
  EXPECT_EQ(sectionNameOf("[A]B]"), std::string("A]B"));
  EXPECT_EQ(sectionNameOf("[Sec] trailing"), std::string("Sec"));
  EXPECT_TRUE(isCommentLine("   ;x=y"));
  // The split is at the first "=", so later ones stay in the value, and both halves are trimmed.
  auto kv = keyLineOf(" COM2 = second port = really ");
  ASSERT_TRUE(kv);
  EXPECT_EQ(kv->first, "COM2");
  EXPECT_EQ(kv->second, "second port = really");
}

}  // namespace
}  // namespace zephyn::profile
