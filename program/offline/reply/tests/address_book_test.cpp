// address_book_test.cpp: ADDRESS.CFG's stored form, lookups, the entry dialog's rules and the address check of a reply.
#include "temp_dir.h"
#include "zephyn/reply/address_entry.h"
#include "zephyn/shell/scripted_prompter.h"

#include <gtest/gtest.h>

namespace zephyn::testing {
namespace {

using reply::AddressAction;
using reply::AddressBook;
using reply::AddressEntry;

TEST(AddressBook, NotesOfTwoLinesStayOnOneLineAndShowWithABlank) {
  TempDir dir;
  AddressBook book(dir.file("ADDRESS.CFG"));
  ASSERT_FALSE(book.write({"1,2", "Jane Doe", "Met at the show\r\nLikes roses"}));
  EXPECT_EQ(readText(dir.file("ADDRESS.CFG")), "[Address Book]\r\n1,2=Jane Doe@%@Met at the show^M^JLikes roses\r\n");
  std::vector<AddressEntry> all = book.entries();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].notes, "Met at the show\r\nLikes roses");
  EXPECT_EQ(reply::listLine(all[0]), "Jane Doe\t1,2\tMet at the show Likes roses\t");
  // A value without notes is a name; lookups ignore case and fall back to the name.
  writeText(dir.file("ADDRESS.CFG"), "[address book]\r\n>INTERNET:pat@example.com=   Pat\r\n=skipped\r\nempty=\r\n");
  ASSERT_EQ(book.entries().size(), 1u);
  EXPECT_EQ(book.lookup(">internet:PAT@example.com", "")->name, "Pat");
  EXPECT_EQ(book.lookup("", "pat")->userId, ">INTERNET:pat@example.com");
  EXPECT_FALSE(AddressBook(dir.file("missing.cfg")).lookup("1,2", "").has_value());
}

TEST(AddressBook, InternetAddressesTypedAsANameBecomeTheId) {
  struct Case {
    const char* name;
    const char* id;
    const char* wantName;
    const char* wantId;
  } cases[] = {
      {"INTERNET:someone@example.com", "", "", ">INTERNET:someone@example.com"},
      {">INTERNET:someone@example.com", "", "", ">INTERNET:someone@example.com"},
      {"  Jane Doe", "  1,2", "Jane Doe", "1,2"},
      {"internet:x@y", "old", "old", ">internet:x@y"},
  };
  for (const Case& c : cases) {
    std::string name = c.name, id = c.id;
    reply::normalizeNameAndId(name, id);
    EXPECT_EQ(name, c.wantName) << c.name;
    EXPECT_EQ(id, c.wantId) << c.name;
  }
}

TEST(AddressEntryDialog, AddUpdateAndDeleteWithTheirQuestions) {
  TempDir dir;
  AddressBook book(dir.file("ADDRESS.CFG"));
  shell::ScriptedPrompter p;
  AddressEntry e{" 1,2 ", " Jane ", ""};
  EXPECT_TRUE(reply::confirmAddressEntry(book, AddressAction::Add, e, "", p));
  EXPECT_EQ(book.lookup("1,2", "")->name, "Jane");
  // A second add of the id asks before it overwrites.
  AddressEntry again{"1,2", "Janet", ""};
  p.answer("&Cancel");
  EXPECT_FALSE(reply::confirmAddressEntry(book, AddressAction::Add, again, "", p));
  EXPECT_EQ(p.questions().back().title, "Duplicate Entry");
  EXPECT_EQ(p.questions().back().message, "UserId: 1,2\n is Currently Defined as:\nJane\n\nPress Ok to Overwrite\nCancel to Abort");
  EXPECT_EQ(book.lookup("1,2", "")->name, "Jane");
  // An update keeps its id and asks nothing.
  size_t asked = p.questions().size();
  AddressEntry update{"1,2", "Janet", "notes"};
  EXPECT_TRUE(reply::confirmAddressEntry(book, AddressAction::Update, update, "1,2", p));
  EXPECT_EQ(p.questions().size(), asked);
  EXPECT_EQ(book.lookup("1,2", "")->name, "Janet");
  EXPECT_FALSE(reply::editableFields(AddressAction::Update).userId);
  // Deleting an unknown id tells so and changes nothing; a known one goes.
  AddressEntry unknown{"9,9", "Nobody", ""};
  EXPECT_FALSE(reply::confirmAddressEntry(book, AddressAction::Delete, unknown, "9,9", p));
  EXPECT_EQ(p.questions().back().title, "No Entry Found");
  EXPECT_EQ(p.questions().back().message, "UserId: 9,9 is not Defined \n\nPress Ok to continue");
  AddressEntry known{"1,2", "Janet", ""};
  EXPECT_TRUE(reply::confirmAddressEntry(book, AddressAction::Delete, known, "1,2", p));
  EXPECT_TRUE(book.entries().empty());
  // Both fields are required.
  AddressEntry blank{"", "Someone", ""};
  EXPECT_FALSE(reply::confirmAddressEntry(book, AddressAction::Add, blank, "", p));
  EXPECT_TRUE(book.entries().empty());
}

TEST(AddressCheck, AReplyLearnsOrTakesTheBooksAddresses) {
  TempDir dir;
  AddressBook book(dir.file("ADDRESS.CFG"));
  book.write({"1,2", "Jane Doe", ""});
  shell::ScriptedPrompter p;
  int edits = 0;
  reply::AddressEditor edit = [&](AddressAction action, AddressEntry& e) {
    ++edits;
    return reply::confirmAddressEntry(book, action, e, e.userId, p);
  };
  // Option off: a known id with another name silently takes the stored name.
  std::string name = "J. Doe", id = "1,2";
  reply::checkAddress(book, name, id, false, p, edit);
  EXPECT_EQ(name, "Jane Doe");
  EXPECT_TRUE(p.questions().empty());
  // An empty id is filled from the name.
  name = "jane doe";
  id = "";
  reply::checkAddress(book, name, id, true, p, edit);
  EXPECT_EQ(id, "1,2");
  // Option on: a different name is offered for update; Yes updates the book and the reply.
  name = "Jane Smith";
  id = "1,2";
  p.answer("&Yes");
  reply::checkAddress(book, name, id, true, p, edit);
  EXPECT_EQ(p.questions().at(0).title, "Update Address Book?");
  EXPECT_EQ(book.lookup("1,2", "")->name, "Jane Smith");
  // An unknown id is offered for adding; No leaves the book as it is.
  name = "Sam";
  id = "5,6";
  p.answer("&No");
  reply::checkAddress(book, name, id, true, p, edit);
  EXPECT_EQ(p.questions().back().title, "Add to Address Book?");
  EXPECT_FALSE(book.lookup("5,6", "").has_value());
  EXPECT_EQ(edits, 1);
}

}  // namespace
}  // namespace zephyn::testing
