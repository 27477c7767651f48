// template_variables.cpp: the variable table and the substitution of values into template lines.
#include "zephyn/builder/template_variables.h"

#include "zephyn/shell/replace_token.h"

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
