// operand_words.cpp: quote-aware operand words and the table of the commands' name operands.
#include "zephyn/script/operand_words.h"

#include "zephyn/text/ascii.h"

#include <algorithm>

namespace zephyn::script {

namespace {

using text::isSpaceOrTab;
using text::upperCase;

bool oneOf(std::string_view word, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

// Whether the command's first operand word names a local file (DOWNLOAD's is the host's file name, whose
// blanks would only reach the host's command).
bool firstIsName(std::string_view command) {
  return oneOf(command, {"COPYFILE", "READ", "RECORD", "QUICKSCAN", "SCAN", "READANN", "READANNOUNCEMENTS",
                         "READMAIL", "SENDMAIL", "SENDMSGS", "SENDMESSAGES", "CAPTURE", "CA", "C", "LOADFILTER",
                         "KILLFILE", "PUTFILE", "FILEMARK", "OVERWRITEFILE?", "DO", "SHELL"});
}

// The position of the file name in a condition that starts at word `from`: after FILEEXISTS, itself
// perhaps after NOT.
bool conditionNameAt(size_t index, size_t from, const std::vector<std::string>& before) {
  if (index < from + 1 || before.size() < index) return false;
  size_t at = from;
  if (upperCase(before[at]) == "NOT") ++at;
  return at + 1 == index && upperCase(before[at]) == "FILEEXISTS";
}

}  // namespace

std::string takeWord(std::string_view text, std::string* rest) {
  size_t i = 0;
  while (i < text.size() && isSpaceOrTab(text[i])) ++i;
  std::string word;
  bool quoted = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (!quoted && isSpaceOrTab(c)) break;
    word.push_back(c);
  }
  while (i < text.size() && isSpaceOrTab(text[i])) ++i;
  // The word is built before *rest is written: callers may pass the string that `text` views.
  if (rest) *rest = std::string(text.substr(i));
  return word;
}

std::vector<std::string> takeWords(std::string_view text) {
  std::vector<std::string> words;
  std::string rest(text);
  while (rest.find_first_not_of(" \t") != std::string::npos) words.push_back(takeWord(rest, &rest));
  return words;
}

std::string quoteWord(std::string_view word) {
  bool groups = word.empty() || word.find_first_of(" \t") != std::string_view::npos;
  if (!groups || word.find('"') != std::string_view::npos) return std::string(word);
  return "\"" + std::string(word) + "\"";
}

bool isNameOperand(std::string_view command, size_t index, const std::vector<std::string>& before) {
  if (index == 0) return firstIsName(command);
  if (index == 1 && oneOf(command, {"DOWNLOAD", "COPYFILE"})) return true;  // the directory, the copy
  if (command == "IF") return conditionNameAt(index, 0, before);
  if (oneOf(command, {"SET", "SETERROR", "SETERRORLEVEL"})) return conditionNameAt(index, 1, before);
  return false;
}

}  // namespace zephyn::script
