// script_lines.h: whether every line of a built script is a command of the script language.
#pragma once

#include "zephyn/text/ascii.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace zephyn::testing {

// The script language's command words, with their alternative spellings.
inline const std::set<std::string> kCommandWords = {
    "GO",        "JOIN",          "RESETFLAGS", "SET",        "SETERROR",  "SETERRORLEVEL", "IF",
    "GOLIB",     "LIB",           "GOMES",      "MSG",        "MESSAGES",  "GOMSG",         "MES",
    "QUICKSCAN", "SCAN",          "READ",       "RECORD",     "DOWNLOAD",  "READANN",       "READANNOUNCEMENTS",
    "READMAIL",  "SENDMAIL",      "SENDMSGS",   "SENDMESSAGES", "DO",      "LOGOFF",        "OFF",
    "QUIT",      "SEND",          "SE",         "S",          "WAIT",      "WA",            "W",
    "U",         "WAITFORPROMPT", "PAUSE",      "PA",         "P",         "ASK",           "?",
    "OVERWRITEFILE?", "LOADFILTER", "CAPTURE",  "CA",         "C",         "WINDOWSTATE",   "SENDKEYS",
    "KILLFILE",  "SHELL",         "PUTFILE",    "FILEMARK",   "COPYFILE",  "PRINT",         "PR",
    "LOG",       "ECHO",          "EC",         "END",        "EN",        "RETURN",        "RET",
    "NAME",      "NA",            "N",          "USERID",     "USER",      "US"};

// Conditions of IF and SET that take no operand, and those that take one.
inline const std::set<std::string> kConditions = {"JOINED", "HAVEJOINED", "JOIN", "NOTJOINED", "MESSAGES", "MESSAGESWAITING",
                                           "MSGS", "NOMESSAGES", "NOMESSAGESWAITING", "NOMSGS", "MAIL", "MAILWAITING",
                                           "NOMAIL", "NOMAILWAITING", "TRUE", "FALSE"};
inline const std::set<std::string> kConditionsWithOperand = {"FILEEXISTS", "FORUM", "GATEWAY", "USERID", "NAME", "DATE",
                                                      "MONTH", "YEAR"};

// Why the line is not a valid script line, or "" when it is.
inline std::string invalidReason(const std::string& line) {
  if (line.find("&&") != std::string::npos) return "an unsubstituted variable";
  if (line.find('\r') != std::string::npos || line.find('\n') != std::string::npos) return "a line end inside";
  if (line.empty() || line[0] == ';') return "";
  std::istringstream in(line);
  std::string word, rest;
  in >> word;
  size_t prefixes = word.find_first_not_of("@%?");
  if (prefixes == std::string::npos) return "prefixes without a command";
  word = text::upperCase(word.substr(prefixes));
  if (!kCommandWords.count(word)) return "unknown command " + word;
  if (word == "IF") {
    std::string condition, operand;
    in >> condition;
    condition = text::upperCase(condition);
    if (condition == "NOT") in >> condition, condition = text::upperCase(condition);
    in >> operand;
    if (kConditions.count(condition)) return "";
    if (kConditionsWithOperand.count(condition)) return operand.empty() ? "a condition without its operand" : "";
    return "unknown condition " + condition;
  }
  return "";
}

// Every line ends with CR LF and is a comment or a valid command; no section was missing.
inline void expectValidScript(const std::string& script) {
  ASSERT_FALSE(script.empty());
  EXPECT_EQ(script.find("UNKNOWN FUNCTION"), std::string::npos) << script;
  std::istringstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    ASSERT_FALSE(line.empty() || line.back() != '\r') << "line without CR LF: " << line;
    line.pop_back();
    EXPECT_EQ(invalidReason(line), "") << line;
  }
}

}  // namespace zephyn::testing
