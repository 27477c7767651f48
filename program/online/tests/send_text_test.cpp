// send_text_test.cpp: prompt kinds, body wrapping, recipients, subjects and posted numbers.
#include "../src/send_text.h"
#include "zephyn/online/outgoing_item.h"
#include "zephyn/online/prompt_kinds.h"

#include <gtest/gtest.h>

using namespace zephyn::online;

// Checks the text helpers used for sending, each by plain input and expected output, with no
// engine or serial line behind them. They recognize the host's prompt and the verb that fits it,
// wrap body lines, clean up recipients and subjects, read the number of a posted message and map
// option codes to send types. The calls share no state, so the tests and their rows do not depend
// on each other.
TEST(IdentifyPrompt, TableOrderAndCaseBlindness) {
  struct Case {
    const char* text;
    int kind;
  } cases[] = {
      {"Forum !", kForumPrompt},
      {"WRITERS Forum !", kForumPrompt},
      {"Messages !", kMessagesPrompt},
      {"LIB 3 !", kLibraryPrompt},
      {"Member Directory !", kDirectoryPrompt},
      {"Read action !", kReadActionPrompt},
      {"Enter choice !", kMenuChoicePrompt},
      {"Post action !", kPostActionPrompt},
      {"Edit !", kEditorPrompt},
      {"File name on your COMPUTER: ", kComputerFilePrompt},
      {"BILLS is unrecognized!", kUnrecognizedPrompt},
      {"Press <CR> !", kPressReturnPrompt},
      {"More !", kMorePrompt},
      {"Help !", kHelpPrompt},
      {"Please enter your name: ", kNamePrompt},
      {"Is this correct (Y or N)? ", kYesNoPrompt},
      {"Mail!", kMailPrompt},
      {"Action!", kMailActionPrompt},
      {"!", kExclamationPrompt},
      {"Host Name: ", kNamePrompt},   // "NAME:" comes before the bare colon
      {"User ID: ", kColonPrompt},
      {"What now?", kQuestionPrompt},
      {"no prompt here", kNoPrompt},
      {"   ", kNoPrompt},
      // The first kind whose text occurs wins: "Enter choice or M for menu !" is a menu choice.
      {"Enter choice or M for menu !", kMenuChoicePrompt},
  };
  for (const auto& c : cases) EXPECT_EQ(IdentifyPrompt(c.text), c.kind) << c.text;
  // The verb comes with its trailing blank, ready for an operand; a kind without a verb gives an
  // empty string.
  EXPECT_EQ(promptVerb(kForumPrompt), "GO ");
  EXPECT_EQ(promptVerb(kComputerFilePrompt), "DOW ");
  EXPECT_EQ(promptVerb(kColonPrompt), "");
}

TEST(WrapLine, AtABlankWithinTheLimit) {
  // "one two t" fills the nine columns, so the break falls back to the blank after "two". "three
  // four" has ten characters and is split as well.
  EXPECT_EQ(wrapLine("one two three four", 9), (std::vector<std::string>{"one two", "three", "four"}));
  // An empty line still gives one entry, so blank lines in a body are not lost.
  EXPECT_EQ(wrapLine("", 10), (std::vector<std::string>{""}));
  EXPECT_EQ(wrapLine("short   \t ", 10), (std::vector<std::string>{"short"}));
  // With no place to break, the text is cut at the limit itself.
  EXPECT_EQ(wrapLine("abcdefghijkl", 5), (std::vector<std::string>{"abcde", "fghij", "kl"}));
  // An extra break character stays at the end of its piece, unlike a blank, which is dropped:
  // "path/to/" uses all eight columns.
  EXPECT_EQ(wrapLine("path/to/some/file", 8, "/"), (std::vector<std::string>{"path/to/", "some/", "file"}));
  EXPECT_EQ(wrapLine("exactly ten", 11), (std::vector<std::string>{"exactly ten"}));
}

TEST(NormalizeRecipient, SysopsInternetBlanksAndCommas) {
  // Once the name contains the word Sysop, in any case, everything else is dropped, the number
  // included.
  EXPECT_EQ(normalizeRecipient("Forum Sysop, 76703,4363"), "Sysop");
  EXPECT_EQ(normalizeRecipient("SysOp Forum"), "Sysop");
  EXPECT_EQ(normalizeRecipient("Internet:joe@example.com"), ">Internet:joe@example.com");
  // Text before the Internet address is dropped, and the address keeps its own spelling behind the
  // added '>'.
  EXPECT_EQ(normalizeRecipient("Pat INTERNET:pat@example.com"), ">INTERNET:pat@example.com");
  EXPECT_EQ(normalizeRecipient("71234,567"), "71234,567");
  // Only the comma at the end goes; the one inside the number belongs to it.
  EXPECT_EQ(normalizeRecipient("76703,4363,"), "76703,4363");
  EXPECT_EQ(normalizeRecipient("  All  "), "All");
}

TEST(PostSubject, QuotesAndLength) {
  // A length of 0 means no limit. The apostrophe becomes a dash unless the third argument is
  // false.
  EXPECT_EQ(postSubject("Joe's file", 0), "Joe-s file");
  EXPECT_EQ(postSubject("Joe's file", 0, false), "Joe's file");
  EXPECT_EQ(postSubject("A long subject", 6), "A long");
  EXPECT_EQ(postedNumber("Message #1234 Posted."), 1234);
  // 0 stands for a reply without a number.
  EXPECT_EQ(postedNumber("Posted."), 0);
}

TEST(SendTypes, OptionCodes) {
  EXPECT_EQ(sendTypeOf(0), SendType::Standard);
  EXPECT_EQ(sendTypeOf(1), SendType::Unformatted);
  EXPECT_EQ(sendTypeOf(2), SendType::Private);
  EXPECT_EQ(sendTypeOf(3), SendType::PrivateUnformatted);
  EXPECT_EQ(sendTypeOf(4), SendType::MailReceipt);
  EXPECT_EQ(sendTypeOf(5), SendType::Mail);
  // A code outside the table falls back to a standard message.
  EXPECT_EQ(sendTypeOf(77), SendType::Standard);
}
