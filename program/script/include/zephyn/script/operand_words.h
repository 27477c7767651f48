// operand_words.h: the words of a script line's operand: double quotes keep blanks inside a name, and
// which words of a command are names of files or directories.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephyn::script {

// The first word of `text`: from the first character that is no blank up to the next blank outside
// double quotes. The quotes only group: they are not part of the word, so "My Files"/A.MSG and
// "My Files/A.MSG" are the same word. A quote left open runs to the end of the text. `rest` gets what
// follows the word with its leading blanks skipped. Blanks are spaces and tabs.
std::string takeWord(std::string_view text, std::string* rest = nullptr);

// All the words of `text` as takeWord reads them.
std::vector<std::string> takeWords(std::string_view text);

// A word written so that takeWord reads it back whole: in double quotes when it holds a blank or is
// empty, as it is otherwise. A word that holds a double quote cannot be grouped and is left as it is.
std::string quoteWord(std::string_view word);

// Whether operand word number `index` (from 0) of `command` (upper case, without its prefixes) names a
// file or directory; `before` holds the words before it (needed by IF and SET, whose FILEEXISTS takes one).
bool isNameOperand(std::string_view command, size_t index, const std::vector<std::string>& before);

}  // namespace zephyn::script
