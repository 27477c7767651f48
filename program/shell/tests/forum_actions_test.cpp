// forum_actions_test.cpp: action bits and summaries, derived flags, the post-session rule, the forum table and views.
#include "zephyn/shell/configuration_records.h"
#include "zephyn/shell/forum_actions.h"
#include "zephyn/shell/forum_state.h"
#include "zephyn/shell/forum_table.h"
#include "zephyn/shell/program_settings.h"
#include "zephyn/shell/scripted_prompter.h"
#include "zephyn/shell/views.h"

#include "zephyn/host/host_services.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace zephyn::shell {
namespace {

using testing::TempDir;
using testing::writeText;

TEST(Actions, BitValuesFollowTheCheckBoxTable) {
  EXPECT_EQ(actionBitOfOption(6), kActionSendPending);
  EXPECT_EQ(actionBitOfOption(7), kActionScanHeaders);
  EXPECT_EQ(actionBitOfOption(11), kActionReadPending);
  // Option 11 is the last with a bit; the next one gives 0, which sets no flag, rather than a bit
  // outside the table.
  EXPECT_EQ(actionBitOfOption(12), 0);
  EXPECT_EQ(optionOfActionBit(kActionGetDownloads), 9);
  // Collects the bits of the whole table, and apart from them those whose caption starts with
  // "**", the mark of a message action. A new table row has to agree with kMessageActions as well.
  uint16_t all = 0, message = 0;
  for (const ActionInfo& a : kActions) {
    all |= a.bit;
    if (a.caption.substr(0, 2) == "**") message |= a.bit;
  }
  EXPECT_EQ(all, 0x0FFF);
  EXPECT_EQ(message, kMessageActions);
  // 0x0005 is bits 0 and 2, the join and sections flags; a forum saved with it reads
  // "Join,Sections".
  EXPECT_EQ(kNewForumActions, 0x0005);
}

TEST(Actions, SummariesGroupTheWordsInBitOrder) {
  // Words are grouped under Forum, Message and Library in that order, and a group without words is
  // left out. The fourth row names its flags in another order than the summary does, as bit order
  // decides.
  struct Case { uint16_t actions; const char* summary; } cases[] = {
      {kActionJoin | kActionDefaults | kActionGetDownloads, "Forum(Join,Defaults), Library(Download)"},
      {kMessageActions, "Message(Waiting,New,Scan,Read,Send)"},
      {kActionSections, "Forum(Sections)"},
      {kActionScanLibraries | kActionScanHeaders | kActionAnnouncements, "Forum(Ann), Message(Scan), Library(Scan)"},
      {0x0FFF, "Forum(Join,Defaults,Sections,Ann), Message(Waiting,New,Scan,Read,Send), Library(Download,Scan,Upload)"},
      {0, ""},
      {0xF000, ""},  // no flag lives there
  };
  for (const Case& c : cases) EXPECT_EQ(actionSummary(c.actions), c.summary) << c.actions;
}

TEST(Actions, NamesRoundTripAndUnknownNamesAreIgnored) {
  // Unlike the summary, these names are meant to be read back, so they are one flat list without
  // groups.
  EXPECT_EQ(actionNames(kActionJoin | kActionReadNew | kActionSendUploads), "Join,ReadNew,SendUploads");
  // Blanks around a name and its case do not matter, and empty or unknown pieces are skipped: five
  // pieces give three flags.
  EXPECT_EQ(actionsFromNames(" join , READNEW,Bogus,,scanheaders"), kActionJoin | kActionReadNew | kActionScanHeaders);
  // Going there and back with the full mask would show a flag whose written name is not recognised
  // on reading.
  EXPECT_EQ(actionsFromNames(actionNames(0x0FFF)), 0x0FFF);
  EXPECT_EQ(actionNames(0), "");
}

TEST(Actions, PendingSummaryListsTheSetFlags) {
  EXPECT_EQ(pendingSummary(kPendingMessages), "[Messages]");
  // The order is fixed: headers come before messages although the row below it in the value is
  // named otherwise, and commas separate without blanks.
  EXPECT_EQ(pendingSummary(kPendingHeaders | kPendingMessages | kPendingCatalog), "[Headers,Messages,Catalog]");
  EXPECT_EQ(pendingSummary(0), "");
}

// A forum with its files laid out in a scratch program directory.
struct ForumFilesTest : ::testing::Test {
  // Members are initialized in the order they are declared, so dir must stay above probe, which
  // takes its path.
  TempDir dir;
  ForumFilesOnDisk probe{dir.path(), ForumDirectories{}, false};
  ForumDefinition forum;
  // The forum's name is the stem of its files: the tests write GARDEN.SEC, GARDEN.MSG and so on.
  void SetUp() override { forum.name = "GARDEN"; }
  void file(const char* name, const std::string& content) { writeText(dir.file(name), content); }
};

TEST_F(ForumFilesTest, EachDerivedFlagComesFromItsFile) {
  EXPECT_EQ(deriveActions(probe.probe(forum)), kActionSections);  // no section names yet
  file("GARDEN.SEC", "Messages:\n1 General\n");
  EXPECT_EQ(deriveActions(probe.probe(forum)), 0);
  // Four bytes in the .LXR file are enough to call for downloads.
  file("GARDEN.LXR", std::string(4, '\1'));
  file("GARDEN.MXS", std::string(5, '\1'));  // less than one whole selection
  file("GARDEN.SND", "\r\n~D\tReply\t1\r\n");  // a deleted item only
  // This file alone adds no flag; the library scan appears only once the .LXC file is written too.
  file("GARDEN.LSC", "[All Files]\nCREATED=1\n");
  EXPECT_EQ(deriveActions(probe.probe(forum)), kActionGetDownloads);
  // The sixth byte completes one selection, so the flag that five bytes did not raise is now set.
  file("GARDEN.MXS", std::string(6, '\1'));
  // An item marked ~X is waiting to be sent, even with blanks before the mark, whereas the ~D item
  // before it did not count.
  file("GARDEN.SND", "\r\n  ~X\tReply\t3\t12345\r\nbody\r\n");
  file("GARDEN.LXC", "All Files\n");
  EXPECT_EQ(deriveActions(probe.probe(forum)),
            kActionGetDownloads | kActionReadPending | kActionSendPending | kActionScanLibraries);
}

TEST_F(ForumFilesTest, OnlyWaitingMessagesMakeAForumPendingOffline) {
  // These two captures have content, yet only the .MSG file decides about pending offline.
  file("GARDEN.MQS", "12345: Roses S 1/General\n");
  file("GARDEN.LBR", "[71234,567] Lib: 1\n");
  EXPECT_EQ(derivePendingOffline(probe.probe(forum)), 0);  // header and catalog captures do not count
  file("GARDEN.MSG", "~D\t 12 S1/General\r\n");
  EXPECT_EQ(derivePendingOffline(probe.probe(forum)), 0);  // deleted
  // The capture's opening line is no message; it is the "#:" header after it that counts as one
  // waiting.
  file("GARDEN.MSG", "<1BOF;ZPHN100;Read New;07-Feb-92;10:00:00;GARDEN>\r\n#: 12 S1/General\r\n");
  EXPECT_EQ(derivePendingOffline(probe.probe(forum)), kPendingMessages);
}

// The same forum is probed twice, and only the last constructor argument differs. While it is
// false the forum's own control folder is ignored, the .SEC file is not found, and the sections
// flag is set.
TEST_F(ForumFilesTest, ForumDirectoriesDecideWhereTheFilesAre) {
  std::filesystem::create_directories(dir.file("own"));
  forum.directories.control = dir.file("own");
  writeText(dir.file("own/GARDEN.SEC"), "x");
  EXPECT_EQ(deriveActions(probe.probe(forum)), kActionSections);  // per-forum directories off
  ForumFilesOnDisk on(dir.path(), ForumDirectories{}, true);
  EXPECT_EQ(deriveActions(on.probe(forum)), 0);
}

// A probe whose answers the test sets per forum.
struct FakeProbe : ForumFileProbe {
  // Keyed by forum name; a test fills in only the forums whose files matter to it.
  std::map<std::string, ForumFileState> states;
  ForumFileState probe(const ForumDefinition& f) const override {
    auto it = states.find(f.name);
    // A forum that is not listed gets its first member true and the rest at their defaults, a
    // state from which no action is derived.
    return it == states.end() ? ForumFileState{true} : it->second;
  }
};

ForumDefinition forumWith(const char* name, uint16_t actions) {
  ForumDefinition f;
  f.name = name;
  f.actions = actions;
  return f;
}

// A messages session looks at each forum's flags before the recomputation. A forum sharing a bit
// with the message actions has its whole set replaced by what its files say; the others keep
// theirs.
TEST(PostSession, AMessagesSessionRecomputesOnlyForumsThatShareAMessageFlag) {
  std::vector<ForumDefinition> forums = {forumWith("JOINONLY", kActionJoin),
                                         forumWith("READNEW", kActionReadNew | kActionJoin),
                                         forumWith("QUEUED", kActionSendPending)};
  FakeProbe probe;
  // The fourth member is the queue still waiting to be sent, which brings the send flag back after
  // the recomputation.
  probe.states["QUEUED"] = ForumFileState{true, false, false, true};  // still queued after the session
  // operator[] inserts a default state on first use, so the section names are set as well as the
  // waiting messages.
  probe.states["JOINONLY"].messagesWaiting = true;
  probe.states["JOINONLY"].sectionNamesExist = true;
  recomputeAfterSession(forums, SessionKind::Messages, probe);
  EXPECT_EQ(forums[0].actions, kActionJoin);  // join is not derived from files: it stays
  EXPECT_EQ(forums[1].actions, 0);            // both read new and join are gone
  EXPECT_EQ(forums[2].actions, kActionSendPending);
  // JOINONLY kept its actions but still gets its pending flag: the two are refreshed
  // independently.
  EXPECT_EQ(forums[0].pending, kPendingMessages);  // pending flags of every forum
}

TEST(PostSession, ActionsSessionsCountAsEveryFlagOthersLeaveTheActions) {
  FakeProbe probe;
  std::vector<ForumDefinition> forums = {forumWith("A", kActionJoin), forumWith("B", 0)};
  // A mail session leaves the actions alone, as do the interactive and chosen-script sessions
  // below.
  recomputeAfterSession(forums, SessionKind::Mail, probe);
  EXPECT_EQ(forums[0].actions, kActionJoin);
  recomputeAfterSession(forums, SessionKind::Interactive, probe);
  recomputeAfterSession(forums, SessionKind::ChosenScript, probe);
  EXPECT_EQ(forums[0].actions, kActionJoin);
  // Missing section names would give B the sections flag if it were recomputed, so its 0 at the
  // end shows that it was passed over.
  probe.states["B"] = ForumFileState{false};
  recomputeAfterSession(forums, SessionKind::Actions, probe);
  EXPECT_EQ(forums[0].actions, 0);
  EXPECT_EQ(forums[1].actions, 0);  // an empty set shares nothing, even with "every flag"
}

// Four forums on disk. The small letters in "garden" and "astronomy" let the sorting tests tell a
// case-blind order from a byte order, in which they would come last.
struct TableTest : ::testing::Test {
  TempDir dir;
  // Settings and probe both take the path of dir, which therefore has to be declared first.
  ProgramSettings settings{dir.path()};
  ForumFilesOnDisk probe{dir.path(), ForumDirectories{}, false};
  ForumTable table;
  void SetUp() override {
    writeText(dir.file("FORUMS.INI"),
              "[WRITERS]\nTitle=Writers' Workshop Forum\n[garden]\nTitle=Gardening Forum\n"
              "[PCTECH]\nTitle=PC Tech Support Forum\n[ASTRO]\nTitle=astronomy Forum\n");
    // ASTRO gets no .SEC file, which makes it the one forum with an action to do.
    for (const char* name : {"WRITERS.SEC", "GARDEN.SEC", "PCTECH.SEC"}) writeText(dir.file(name), "x");
    // One waiting message makes PCTECH the only forum pending offline.
    writeText(dir.file("PCTECH.MSG"), "#: 1 S1/General\n");
  }
  // Turns table positions into forum names, so that a failed comparison shows names and not
  // numbers.
  std::vector<std::string> names(const std::vector<uint16_t>& positions) {
    std::vector<std::string> out;
    for (uint16_t p : positions) out.push_back(table.forums()[p].name);
    return out;
  }
  // The positions 0 to size - 1, that is, the table in its present order.
  std::vector<uint16_t> all() {
    std::vector<uint16_t> p(table.size());
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(i);
    return p;
  }
};

TEST_F(TableTest, TheTableIsSortedByTitleOrByNameThroughTheLibrary) {
  // Taken before the table is loaded, so that the count at the end covers the strings made by each
  // sort in between.
  size_t live = host::runtime().strings.liveCount();
  table.load(ForumStore(settings), probe, 64, ForumOrder::ByTitle);
  EXPECT_EQ(names(all()), (std::vector<std::string>{"ASTRO", "garden", "PCTECH", "WRITERS"}));  // case-blind
  table.select(table.find("PCTECH"));
  table.sort(ForumOrder::ByName);
  EXPECT_EQ(names(all()), (std::vector<std::string>{"ASTRO", "garden", "PCTECH", "WRITERS"}));
  EXPECT_EQ(table.forums()[table.selected()].name, "PCTECH");  // the selection follows its forum
  // Sorts a subset of positions without needing the rest: 3, 0 and 1 are WRITERS, ASTRO and
  // garden, and come back by name.
  std::vector<uint16_t> view = table.inOrder({3, 0, 1}, ForumOrder::ByName);
  EXPECT_EQ(names(view), (std::vector<std::string>{"ASTRO", "garden", "WRITERS"}));
  EXPECT_EQ(host::runtime().strings.liveCount(), live);  // the sort keys are all released
}

// Bytes this process has read so far (Linux), or nothing where that is not known.
std::optional<long long> bytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  // A file that could not be opened fails the first read, so the loop is skipped and the result is
  // empty.
  while (io >> key >> value)
    if (key == "rchar:") return value;
  // rchar counts the bytes handed over by read calls, also those from the page cache, so a
  // repeated read of a cached file is still seen.
  return std::nullopt;
}

// A forum file of the greatest table size is read once to build the table, not once per forum
// (which took minutes for a FORUMS.INI of many thousand sections).
TEST_F(TableTest, TheForumsFileIsReadOnceForTheWholeTable) {
  std::string forums = "[]\nTitle=no forum\n";
  // Makes the sections F0 to F1091, as many as the limit given to load() below.
  for (int i = 0; i < 1092; ++i) forums += "[F" + std::to_string(i) + "]\nTitle=Forum " + std::to_string(i) + "\nActions=Join\n";
  writeText(dir.file("FORUMS.INI"), forums);
  std::optional<long long> before = bytesReadSoFar();
  // Has to come before the comparison, which dereferences before.
  if (!before) GTEST_SKIP() << "no /proc/self/io";
  table.load(ForumStore(settings), probe, 1092, ForumOrder::ByName);
  ASSERT_EQ(table.size(), 1092u);
  // Three file sizes leave room for other reads of the process, while one read per forum would
  // come to about 1092 sizes.
  EXPECT_LT(*bytesReadSoFar() - *before, 3 * static_cast<long long>(forums.size()));
  // Join comes from the stored Actions line, and sections is added because there is no F7.SEC.
  EXPECT_EQ(table.forums()[table.find("F7")].actions, kActionJoin | kActionSections);
}

// The limit takes the first two forums of the file, and only then are they sorted. Sorting first
// would have kept ASTRO and garden.
TEST_F(TableTest, TheLimitCutsTheTable) {
  table.load(ForumStore(settings), probe, 2, ForumOrder::ByTitle);
  EXPECT_EQ(names(all()), (std::vector<std::string>{"garden", "WRITERS"}));
}

TEST_F(TableTest, BuiltInViewsFollowTheActionsAndPendingFlags) {
  table.load(ForumStore(settings), probe, 64, ForumOrder::ByName);
  ViewStore store(settings);
  EXPECT_EQ(names(viewMembers(views::kAll, table, store)).size(), 4u);
  EXPECT_EQ(names(viewMembers(views::kWithActions, table, store)), (std::vector<std::string>{"ASTRO"}));  // no .SEC yet
  // Position 0 is ASTRO in the order by name.
  EXPECT_EQ(actionSummary(table.forums()[0].actions), "Forum(Sections)");
  EXPECT_EQ(names(viewMembers(views::kNoActions, table, store)), (std::vector<std::string>{"garden", "PCTECH", "WRITERS"}));
  // The built-in view is found although its name is written in small letters.
  EXPECT_EQ(names(viewMembers("[forums...pending offline]", table, store)), (std::vector<std::string>{"PCTECH"}));
  // A newly added forum carries join and sections, and so has actions.
  table.forums()[table.find("garden")].actions = kNewForumActions;
  EXPECT_EQ(names(viewMembers(views::kWithActions, table, store)), (std::vector<std::string>{"ASTRO", "garden"}));
}

TEST_F(TableTest, UserViewsHoldTheirMembersAndKeepTheirCreationDate) {
  table.load(ForumStore(settings), probe, 64, ForumOrder::ByName);
  ViewStore store(settings);
  // The store's writing calls return an error, so false is success.
  ASSERT_FALSE(store.addView("My Hobbies", "01-02-2024"));
  // Saving under another spelling updates the same view: its creation date stays, and the list
  // shows the newer spelling.
  ASSERT_FALSE(store.saveMembership("MY HOBBIES", {"GARDEN", "ASTRO"}, "03-04-2024"));
  EXPECT_EQ(names(viewMembers("my hobbies", table, store)), (std::vector<std::string>{"ASTRO", "garden"}));
  profile::ProfileFile views(store.path());
  EXPECT_EQ(views.readString("My Hobbies", "CreatedOn"), "01-02-2024");
  EXPECT_EQ(views.readString("My Hobbies", "UpdatedOn"), "03-04-2024");
  // The local variable views does not hide the namespace, because a name before :: is looked up
  // among namespaces and types only. Going through data() requires that the constants end in a
  // zero byte.
  EXPECT_EQ(store.viewList(32), (std::vector<std::string>{views::kAll.data(), views::kWithActions.data(),
                                                          views::kNoActions.data(), views::kPendingOffline.data(),
                                                          "MY HOBBIES"}));
  // Four built-in views and one of the user's make five; a limit of four cuts off the user's,
  // which comes last.
  EXPECT_EQ(store.viewList(4).size(), 4u);
  ASSERT_FALSE(store.deleteView("my hobbies"));
  EXPECT_EQ(store.viewList(32).size(), 4u);
}

// Brackets inside a name are allowed, so the section line must read back as the whole name.
TEST_F(TableTest, AViewWithBracketsInsideItsNameKeepsItsMembers) {
  table.load(ForumStore(settings), probe, 64, ForumOrder::ByName);
  ViewStore store(settings);
  ScriptedPrompter prompter;
  ASSERT_TRUE(acceptNewViewName(prompter, "My [best] forums", store.viewList(32)));
  ASSERT_FALSE(store.addView("My [best] forums", "01-02-2024"));
  // The second save replaces the members rather than adding to them, so GARDEN is gone afterwards.
  ASSERT_FALSE(store.saveMembership("My [best] forums", {"GARDEN"}, "03-04-2024"));
  ASSERT_FALSE(store.saveMembership("My [best] forums", {"ASTRO", "PCTECH"}, "03-05-2024"));
  // Exactly one view under its full name: cutting the section line at the inner bracket would give
  // a different name.
  EXPECT_EQ(store.userViews(), (std::vector<std::string>{"My [best] forums"}));
  EXPECT_EQ(names(viewMembers("My [best] forums", table, store)), (std::vector<std::string>{"ASTRO", "PCTECH"}));
  EXPECT_EQ(profile::ProfileFile(store.path()).readString("My [best] forums", "CreatedOn"), "01-02-2024");
}

TEST_F(TableTest, ChosenActionsAreKeptUntilASessionPerformsThem) {
  ForumStore store(settings);
  // Saved for a forum already in FORUMS.INI, before the table is loaded, as if by an earlier run.
  ASSERT_FALSE(store.saveChosenActions("ASTRO", kActionJoin | kActionReadNew));
  ForumDefinition added = store.newForum({});
  added.name = "NEWONE";
  ASSERT_FALSE(store.addForum(added));
  EXPECT_EQ(added.actions, kNewForumActions);
  EXPECT_EQ(profile::ProfileFile(dir.file("FORUMS.INI")).readString("NEWONE", "Actions"), "Join,Sections");
  // Saving for an undefined forum reports no error, and the next check shows that it does not
  // create the forum either.
  EXPECT_FALSE(store.saveChosenActions("GONE", kActionJoin));
  EXPECT_FALSE(store.isDefined("GONE"));

  table.load(store, probe, 64, ForumOrder::ByName);  // a later run: the chosen flags come back
  // The sections flag was not saved; it is derived from the missing ASTRO.SEC and joined to the
  // two stored flags.
  EXPECT_EQ(table.forums()[table.find("ASTRO")].actions, kActionJoin | kActionReadNew | kActionSections);
  EXPECT_EQ(table.forums()[table.find("NEWONE")].actions, kNewForumActions);
  EXPECT_EQ(names(viewMembers(views::kWithActions, table, ViewStore(settings))), (std::vector<std::string>{"ASTRO", "NEWONE"}));

  // With its section names present, ASTRO has nothing left to derive, so the recomputation can
  // reach 0.
  writeText(dir.file("ASTRO.SEC"), "x");
  // Passing the store makes the new flags reach FORUMS.INI as well. ASTRO is included because its
  // read-new flag is a message action.
  recomputeAfterSession(table.forums(), SessionKind::Messages, probe, &store);
  EXPECT_EQ(table.forums()[table.find("ASTRO")].actions, 0);
  // The default "gone" comes back only if the key is missing, so this shows the line was removed.
  EXPECT_EQ(profile::ProfileFile(dir.file("FORUMS.INI")).readString("ASTRO", "Actions", "gone"), "gone");
  EXPECT_EQ(profile::ProfileFile(dir.file("FORUMS.INI")).readString("NEWONE", "Actions"), "Join,Sections");  // no message flag
}

TEST(Views, TheCurrentViewIsStoredWithAnAtForItsBrackets) {
  std::vector<std::string> list = {std::string(views::kAll), std::string(views::kWithActions), "Mine"};
  // The opening bracket becomes @ and the closing one is dropped; other names are stored
  // unchanged.
  EXPECT_EQ(storedViewName("[Forums...with Actions]"), "@Forums...with Actions");
  EXPECT_EQ(storedViewName("Mine"), "Mine");
  EXPECT_EQ(viewFromStored("@Forums...with Actions", list), "[Forums...with Actions]");
  // The result has the spelling of the list, not that of the stored text.
  EXPECT_EQ(viewFromStored("MINE", list), "Mine");
  // A view that no longer exists, like an empty entry, falls back to the view of all forums.
  EXPECT_EQ(viewFromStored("Gone", list), "[Forums...ALL]");
  EXPECT_EQ(viewFromStored("", list), "[Forums...ALL]");
}

TEST(Views, NewViewNamesAreCheckedForBracketsAndDuplicates) {
  std::vector<std::string> list = {std::string(views::kAll), "Hobbies"};
  // Brackets are barred only at either end of a name. "[forums...all]" also repeats a built-in
  // view, yet it is reported as an invalid value, so the bracket check comes before the one for
  // duplicates.
  struct Case { const char* name; bool accepted; const char* title; } cases[] = {
      {"[Mine", false, "Invalid Value"},   {"Mine]", false, "Invalid Value"}, {"My [best] forums", true, ""},
      {"hobbies", false, "Duplicate Entry"}, {"[forums...all]", false, "Invalid Value"},
      {"  ", false, "Required Field!"},    {"Work", true, ""}};
  for (const Case& c : cases) {
    // A new prompter for each row keeps the count of questions at one.
    ScriptedPrompter p;
    EXPECT_EQ(acceptNewViewName(p, c.name, list), c.accepted) << c.name;
    if (!c.accepted) {
      ASSERT_EQ(p.questions().size(), 1u) << c.name;
      EXPECT_EQ(p.questions()[0].title, c.title) << c.name;
    }
  }
  ScriptedPrompter p;
  acceptNewViewName(p, "HOBBIES", list);
  // The message repeats the name as typed, not the "Hobbies" of the list.
  EXPECT_EQ(p.questions()[0].message, "HOBBIES\n\nIs Already defined as a View");
}

TEST(Scope, ProcessOptionHoldsTheForumCaptionOrNothing) {
  TempDir dir;
  ProgramSettings settings(dir.path());
  // With nothing stored the scope is View.
  EXPECT_EQ(readScope(settings), Scope::View);
  writeScope(settings, Scope::Forum);
  // What is stored is the caption with its & access-key mark, so changing the caption would change
  // what is read back.
  EXPECT_EQ(settings.file().readString("Pgm Options", "ProcessOption"), "For&um");
  settings.file().write("Pgm Options", "ProcessOption", "FOR&UM");
  EXPECT_EQ(readScope(settings), Scope::Forum);
  writeScope(settings, Scope::View);
  EXPECT_EQ(readScope(settings), Scope::View);
  EXPECT_EQ(scopeFromWord("forum"), Scope::Forum);
  EXPECT_EQ(scopeFromWord("VIEW"), Scope::View);
  // An unknown word gives no value, which lets a caller keep the scope it has.
  EXPECT_EQ(scopeFromWord("ALL"), std::nullopt);
  EXPECT_TRUE(sessionForums(Scope::Forum, {0, 1}, -1).empty());  // no forum selected: nothing to do
  // In forum scope only the selected position counts and the view's members are ignored; in view
  // scope it is the other way round.
  EXPECT_EQ(sessionForums(Scope::Forum, {0, 1}, 3), (std::vector<uint16_t>{3}));
  EXPECT_EQ(sessionForums(Scope::View, {0, 1}, 3), (std::vector<uint16_t>{0, 1}));
}

}  // namespace
}  // namespace zephyn::shell
