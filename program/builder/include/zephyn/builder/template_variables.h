// template_variables.h: the "&&" variables of template lines, their fixed order and their substitution.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zephyn::builder {

// In the order in which they are substituted; names are matched with their exact letter case.
enum class Variable {
  UserId, UserName, PhoneNumber, LogonScript, ForumName, ForumTitle, ControlPath, DownloadPath,
  MessagePath, ScriptPath, Library, DownloadFile, DownloadSize, DownloadDate, DownloadCount,
  DownloadUploader, DownloadTitle, ScanFile, ScanAge, ScanLibs, ScanKeywords, ScanDesc,
  ReadMsgSection, ReadMsgNumber, Version, Date, Time, Gateway, MsgSections, SysControlPath,
  SysDownloadPath, SysMessagePath, SysScriptPath,
};
constexpr size_t kVariableCount = 33;

// "&&USERID" ... "&&SYSSCRIPTPATH", as a template writes them.
std::string_view variableName(Variable v);

// The current value of every variable; a value is held with its control characters turned
// into blanks, so that no value can end a script line or start another one.
class VariableValues {
 public:
  void set(Variable v, std::string_view value);
  const std::string& get(Variable v) const { return values_[static_cast<size_t>(v)]; }

 private:
  std::array<std::string, kVariableCount> values_;
};

// Substitutes the variables one after another in table order while the line holds "&&";
// a "&&" word that names no variable is left as it is.
std::string substituteVariables(std::string line, const VariableValues& values);

// A template line as it goes into the script: its variables substituted word by word, and a word that
// names a file or directory of its command written in double quotes when its value holds a blank (a
// directory such as "My Files"), so that the script reads it as one word. Comment lines, the other
// words and words the template already quotes are substituted as they are.
std::string substituteScriptLine(std::string_view line, const VariableValues& values);

}  // namespace zephyn::builder
