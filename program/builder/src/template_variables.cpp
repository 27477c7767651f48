// template_variables.cpp: the variable table and the substitution of values into template lines.
#include "zephyn/builder/template_variables.h"

#include "zephyn/script/operand_words.h"
#include "zephyn/shell/replace_token.h"
#include "zephyn/text/ascii.h"

#include <vector>

namespace zephyn::builder {

namespace {

constexpr std::array<std::string_view, kVariableCount> kNames = {
    "&&USERID",          "&&USERNAME",       "&&PHONENUMBER",    "&&LOGONSCRIPT",   "&&FORUMNAME",
    "&&FORUMTITLE",      "&&CONTROLPATH",    "&&DOWNLOADPATH",   "&&MESSAGEPATH",   "&&SCRIPTPATH",
    "&&LIBRARY",         "&&DOWNLOADFILE",   "&&DOWNLOADSIZE",   "&&DOWNLOADDATE",  "&&DOWNLOADCount",
    "&&DOWNLOADUPLD",    "&&DOWNLOADTITLE",  "&&SCANFILE",       "&&SCANAGE",       "&&SCANLIBS",
    "&&SCANKEYWORDS",    "&&SCANDESC",       "&&READMSGSECTION", "&&READMSGNUMBER", "&&VERSION",
    "&&DATE",            "&&TIME",           "&&GATEWAY",        "&&MSGSECTIONS",   "&&SYSCONTROLPATH",
    "&&SYSDOWNLOADPATH", "&&SYSMESSAGEPATH", "&&SYSSCRIPTPATH",
};

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// A line cut into its words (blanks inside double quotes belong to the word) and the blanks between.
struct Piece {
  std::string text;
  bool word;
};

std::vector<Piece> piecesOf(std::string_view line) {
  std::vector<Piece> pieces;
  bool quoted = false;
  for (char c : line) {
    bool word = quoted || !text::isSpaceOrTab(c);
    if (c == '"') quoted = !quoted;
    if (pieces.empty() || pieces.back().word != word) pieces.push_back({{}, word});
    pieces.back().text.push_back(c);
  }
  return pieces;
}

}  // namespace

std::string_view variableName(Variable v) { return kNames[static_cast<size_t>(v)]; }

void VariableValues::set(Variable v, std::string_view value) {
  std::string& held = values_[static_cast<size_t>(v)];
  held.assign(value);
  for (char& c : held)
    if (isControl(c)) c = ' ';
}

std::string substituteVariables(std::string line, const VariableValues& values) {
  for (size_t i = 0; i < kVariableCount && line.find("&&") != std::string::npos; ++i)
    line = shell::ReplaceToken(line, kNames[i], values.get(static_cast<Variable>(i)));
  return line;
}

}  // namespace zephyn::builder

namespace zephyn::builder {

std::string substituteScriptLine(std::string_view line, const VariableValues& values) {
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line[start] == ';' || line.find("&&") == std::string_view::npos)
    return substituteVariables(std::string(line), values);
  std::string out, command;
  bool commandSeen = false;
  std::vector<std::string> before;  // the operand words so far, as the script will read them
  for (const Piece& piece : piecesOf(line)) {
    if (!piece.word) {
      out += piece.text;
      continue;
    }
    std::string value = substituteVariables(piece.text, values);
    if (!commandSeen) {
      // Prefix characters may stand alone in front of the command word.
      command = text::upperCase(value.substr(std::min(value.size(), value.find_first_not_of("@%?"))));
      commandSeen = !command.empty();
      out += value;
      continue;
    }
    // Only a blank calls for quotes: an empty value stays empty, as every script so far has it.
    bool quote = script::isNameOperand(command, before.size(), before) && piece.text.find('"') == std::string::npos &&
                 value.find_first_of(" \t") != std::string::npos;
    before.push_back(script::takeWord(value));
    out += quote ? script::quoteWord(value) : value;
  }
  return out;
}

}  // namespace zephyn::builder
