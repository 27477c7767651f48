// prompt_kinds.cpp: the prompt table, in the order that decides which kind a text is.
#include "zephyn/online/prompt_kinds.h"

#include "text_util.h"

namespace zephyn::online {

namespace {

struct PromptEntry {
  const char* text;
  const char* verb;
};

// Order matters: the first kind whose text occurs wins ("FORUM !" before the bare "!").
const PromptEntry kPrompts[20] = {
    {"FORUM !", "GO "},     {"MESSAGES !", "MES "},     {"LIB", "LIB "},        {"DIRECTORY !", ""},
    {"READ ACTION !", "REA "}, {"ENTER CHOICE", ""},    {"POST ACTION !", "POST "}, {"EDIT !", "COMPOSE "},
    {"COMPUTER:", "DOW "},  {"UNRECOGNIZED!", ""},      {"PRESS <CR>", ""},     {"MORE !", ""},
    {"HELP !", "H"},        {"NAME:", ""},              {"(Y OR N)", ""},       {"MAIL!", "READ"},
    {"ACTION!", "DELETE"},  {"!", ""},                  {":", ""},              {"?", ""},
};

}  // namespace

namespace {

// Hosts differ in a blank before the "!" ("is unrecognized !" beside "UNRECOGNIZED!"): blanks before an
// "!" are left out of the text and of the table's texts alike.
std::string withoutBlanksBeforeBang(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '!')
      while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
    out += c;
  }
  return out;
}

}  // namespace

int IdentifyPrompt(std::string_view text) {
  std::string t = withoutBlanksBeforeBang(trim(text));
  if (t.empty()) return kNoPrompt;
  for (int i = 0; i < 20; ++i)
    if (containsNoCase(t, withoutBlanksBeforeBang(kPrompts[i].text))) return i + 1;
  return kNoPrompt;
}

std::string promptVerb(int kind) { return kind >= 1 && kind <= 20 ? kPrompts[kind - 1].verb : ""; }
std::string promptText(int kind) { return kind >= 1 && kind <= 20 ? kPrompts[kind - 1].text : ""; }

}  // namespace zephyn::online
