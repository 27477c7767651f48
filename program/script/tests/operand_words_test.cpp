// operand_words_test.cpp: reading operand words with double quotes, writing them back, and the name operands.
#include "zephyn/script/operand_words.h"

#include <gtest/gtest.h>

using namespace zephyn::script;

// Table-driven checks of how operand words are split, written back and classified as file names.
// The first two tests are two halves of one contract: what quoteWord writes, takeWord must read
// back unchanged, unless the word holds a double quote. The last test feeds isNameOperand a
// command, a word index and the words before it.
TEST(OperandWords, QuotesGroupBlanksAndAreNotPartOfTheWord) {
  struct Case {
    const char* text;
    const char* word;
    const char* rest;
  };
  const Case cases[] = {
      {"A.MSG REA NEW", "A.MSG", "REA NEW"},
      {"   \tA.MSG", "A.MSG", ""},
      {"\"/home/pat/My Files/A.MSG\" REA NEW", "/home/pat/My Files/A.MSG", "REA NEW"},
      {"\"/home/pat/My Files/\"A.MSG  x", "/home/pat/My Files/A.MSG", "x"},
      {"/home/\"My Files\"/A.MSG", "/home/My Files/A.MSG", ""},
      {"\"\" next", "", "next"},
      {"\"never closed and more", "never closed and more", ""},
      {"", "", ""},
      {"   ", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A marker value, so the cases that expect an empty rest also prove that takeWord overwrites
    // it.
    std::string rest = "unchanged";
    EXPECT_EQ(takeWord(c.text, &rest), c.word);
    EXPECT_EQ(rest, c.rest);
  }
  // The rest may be the very string read from.
  std::string line = "\"a b\" c d";
  // Works because takeWord finishes the word and copies the tail before it assigns to the string
  // being viewed.
  EXPECT_EQ(takeWord(line, &line), "a b");
  EXPECT_EQ(line, "c d");
  // The "" pair yields an empty word instead of vanishing, since takeWords stops only when nothing
  // but blanks is left.
  EXPECT_EQ(takeWords("one \"two three\" \"\" four"), (std::vector<std::string>{"one", "two three", "", "four"}));
}

TEST(OperandWords, AQuotedWordReadsBackWhole) {
  for (const char* word : {"PLAIN.TXT", "/home/pat/My Files/A.MSG", "tab\there", "", "C:\\DL\\X.ZIP"}) {
    SCOPED_TRACE(word);
    // The trailing word shows where the first one ends: an empty word written without quotes would
    // be read back as "after".
    std::string written = quoteWord(word) + " after";
    std::string rest;
    EXPECT_EQ(takeWord(written, &rest), word);
    EXPECT_EQ(rest, "after");
  }
  EXPECT_EQ(quoteWord("PLAIN.TXT"), "PLAIN.TXT");
  EXPECT_EQ(quoteWord("My Files"), "\"My Files\"");
  // Nothing can group a word with a quote of its own: it is left as written.
  EXPECT_EQ(quoteWord("say \"hi\""), "say \"hi\"");
}

TEST(OperandWords, TheNameOperandsOfEachCommand) {
  using Words = std::vector<std::string>;
  struct Case {
    const char* command;
    size_t index;
    Words before;
    bool name;
  };
  // The condition starts at word 0 for IF but at word 1 for SET, after its first operand. For SET
  // 3 the search starts at "NOT" (1), moves on to "FILEEXISTS" (2), and 2 + 1 matches index 3.
  const Case cases[] = {
      {"DOWNLOAD", 0, {}, false},  // the host's file name
      {"DOWNLOAD", 1, {"X.ZIP"}, true},
      {"DOWNLOAD", 2, {"X.ZIP", "/dl"}, false},  // the uploader's tag
      {"COPYFILE", 0, {}, true},
      {"COPYFILE", 1, {"A"}, true},
      {"COPYFILE", 2, {"A", "B"}, false},
      {"READ", 0, {}, true},
      {"READ", 1, {"A.MSG"}, false},  // the host command
      {"KILLFILE", 0, {}, true},
      {"CAPTURE", 0, {}, true},
      {"SEND", 0, {}, false},
      {"LOG", 0, {}, false},
      {"GO", 0, {}, false},
      {"IF", 1, {"FILEEXISTS"}, true},
      {"IF", 1, {"fileexists"}, true},
      {"IF", 2, {"NOT", "FILEEXISTS"}, true},
      {"IF", 1, {"NAME"}, false},
      {"IF", 0, {}, false},
      {"SET", 2, {"3", "FILEEXISTS"}, true},
      {"SET", 3, {"3", "NOT", "FILEEXISTS"}, true},
      {"SET", 1, {"FILEEXISTS"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.index));
    EXPECT_EQ(isNameOperand(c.command, c.index, c.before), c.name);
  }
}
